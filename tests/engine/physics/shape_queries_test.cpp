// The geometry under the sweep and the overlap tests, checked against brute force on random
// shapes: a sweep must find the first touch (edges and corners of boxes included), and two
// shapes overlap exactly when some point of one's core lies within its radius of the other.

#include "engine/physics/shape_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/math/quat.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::WorldShape;
namespace shapes = engine::shapes;

class RandomShapes {
 public:
  explicit RandomShapes(unsigned seed) : rng_(seed) {}

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vec3 Point(float extent) {
    return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
  }

  WorldShape Shape(int kind) {
    WorldShape s;
    s.kind = static_cast<WorldShape::Kind>(kind);
    s.a = Point(0.5f);
    if (s.kind == WorldShape::Kind::kBox) {
      Quat q = Quat::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360));
      s.axis[0] = q * Vec3::Right();
      s.axis[1] = q * Vec3::Up();
      s.axis[2] = q * Vec3::Forward();
      s.half = {Uniform(0.05f, 1), Uniform(0.05f, 1), Uniform(0.05f, 1)};
      s.b = s.a;
    } else {
      s.radius = Uniform(0.05f, 0.8f);
      s.b = s.kind == WorldShape::Kind::kCapsule ? s.a + Point(1) : s.a;
    }
    s.ComputeBounds();
    return s;
  }

 private:
  std::mt19937 rng_;
};

TEST(ShapeQueriesTest, SweepFindsTheFirstTouchLikeBruteForce) {
  RandomShapes random(7);
  int hits = 0, misses = 0;
  for (int i = 0; i < 1500; ++i) {
    WorldShape s = random.Shape(i % 3);
    float r = random.Uniform(0.01f, 0.3f);
    // From somewhere around the shape toward a point near it, often past its edges and corners.
    Vec3 from = s.a + random.Point(3);
    Vec3 move = (s.a + random.Point(1.2f) - from) * random.Uniform(0.5f, 2);
    // Brute force: the distance along a line to a convex shape falls, then rises.
    constexpr int kSamples = 2000;
    float firstTouch = -1, closest = 1e9f;
    for (int k = 0; k <= kSamples; ++k) {
      float t = static_cast<float>(k) / kSamples;
      float d = shapes::Nearest(s, from + move * t).distance - r;
      closest = std::min(closest, d);
      if (d <= 0 && firstTouch < 0) firstTouch = t;
    }
    if (std::fabs(closest) < 2e-3f) continue;  // a graze: too close to call by sampling
    float t = -1;
    bool hit = shapes::SweepSphere(s, from, move, r, &t);
    ASSERT_EQ(hit, firstTouch >= 0) << "case " << i << " kind " << i % 3;
    if (!hit) {
      ++misses;
      continue;
    }
    hits += firstTouch > 0;
    EXPECT_NEAR(t, firstTouch, 2.0f / kSamples + 1e-3f / move.Magnitude()) << "case " << i;
    if (firstTouch > 0) {  // otherwise it starts inside, at t = 0
      EXPECT_NEAR(shapes::Nearest(s, from + move * t).distance, r, 1e-3) << "case " << i;
    }
  }
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses, 300);
}

TEST(ShapeQueriesTest, OverlapAgreesWithADenseSamplingOfTheCore) {
  RandomShapes random(11);
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 1500; ++i) {
    WorldShape x = random.Shape(i % 3), y = random.Shape((i / 3) % 3);
    y.a += Vec3{1.2f, 0, 0};
    y.b += Vec3{1.2f, 0, 0};
    y.ComputeBounds();
    // Sample x's core (a point, a segment or a box) on a lattice; the distance to y changes by at
    // most the lattice spacing between neighbours, which bounds the true minimum.
    constexpr int n = 14;
    float best = 1e9f, spacing = 0;
    auto sample = [&](Vec3 p) { best = std::min(best, shapes::Nearest(y, p).distance); };
    if (x.kind == WorldShape::Kind::kBox) {
      for (int a = 0; a <= n; ++a)
        for (int b = 0; b <= n; ++b)
          for (int c = 0; c <= n; ++c) {
            Vec3 l{x.half.x * (2.0f * a / n - 1), x.half.y * (2.0f * b / n - 1),
                   x.half.z * (2.0f * c / n - 1)};
            sample(x.a + x.axis[0] * l.x + x.axis[1] * l.y + x.axis[2] * l.z);
          }
      spacing = 2 * x.half.Magnitude() / n * 0.5f;
    } else {
      for (int a = 0; a <= 400; ++a) sample(x.a + (x.b - x.a) * (a / 400.0f));
      spacing = (x.b - x.a).Magnitude() / 400 * 0.5f;
    }
    bool surelyApart = best - spacing > x.radius + 1e-4f;
    bool surelyOverlapping = best < x.radius - 1e-4f;
    if (!surelyApart && !surelyOverlapping) continue;
    ASSERT_EQ(shapes::Overlap(x, y), surelyOverlapping)
        << "case " << i << " kinds " << int(x.kind) << "," << int(y.kind);
    ASSERT_EQ(shapes::Overlap(y, x), surelyOverlapping) << "case " << i << " swapped";
    (surelyOverlapping ? overlapping : apart)++;
  }
  EXPECT_GT(overlapping, 200);
  EXPECT_GT(apart, 200);
}

TEST(ShapeQueriesTest, NearestPointOfABoxFromInsideLeavesByTheClosestFace) {
  WorldShape box;
  box.kind = WorldShape::Kind::kBox;
  box.a = box.b = {1, 2, 3};
  box.half = {2, 1, 0.5f};
  box.ComputeBounds();
  shapes::Probe p = shapes::Nearest(box, {1.5f, 2.2f, 3.3f});
  EXPECT_NEAR(p.distance, -0.2f, 1e-5);
  EXPECT_EQ(p.normal, (Vec3{0, 0, 1}));
  EXPECT_NEAR(p.point.z, 3.5f, 1e-5);
}

}  // namespace
