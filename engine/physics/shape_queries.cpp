/*
 * Answers the geometric questions of a physics step: the nearest surface point, the first touch of
 * a moving sphere, and whether two shapes overlap. A sweep shrinks the moving sphere to its centre
 * and grows the shape by its radius, which turns it into a segment cast against a rounded shape.
 * Boxes are handled in their own axes, where they become axis-aligned. Cast results are fractions
 * of the move vector, not distances. Overlap rejects on the stored bounds first, so ComputeBounds
 * must have run on both shapes since they last changed.
 */
#include "engine/physics/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void WorldShape::ComputeBounds() {
  Vec3 ext;
  if (kind == Kind::kBox) {
    for (int i = 0; i < 3; ++i) {
      Vec3 e = axis[i] * (i == 0 ? half.x : i == 1 ? half.y : half.z);
      // The absolute parts of the three half axes add up to the reach on each world axis: a
      // unit-half box turned 45° about y reaches about 1.414 on x and z.
      ext += Vec3{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
    }
    min = a - ext;
    max = a + ext;
    return;
  }
  Vec3 r{radius, radius, radius};
  min = Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r;
  max = Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r;
}

namespace shapes {
namespace {

float& At(Vec3& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
float At(const Vec3& v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// The axes are unit length and at right angles, so dot products alone undo FromLocal.
Vec3 ToLocal(const WorldShape& s, Vec3 p) {
  Vec3 d = p - s.a;
  return {Vec3::Dot(d, s.axis[0]), Vec3::Dot(d, s.axis[1]), Vec3::Dot(d, s.axis[2])};
}
// A direction has no position, so the box centre is not subtracted.
Vec3 DirToLocal(const WorldShape& s, Vec3 v) {
  return {Vec3::Dot(v, s.axis[0]), Vec3::Dot(v, s.axis[1]), Vec3::Dot(v, s.axis[2])};
}
Vec3 FromLocal(const WorldShape& s, Vec3 l) {
  return s.a + s.axis[0] * l.x + s.axis[1] * l.y + s.axis[2] * l.z;
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A segment of no length would divide by zero below.
  if (len2 <= 0) return a;
  float t = std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Any unit vector at right angles to `v` (used when a point sits exactly on a core).
Vec3 Perpendicular(Vec3 v) {
  Vec3 c = Vec3::Cross(v, std::fabs(v.y) < 0.9f ? Vec3::Up() : Vec3::Right());
  return c.SqrMagnitude() > 0 ? c.Normalized() : Vec3::Up();
}

// Treats the shape as a core point grown by `radius`. A point practically on the core has no
// direction of its own and takes the fallback normal, with a distance of about -radius.
Probe RoundProbe(Vec3 p, Vec3 core, float radius, Vec3 fallbackNormal) {
  Vec3 diff = p - core;
  float len = diff.Magnitude();
  Probe out;
  out.normal = len > 1e-7f ? diff / len : fallbackNormal;
  out.distance = len - radius;
  out.point = core + out.normal * radius;
  return out;
}

// The quadratics below run in double: a ball 50 m from the origin against a 3 cm radius leaves
// float too few digits after the subtractions.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float radius, float* t) {
  double mx = o.x - c.x, my = o.y - c.y, mz = o.z - c.z;
  // Half the linear term of |m + t·d|² = radius², which is why no factors of 2 or 4 appear below.
  double b = mx * d.x + my * d.y + mz * d.z;
  double cc = mx * mx + my * my + mz * mz - double(radius) * radius;
  if (cc <= 0) {
    *t = 0;
    return true;
  }
  // Moving away or sideways never enters from outside. A zero move also ends here, so `dd` is not
  // zero in the division.
  if (b >= 0) return false;
  double dd = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
  double disc = b * b - dd * cc;
  if (disc < 0) return false;
  // The smaller root is the entry. From x = -5 with a move of 10 and radius 1: b = -50, cc = 24,
  // dd = 100, so t = (50 - 10) / 100 = 0.4, at x = -1.
  double tt = (-b - std::sqrt(disc)) / dd;
  if (tt > 1) return false;
  *t = static_cast<float>(std::max(tt, 0.0));
  return true;
}

// Tests the cylinder between the ends, then a sphere at each end, and keeps the earliest hit. The
// cylinder terms are scaled by the squared axis length, so the axis need not be normalised.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float radius, float* t) {
  float best = 2;
  double bax = b.x - a.x, bay = b.y - a.y, baz = b.z - a.z;
  double oax = o.x - a.x, oay = o.y - a.y, oaz = o.z - a.z;
  double baba = bax * bax + bay * bay + baz * baz;
  double bard = bax * d.x + bay * d.y + baz * d.z;
  double baoa = bax * oax + bay * oay + baz * oaz;
  double dd = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
  double doa = d.x * oax + d.y * oay + d.z * oaz;
  double oaoa = oax * oax + oay * oay + oaz * oaz;
  double A = baba * dd - bard * bard;
  if (baba > 0) {
    double C = baba * oaoa - baoa * baoa - double(radius) * radius * baba;
    // The start is already inside the cylinder, between its two ends.
    if (C <= 0 && baoa >= 0 && baoa <= baba) {
      *t = 0;
      return true;
    }
    // A move along the axis cannot enter through the side, and `A` near zero would spoil the
    // division; the end spheres decide instead.
    if (A > 1e-12 * baba * dd) {
      double B = baba * doa - baoa * bard;
      double h = B * B - A * C;
      if (h >= 0) {
        double tc = (-B - std::sqrt(h)) / A;
        double y = baoa + tc * bard;
        // `y` is the place along the axis, from 0 to `baba`; a hit beyond either end lies on the
        // endless cylinder but not on the capsule.
        if (tc >= 0 && tc <= 1 && y >= 0 && y <= baba) best = static_cast<float>(tc);
      }
    }
  }
  float ts;
  if (RaySphere(o, d, a, radius, &ts)) best = std::min(best, ts);
  if (RaySphere(o, d, b, radius, &ts)) best = std::min(best, ts);
  if (best > 1) return false;
  *t = best;
  return true;
}

// Segment o..o+d (box-local) against the box of half extents `e`: entry fraction.
bool SlabEntry(Vec3 o, Vec3 d, Vec3 e, float* tEnter) {
  // Each axis narrows the range of t that lies between its two faces. For o = -3, d = 4 and e = 1
  // on one axis the range is 0.5 to 1. A start inside the box gives 0.
  float tmin = 0, tmax = 1;
  for (int i = 0; i < 3; ++i) {
    float oi = At(o, i), di = At(d, i), ei = At(e, i);
    // With no movement on this axis the segment is between the two faces all along or not at all.
    if (std::fabs(di) < 1e-12f) {
      if (oi < -ei || oi > ei) return false;
      continue;
    }
    float inv = 1.0f / di;
    float t1 = (-ei - oi) * inv, t2 = (ei - oi) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  *tEnter = tmin;
  return true;
}

// The box grown by `radius` has rounded edges and corners: enter the grown box, then settle an
// entry in an edge or corner region against the capsules along those edges. Box-local.
bool RayRoundedBox(Vec3 o, Vec3 d, Vec3 h, float radius, float* t) {
  float tEnter;
  // The rounded box lies inside the grown one, so missing the grown box settles it.
  if (!SlabEntry(o, d, h + Vec3{radius, radius, radius}, &tEnter)) return false;
  Vec3 q = o + d * tEnter;
  int sign[3];
  int outside = 0;
  for (int i = 0; i < 3; ++i) {
    // Counts the axes on which the entry point lies beyond the original box: up to one is a face,
    // two an edge, three a corner.
    sign[i] = At(q, i) < -At(h, i) ? -1 : At(q, i) > At(h, i) ? 1 : 0;
    outside += sign[i] != 0;
  }
  // Over a face the grown box and the rounded one share the same flat surface, so this entry is
  // exact.
  if (outside <= 1) {
    *t = tEnter;
    return true;
  }
  Vec3 corner;
  for (int i = 0; i < 3; ++i) At(corner, i) = sign[i] * At(h, i);
  if (outside == 2) {
    // The axis the entry point is not beyond is the one the edge runs along.
    int k = sign[0] == 0 ? 0 : sign[1] == 0 ? 1 : 2;
    Vec3 p = corner, e = corner;
    At(p, k) = -At(h, k);
    At(e, k) = At(h, k);
    return RayCapsule(o, d, p, e, radius, t);
  }
  float best = 2;
  // The segment can slip past the rounded corner and still meet an edge further on, so all three
  // edges from this corner are tried.
  for (int k = 0; k < 3; ++k) {
    Vec3 e = corner;
    At(e, k) = -At(e, k);
    float tk;
    if (RayCapsule(o, d, corner, e, radius, &tk)) best = std::min(best, tk);
  }
  if (best > 1) return false;
  *t = best;
  return true;
}

float SegmentBoxDistanceSq(Vec3 p, Vec3 q, const WorldShape& box) {
  Vec3 lp = ToLocal(box, p), lq = ToLocal(box, q);
  float tEnter;
  // A segment that enters the box is at distance zero, and the search can be skipped.
  if (SlabEntry(lp, lq - lp, box.half, &tEnter)) return 0;
  auto dist2 = [&](float t) {
    Vec3 x = lp + (lq - lp) * t;
    Vec3 c{std::clamp(x.x, -box.half.x, box.half.x), std::clamp(x.y, -box.half.y, box.half.y),
           std::clamp(x.z, -box.half.z, box.half.z)};
    return (x - c).SqrMagnitude();
  };
  // The squared distance to a box along a segment is convex: golden-section search.
  constexpr float kInvPhi = 0.618034f;
  float lo = 0, hi = 1;
  float x1 = hi - (hi - lo) * kInvPhi, x2 = lo + (hi - lo) * kInvPhi;
  float f1 = dist2(x1), f2 = dist2(x2);
  // Each round keeps 0.618 of the range and reuses one of the two samples; 32 rounds leave about
  // 2e-7 of the segment.
  for (int i = 0; i < 32; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - (hi - lo) * kInvPhi;
      f1 = dist2(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + (hi - lo) * kInvPhi;
      f2 = dist2(x2);
    }
  }
  // The inner samples only approach the ends of the segment, so the ends are measured too.
  return std::min({f1, f2, dist2(0), dist2(1)});
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of 15
// axes, the three of each box and the nine cross products. Everything is expressed in A's axes.
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
  constexpr float kEps = 1e-6f;
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vec3::Dot(A.axis[i], B.axis[j]);
      // Nearly parallel edges give a cross product close to zero, where rounding alone could look
      // like a gap; the small addition prevents that.
      absR[i][j] = std::fabs(R[i][j]) + kEps;
    }
  Vec3 tw = B.a - A.a;
  float t[3] = {Vec3::Dot(tw, A.axis[0]), Vec3::Dot(tw, A.axis[1]), Vec3::Dot(tw, A.axis[2])};
  float ea[3] = {A.half.x, A.half.y, A.half.z}, eb[3] = {B.half.x, B.half.y, B.half.z};
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  // The nine axes A_i x B_j.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is at right angles to A_i and B_j, so only the other two extents of each box
      // reach along it.
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

// `s` and `t` are the places along the first and second segment, 0 to 1. Segments of almost no
// length count as points, which keeps `a` and `e` out of the divisions when they are near zero.
float ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3* c1, Vec3* c2) {
  constexpr float kEps = 1e-12f;
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
    // both points
  } else if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vec3::Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vec3::Dot(d1, d2);
      float denom = a * e - b * b;
      // For parallel segments no single `s` is best, so the start is taken and `t` follows from
      // it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When the best `t` falls off the second segment it is held at that end, and `s` must be
      // found again for that end point.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  *c1 = p1 + d1 * s;
  *c2 = p2 + d2 * t;
  return (*c1 - *c2).SqrMagnitude();
}

Probe Nearest(const WorldShape& s, Vec3 p) {
  switch (s.kind) {
    case WorldShape::Kind::kSphere:
      return RoundProbe(p, s.a, s.radius, Vec3::Up());
    case WorldShape::Kind::kCapsule:
      return RoundProbe(p, ClosestOnSegment(p, s.a, s.b), s.radius, Perpendicular(s.b - s.a));
    case WorldShape::Kind::kBox:
      break;
  }
  Vec3 l = ToLocal(s, p);
  Probe out;
  // Outside, clamping to the half extents gives the nearest point, whether on a face, an edge or a
  // corner.
  if (std::fabs(l.x) > s.half.x || std::fabs(l.y) > s.half.y || std::fabs(l.z) > s.half.z) {
    Vec3 c{std::clamp(l.x, -s.half.x, s.half.x), std::clamp(l.y, -s.half.y, s.half.y),
           std::clamp(l.z, -s.half.z, s.half.z)};
    out.point = FromLocal(s, c);
    Vec3 diff = p - out.point;
    out.distance = diff.Magnitude();
    // A point this close to the surface gives no usable direction, so the box's own up axis stands
    // in.
    out.normal = out.distance > 1e-9f ? diff / out.distance : s.axis[1];
    return out;
  }
  // Inside: out through the nearest face.
  int best = 0;
  // The face with the smallest gap wins: in a unit-half box, local (0.9, 0, 0.2) is 0.1 from the
  // +x face, so the distance is -0.1.
  float depth = s.half.x - std::fabs(l.x);
  for (int i = 1; i < 3; ++i) {
    float di = At(s.half, i) - std::fabs(At(l, i));
    if (di < depth) {
      depth = di;
      best = i;
    }
  }
  out.normal = At(l, best) >= 0 ? s.axis[best] : -s.axis[best];
  out.distance = -depth;
  out.point = p + out.normal * depth;
  return out;
}

bool SweepSphere(const WorldShape& s, Vec3 from, Vec3 move, float radius, float* t) {
  // Settles a start in contact for every kind, so the casts below begin outside the grown shape,
  // rounding aside.
  if (Nearest(s, from).distance <= radius) {
    *t = 0;
    return true;
  }
  if (move.SqrMagnitude() < 1e-14f) return false;
  switch (s.kind) {
    case WorldShape::Kind::kSphere:
      return RaySphere(from, move, s.a, s.radius + radius, t);
    case WorldShape::Kind::kCapsule:
      return RayCapsule(from, move, s.a, s.b, s.radius + radius, t);
    case WorldShape::Kind::kBox:
      return RayRoundedBox(ToLocal(s, from), DirToLocal(s, move), s.half, radius, t);
  }
  return false;
}

bool Overlap(const WorldShape& s1, const WorldShape& s2) {
  if (!BoundsOverlap(s1.min, s1.max, s2.min, s2.max)) return false;
  // Sorted in the order sphere, capsule, box, the nine combinations shrink to six, and a box is
  // always `y` unless both are boxes.
  const WorldShape& x = s1.kind <= s2.kind ? s1 : s2;
  const WorldShape& y = s1.kind <= s2.kind ? s2 : s1;
  using K = WorldShape::Kind;
  // The distance is negative when the centre is inside `y`, so a sphere wholly within a shape
  // overlaps too.
  if (x.kind == K::kSphere) return Nearest(y, x.a).distance <= x.radius;
  if (x.kind == K::kCapsule && y.kind == K::kCapsule) {
    Vec3 c1, c2;
    float r = x.radius + y.radius;
    return ClosestSegmentSegment(x.a, x.b, y.a, y.b, &c1, &c2) <= r * r;
  }
  if (x.kind == K::kCapsule) return SegmentBoxDistanceSq(x.a, x.b, y) <= x.radius * x.radius;
  return BoxesOverlap(x, y);
}

}  // namespace shapes
}  // namespace engine
