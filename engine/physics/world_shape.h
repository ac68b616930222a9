#pragma once
// A collider's shape in world space for one physics step. Every shape is a core (a point, a
// segment or a box) grown by a radius, which keeps the ball's sweep and the overlap tests to a
// handful of cases.

#include <cmath>

#include "engine/math/vec3.h"

namespace engine {

struct WorldShape {
  enum class Kind { kSphere, kCapsule, kBox };

  Kind kind = Kind::kSphere;
  Vec3 a;            // sphere centre, capsule segment start, box centre
  Vec3 b;            // capsule segment end (the centre again for a sphere and a box)
  float radius = 0;  // sphere and capsule; 0 for a box
  Vec3 half;         // box half extents along its axes
  Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // box axes, unit, world space
  Vec3 min, max;                                                // axis-aligned bounds

  void ComputeBounds();
  bool operator==(const WorldShape&) const = default;
};

inline Vec3 AbsComponents(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline bool BoundsOverlap(Vec3 amin, Vec3 amax, Vec3 bmin, Vec3 bmax) {
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y &&
         amin.z <= bmax.z && amax.z >= bmin.z;
}

}  // namespace engine
