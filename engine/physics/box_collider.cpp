/*
 * Describes a box to the physics step by its centre, half edge lengths and rotated axes.
 */
#include "engine/physics/box_collider.h"

namespace engine {

WorldShape BoxCollider::BuildShape(Vec3 worldCenter, Quat rotation, Vec3 scale) const {
  WorldShape w;
  w.kind = WorldShape::Kind::kBox;
  // The step measures velocity from the midpoint of a and b.
  w.a = w.b = worldCenter;
  w.half = Vec3::Scale(AbsComponents(size), AbsComponents(scale)) * 0.5f;
  w.axis[0] = rotation * Vec3::Right();
  w.axis[1] = rotation * Vec3::Up();
  w.axis[2] = rotation * Vec3::Forward();
  return w;
}

Collider::ShapeParams BoxCollider::Params() const {
  return {{size.x, size.y, size.z, 0, 0}};
}

}  // namespace engine
