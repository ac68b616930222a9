#pragma once
// The physics of the match: moves the ball in fixed steps of scaled game time (the engine calls
// FixedStep(0.02); at time scale 0 nothing moves) and reports contacts and trigger touches to the
// behaviours of both nodes, in creation order.
//
// One step:
//   1. every collider takes its world shape from its node (colliders of the ball's hierarchy
//      after the ball has moved, since they travel with it);
//   2. each body flies, bounces and rolls, swept against the solid colliders;
//   3. the touching pairs of this step are found (below), compared with the last step's, and the
//      ended ones hear OnCollisionExit / OnTriggerExit, then the new ones OnCollisionEnter /
//      OnTriggerEnter. A pair touches in a step when it touched at any moment of it (a bounce,
//      a ball crossing a small volume within one step) or is within 2 mm at its end.
//
// Which pairs are tested:
//   - the ball's sphere against solid colliders: contacts (not while the ball is kinematic);
//   - the ball's sphere against triggers, swept along its path, so a fast ball cannot skip a
//     catch volume between two steps;
//   - any other collider of the ball's hierarchy (the ball's catch volume) against every collider
//     outside it, where at least one of the two is a trigger, at the step's end;
//   - two triggers outside any body's hierarchy, at the step's end, once either has ever moved
//     with its node (a fielder's volume), unless they are one figure's own volumes: on one
//     node, on a node and its descendant, or on sibling nodes. Two triggers that never move
//     never hear of each other, nor do solid colliders outside a body.
// Each collider's touches go to the behaviours on its own node (active and enabled ones), so
// the ball's child trigger tells its own behaviours, not the ball's.
//
// Solid colliders count as standing still during a step: one moved by its node between steps
// pushes a resting ball out of itself but does not throw it. Bodies do not collide with one
// another.

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class SphereCollider;

class PhysicsWorld : public EngineSystem {
 public:
  // Contact tolerances, metres and m/s.
  static constexpr float kSkin = 1e-4f;           // gap a bounce leaves between ball and surface
  static constexpr float kContactSkin = 2e-3f;    // this close at a step's end still touches
  static constexpr float kRollGap = 1e-2f;        // a rolling ball further off than this falls
  static constexpr float kRollSpeed = 0.25f;      // a bounce slower than this ends in rolling
  static constexpr float kMinRollNormalY = 0.1f;  // surfaces steeper than ~84° are walls
  static constexpr int kMaxHitsPerStep = 6;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity{0, -9.81f, 0};  // m/s²

  void FixedStep(float dt) override;

  // Whether the two colliders touched in the last step (both orders).
  bool IsTouching(const Collider& a, const Collider& b) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  long long stepCount() const { return steps_; }

  // Registration, from the components' OnAttach / OnDetach.
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);

 private:
  struct Touch {
    std::uint64_t key = 0;      // lower id << 32 | higher id
    Collider* first = nullptr;  // the lower id
    Collider* second = nullptr;
    Rigidbody* body = nullptr;  // a contact: the ball whose sphere `ball` is one side
    Collider* ball = nullptr;
    Vec3 point, normal, relativeVelocity;  // seen from the ball
  };
  struct Hit {
    Collider* collider;
    Vec3 point, normal, relativeVelocity;
  };
  struct Segment {
    Vec3 from, to;
  };
  // What one body did in this step.
  struct BodyStep {
    SphereCollider* sphere = nullptr;
    float radius = 0;
    Vec3 centre;
    std::vector<Segment> path;
    std::vector<Hit> hits;
  };

  void Classify(float dt);
  void UpdateShape(Collider* c, float dt);
  void MoveBody(Rigidbody& body, BodyStep& step, float dt);
  void Depenetrate(Rigidbody& body, BodyStep& step, Vec3& centre, Vec3& v, float r);
  bool Roll(Rigidbody& body, BodyStep& step, Vec3 centre, Vec3& v, Vec3 g, float r, float dt);
  bool FirstHit(Vec3 from, Vec3 move, float r, Collider** hit, float* t, Vec3* normal) const;
  void Bounce(Rigidbody& body, Vec3& v, Vec3 normal, Collider* surface) const;
  static void RecordHit(BodyStep& step, Collider* c, Vec3 point, Vec3 normal, Vec3 relVel);
  void CollectTouches();
  void AddTouch(Collider* a, Collider* b, Rigidbody* body = nullptr, const Hit* hit = nullptr);
  void Dispatch();
  void Deliver(const Touch& t, bool enter, Collider* onlyTo = nullptr);

  Engine& engine_;
  std::vector<Collider*> colliders_;  // registration order
  std::vector<Rigidbody*> bodies_;
  std::vector<Touch> touches_;  // of the last step, sorted by key
  std::vector<Touch> next_;
  std::vector<BodyStep> bodySteps_;
  std::vector<Collider*> solids_, triggers_, attached_;  // this step's live colliders
  std::vector<size_t> mobile_;                           // triggers_ that have ever moved
  std::uint32_t nextId_ = 1;
  unsigned long long bodiesStamp_ = 1;  // grows as bodies come and go
  long long steps_ = 0;
};

}  // namespace engine
