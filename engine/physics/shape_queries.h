#pragma once
// Geometry on world shapes: nearest surface point, the moving ball's sweep, overlap of two shapes.
// Lengths are world units (metres).

#include "engine/physics/world_shape.h"

namespace engine::shapes {

struct Probe {
  float distance = 0;  // from the point to the surface; negative inside
  Vec3 point;          // nearest point on the surface
  Vec3 normal;         // outward unit normal there (from the shape toward the point)
};

Probe Nearest(const WorldShape& shape, Vec3 p);

// A sphere of `radius` moves its centre from `from` to `from + move`. Returns true with the first
// fraction `t` in [0, 1] at which it touches the shape; t = 0 when it touches at the start.
bool SweepSphere(const WorldShape& shape, Vec3 from, Vec3 move, float radius, float* t);

// Touching counts as overlapping.
bool Overlap(const WorldShape& s1, const WorldShape& s2);

// Closest points of segments p1-q1 and p2-q2; returns the squared distance between them.
float ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3* c1, Vec3* c2);

}  // namespace engine::shapes
