#pragma once
// A capsule (a cylinder with round ends): a player's body, a stump.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, round ends included; never less than twice the radius
  int direction = 1;    // local axis of the length: 0 x, 1 y, 2 z

 protected:
  WorldShape BuildShape(Vec3 worldCenter, Quat rotation, Vec3 scale) const override;
  ShapeParams Params() const override;
};

}  // namespace engine
