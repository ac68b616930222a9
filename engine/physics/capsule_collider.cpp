/*
 * Reduces a capsule to a core segment and a radius, both in world units.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::BuildShape(Vec3 worldCenter, Quat rotation, Vec3 scale) const {
  Vec3 s = AbsComponents(scale);
  int dir = std::clamp(direction, 0, 2);
  float along = dir == 0 ? s.x : dir == 1 ? s.y : s.z;
  // The section must stay round, so the larger cross scale wins.
  float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  Vec3 axis = rotation * (dir == 0 ? Vec3::Right() : dir == 1 ? Vec3::Up() : Vec3::Forward());
  WorldShape w;
  w.kind = WorldShape::Kind::kCapsule;
  w.radius = std::fabs(radius) * across;
  // Height 2 with radius 0.5 leaves 0.5 each way; a height under the diameter collapses to a
  // sphere.
  float halfCore = std::max(0.0f, std::fabs(height) * along * 0.5f - w.radius);
  w.a = worldCenter - axis * halfCore;
  w.b = worldCenter + axis * halfCore;
  return w;
}

Collider::ShapeParams CapsuleCollider::Params() const {
  return {{radius, height, static_cast<float>(direction), 0, 0}};
}

}  // namespace engine
