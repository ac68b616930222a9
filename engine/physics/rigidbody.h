#pragma once
// The one dynamic body of the match: the ball. Its shape is the SphereCollider on its node (the
// radius comes from there); without one the body still flies but touches nothing.
//
// Between contacts the flight under gravity is exact (position advanced by v·dt + ½·g·dt²), so a
// ballistic launch comes down where the closed-form path says. The ball is swept against every
// collider, never stepped through one. A bounce keeps `bounciness` of the normal speed and loses
// tangential speed to Coulomb friction; a bounce too small to notice leaves the ball rolling on
// the surface, where friction slows it to an exact stop.
//
// A kinematic body is held where its node is: physics does not move it, it has no contacts, but
// its colliders still enter and leave triggers. Switching `isKinematic` off again (a launch) hands
// it back to physics with whatever `velocity` then holds.

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

class Collider;
class PhysicsWorld;
class SphereCollider;

class Rigidbody : public Component {
 public:
  Vec3 velocity;  // m/s, world space
  bool isKinematic = false;
  bool useGravity = true;
  // Share of the normal speed a bounce keeps, 0..1 (a cricket ball on a hard pitch: about 0.5).
  // A collider's material replaces it for contacts with that collider.
  float bounciness = 0.5f;
  // Coulomb coefficient: a bounce takes up to friction·(1 + bounciness)·(normal speed) off the
  // tangential speed, and a rolling ball slows by friction·g (0.3 stops a ball rolling at
  // 10 m/s in about 3.4 s). A collider's material replaces it.
  float friction = 0.3f;
  float drag = 0;  // 1/s, air drag; 0 keeps the flight exactly ballistic

  // The radius of the sphere collider on this node in world units; 0 without one.
  float radius() const;
  // The sphere collider on this node that is the body's shape, or null.
  SphereCollider* sphere() const;
  // True while the body rolls (or rests) on a surface rather than flying.
  bool isRolling() const { return support_ != nullptr; }
  // The collider it rolls on, or null.
  Collider* rollingOn() const { return support_; }

  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  Collider* support_ = nullptr;
  // Where the last step left the ball; a game that moved it or changed its velocity since then
  // (a launch, a throw) lets it fly again rather than roll on.
  Vec3 leftAt_, leftVelocity_;
};

}  // namespace engine
