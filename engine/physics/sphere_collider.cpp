/*
 * Builds the world-space sphere from the collider's local radius and its node's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::BuildShape(Vec3 worldCenter, Quat, Vec3 scale) const {
  Vec3 s = AbsComponents(scale);
  WorldShape w;
  w.kind = WorldShape::Kind::kSphere;
  // ComputeBounds spans `a` to `b` for spheres too, so both must be the centre.
  w.a = w.b = worldCenter;
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  w.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
  return w;
}

Collider::ShapeParams SphereCollider::Params() const {
  return {{radius, 0, 0, 0, 0}};
}

}  // namespace engine
