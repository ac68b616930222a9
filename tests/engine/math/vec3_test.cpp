// Vector operations against hand-computed values; the stepping ones land exactly on target.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vec2.h"
#include "tests/engine/math/math_expect.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using math_test::Near;

const float kHalfRoot2 = std::sqrt(0.5f);

TEST(Vec3Test, BasicsAgainstHandValues) {
  Vec3 a{1, 2, 3}, b{4, -5, 6};
  EXPECT_EQ(Vec3::Dot(a, b), 12);
  EXPECT_EQ(Vec3::Cross(a, b), Vec3(27, 6, -13));
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward())
      << "left-handed, y up, z forward";
  EXPECT_EQ(Vec3::Distance({1, 1, 1}, {4, 5, 1}), 5);
  EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 0.25f), Vec3(2.5f, 0, 0));
  EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 2), Vec3(10, 0, 0)) << "t clamps";
  EXPECT_EQ(Vec3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), Vec3(20, 0, 0));
  EXPECT_TRUE(Near(Vec3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
  EXPECT_EQ(Vec3().Normalized(), Vec3()) << "zero stays zero";
  EXPECT_EQ(Vec3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vec3(3, 0, 5));
}

struct MoveCase {
  Vec3 from, to;
  float step;
  Vec3 expected;
};

TEST(Vec3Test, MoveTowardsStepsAndLandsExactlyWhenCloserThanTheStep) {
  const Vec3 far{0.1f, 0.2f, 0.3f};
  const MoveCase cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
      {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
      {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  // exactly the distance
      {{1, 1, 1}, far, 100, far},            // closer: lands exactly
      {far, far, 0, far},
      {{0, 0, 0}, {1, 0, 0}, 0, {0, 0, 0}},
  };
  for (const MoveCase& c : cases) {
    Vec3 got = Vec3::MoveTowards(c.from, c.to, c.step);
    if (c.expected == c.to)
      EXPECT_EQ(got, c.to);
    else
      EXPECT_TRUE(Near(got, c.expected));
  }
  // Stepping toward an awkward target by small steps arrives exactly, and stays.
  Vec3 p{0, 0, 0}, target{1.1f, -2.3f, 0.7f};
  int steps = 0;
  while (p != target && steps < 1000) {
    p = Vec3::MoveTowards(p, target, 0.07f);
    ++steps;
  }
  EXPECT_EQ(p, target);
  EXPECT_EQ(steps, 38);
  EXPECT_EQ(Vec2::MoveTowards({0, 0}, {0.3f, 0.4f}, 1), Vec2(0.3f, 0.4f));
  EXPECT_EQ(Vec2::MoveTowards({0, 0}, {3, 4}, 1), Vec2(0.6f, 0.8f));
}

struct AngleCase {
  Vec3 a, b;
  float degrees;
};

TEST(Vec3Test, AngleIsUnsignedDegrees) {
  const AngleCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{2, 0, 0}, {5, 5, 0}, 45},
      {{0, 0, 1}, {0, std::sqrt(3.0f), 1}, 60},
      {{1, 0, 0}, {1, 0, 0}, 0},
      {{1, 0, 0}, {1, 0.001f, 0}, 0.0572958f},  // small angles keep their precision
      {{0, 0, 0}, {1, 0, 0}, 0},                // no direction: 0
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.degrees, 1e-4f) << c.degrees;
    EXPECT_NEAR(Vec3::Angle(c.b, c.a), c.degrees, 1e-4f) << c.degrees;
  }
}

TEST(Vec3Test, SlerpTurnsAlongTheGreatCircleAndLerpsTheLength) {
  EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 0, 1}, 0.5f), {kHalfRoot2, 0, kHalfRoot2}));
  EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 0, 3}, 0.5f), Vec3(kHalfRoot2, 0, kHalfRoot2) * 2));
  EXPECT_TRUE(Near(Vec3::Slerp({2, 0, 0}, {0, 2, 0}, 1.0f / 3), {std::sqrt(3.0f), 1, 0}));
  EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, 0), {1, 0, 0}));
  EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, 1), {0, 1, 0}));
  EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, 7), {0, 1, 0})) << "t clamps";
  // Opposite directions: halfway is some perpendicular of the same length.
  Vec3 mid = Vec3::Slerp({0, 0, 2}, {0, 0, -2}, 0.5f);
  EXPECT_NEAR(mid.Magnitude(), 2, 1e-5f);
  EXPECT_NEAR(mid.z, 0, 1e-5f);
}

TEST(Vec3Test, RotateTowardsTurnsByAtMostTheAngleAndLandsExactly) {
  const float quarter = engine::kPi / 2;
  // 30 degrees of a right angle, length from 1 toward 3 by at most 0.5.
  Vec3 got = Vec3::RotateTowards({1, 0, 0}, {0, 0, 3}, quarter / 3, 0.5f);
  EXPECT_TRUE(Near(got, Vec3(std::cos(quarter / 3), 0, std::sin(quarter / 3)) * 1.5f));
  // Within both limits: exactly the target, for awkward values too.
  for (Vec3 target : {Vec3{0.3f, 0.7f, 0.1f}, Vec3{-1.7f, 0.2f, 2.9f}, Vec3{0.1f, 0.1f, 0.1f}}) {
    Vec3 from = target * 1.01f + Vec3{0.001f, 0, 0};
    EXPECT_EQ(Vec3::RotateTowards(from, target, 0.1f, 1), target);
  }
  // Stepping by a few degrees arrives and stays.
  Vec3 v{1, 0, 0}, target{-0.3f, 0.5f, 0.8f};
  int steps = 0;
  while (v != target && steps < 200) {
    v = Vec3::RotateTowards(v, target, 5 * engine::kDeg2Rad, 0.05f);
    ++steps;
  }
  EXPECT_EQ(v, target);
  EXPECT_LT(steps, 200);
  // From zero there is no direction: only the length moves.
  EXPECT_TRUE(Near(Vec3::RotateTowards({0, 0, 0}, {0, 4, 0}, 1, 1), {0, 1, 0}));
}

}  // namespace
