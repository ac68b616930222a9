#pragma once
// Base of the box, sphere and capsule colliders. A collider takes its world shape from its node's
// transform at every physics step, so a collider on a moving node (a fielder, a hit zone) moves
// with it. A trigger only reports enter and exit and never changes the ball's motion.
//
// A collider takes part while `enabled` and its node is active in the hierarchy. When it stops
// taking part (disabled, node switched off) its touches end at the next step and the other side
// hears the exit; when it is destroyed the other side hears the exit at once.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/physics/world_shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Surface values that replace the ball's own at a contact with this collider (the pitch bounces
// more and slows the ball less than the outfield).
struct PhysicsMaterial {
  float bounciness = 0.5f;  // share of the normal speed kept by a bounce, 0..1
  float friction = 0.3f;    // Coulomb coefficient; see Rigidbody::friction
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  bool enabled = true;
  Vec3 center;  // offset of the shape in the node's local space
  std::optional<PhysicsMaterial> material;

  // True while enabled on an active, living node.
  bool takesPart() const;
  // The body this collider moves with: the Rigidbody on its node or the nearest ancestor's.
  Rigidbody* attachedRigidbody() const;
  // World shape from the node's transform now.
  WorldShape ComputeWorldShape() const;
  // World shape as of the last physics step.
  const WorldShape& worldShape() const { return shape_; }

  void OnAttach() override;
  void OnDetach() override;

 protected:
  // `worldCenter` is `center` in world space; `scale` the node's lossy scale.
  virtual WorldShape BuildShape(Vec3 worldCenter, Quat rotation, Vec3 scale) const = 0;
  // The shape's own fields (size, radius ...), so a step can tell an unchanged shape cheaply.
  struct ShapeParams {
    float v[5] = {0, 0, 0, 0, 0};
    bool operator==(const ShapeParams&) const = default;
  };
  virtual ShapeParams Params() const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::uint32_t id_ = 0;  // registration order, breaks every tie
  WorldShape shape_;
  Vec3 velocity_;               // of the shape's centre over the last step, m/s
  Rigidbody* owner_ = nullptr;  // as of the last step
  // The body found for it, and the tree and the bodies it was found among: found again only
  // when either has changed.
  Rigidbody* found_owner_ = nullptr;
  unsigned long long owner_hierarchy_ = 0, owner_bodies_ = 0;
  bool live_ = false;           // took part in the last step
  bool mobile_ = false;         // its node has moved between two steps at some time
  bool stale_ = false;          // a solid not brought up to date while no body moved
  // What shape_ was built from: when these are unchanged the shape is too.
  unsigned long long built_pose_stamp_ = 0;
  Vec3 built_center_;
  ShapeParams built_params_;
  bool ShapeUnchanged() const;
  void NoteBuilt();
};

}  // namespace engine
