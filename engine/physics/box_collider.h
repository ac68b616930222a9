#pragma once
// An oriented box: the pitch, the ground, boundary boards, stumps, hit zones.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3::One();  // full edge lengths in local units, scaled by the node

 protected:
  WorldShape BuildShape(Vec3 worldCenter, Quat rotation, Vec3 scale) const override;
  ShapeParams Params() const override;
};

}  // namespace engine
