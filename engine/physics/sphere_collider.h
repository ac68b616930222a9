#pragma once
// A ball-shaped collider; on the ball's node it is the ball's own shape (its radius is the ball's).

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units; grows with the node's largest scale axis

 protected:
  WorldShape BuildShape(Vec3 worldCenter, Quat rotation, Vec3 scale) const override;
  ShapeParams Params() const override;
};

}  // namespace engine
