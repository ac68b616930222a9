// Rotations against hand-computed values: the world is y up with +z forward and +x right.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"
#include "tests/engine/math/math_expect.h"

namespace {

using engine::Quat;
using engine::Vec3;
using math_test::Near;
using math_test::SameRotation;

// Builds rotations in several ways, applies them to vectors or compares them with known
// quaternions, and ends with a short check of colours. Most tests walk a table of cases. Results
// are compared as vectors with Near or as rotations with SameRotation, which accepts either sign
// of a quaternion; plain equality is kept for results that must land on a given value, such as the
// end of RotateTowards. Angles are in degrees throughout.
const float kHalfRoot2 = std::sqrt(0.5f);

// `expected` is q * v, the vector after the turn.
struct TurnCase {
  Quat q;
  Vec3 v, expected;
};

TEST(QuatTest, RotationsTurnVectorsTheExpectedWay) {
  // The last Euler rows pin the order. With (90, 90, 0), x first takes forward to down, which the
  // y turn leaves alone; y first would give right instead. With (0, 90, 90), z takes up to left
  // and y then takes left to forward.
  const TurnCase cases[] = {
      {Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},  // a right turn
      {Quat::AngleAxis(90, Vec3::Right()), Vec3::Forward(), Vec3::Down()},
      {Quat::AngleAxis(90, Vec3::Forward()), Vec3::Right(), Vec3::Up()},
      {Quat::AngleAxis(180, {0, 5, 0}), {1, 2, 3}, {-1, 2, -3}},  // axis need not be unit
      {Quat::AngleAxis(120, {1, 1, 1}), Vec3::Right(), Vec3::Up()},
      {Quat::AngleAxis(45, Vec3()), {1, 2, 3}, {1, 2, 3}},  // no axis: identity
      // Euler: z first, then x, then y.
      {Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
      {Quat::Euler(-30, 0, 0), Vec3::Forward(), {0, 0.5f, std::sqrt(0.75f)}},  // looks up
      {Quat::Euler(0, 90, 90), Vec3::Up(), Vec3::Forward()},
      {Quat::Euler(90, 90, 0), Vec3::Forward(), Vec3::Down()},
      {Quat::Euler({0, 180, 0}), {1, 0, 1}, {-1, 0, -1}},
  };
  // The row number is printed because a case has no name; it counts from 0.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(Near(cases[i].q * cases[i].v, cases[i].expected)) << "case " << i;
  Quat q = Quat::Euler(10, 20, 30);
  EXPECT_TRUE(Near(q.Inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3}));
  // Turns about one axis add up: 30 + 60 is the quarter turn from forward to right.
  EXPECT_TRUE(
      Near((Quat::AngleAxis(30, Vec3::Up()) * Quat::AngleAxis(60, Vec3::Up())) * Vec3::Forward(),
           Vec3::Right()));
}

TEST(QuatTest, EulerAnglesReadBackWhatEulerBuilt) {
  const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},  {350, 5, 0},
                        {0, 270, 0}, {45, 180, 90}, {300, 359, 1}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    // Rotations are compared, not angles, because two triples can mean one rotation: (10, 20, 30)
    // and (170, 200, 210) are the same turn.
    EXPECT_TRUE(SameRotation(Quat::Euler(q.EulerAngles()), q)) << e.x << " " << e.y << " " << e.z;
    Vec3 back = q.EulerAngles();
    // Each angle must come back in [0, 360), so 350 may not return as -10.
    EXPECT_TRUE(back.x >= 0 && back.x < 360 && back.y >= 0 && back.y < 360 && back.z >= 0 &&
                back.z < 360);
  }
  // The tolerance is wider here because these are degrees in the tens, not parts of a unit vector.
  EXPECT_TRUE(Near(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f));
}

// A turn by an angle about y is (0, sin(angle/2), 0, cos(angle/2)). A quarter turn therefore has
// kHalfRoot2 twice, and a half turn is (0, 1, 0, 0).
struct LookCase {
  Vec3 forward;
  Quat expected;
};

TEST(QuatTest, LookRotationLooksAlongTheVectorWithWorldUp) {
  const LookCase cases[] = {
      {{0, 0, 1}, Quat::Identity()},
      {{0, 0, 5}, Quat::Identity()},
      {{1, 0, 0}, {0, kHalfRoot2, 0, kHalfRoot2}},       // 90 degrees right
      {{-1, 0, 0}, {0, -kHalfRoot2, 0, kHalfRoot2}},     // 90 degrees left
      {{0, 0, -1}, {0, 1, 0, 0}},                        // turned round
      {{0, -1, 1}, Quat::AngleAxis(45, Vec3::Right())},  // down at 45 degrees, no roll
      {{0, 0, 0}, Quat::Identity()},                     // nowhere to look
  };
  for (const LookCase& c : cases)
    EXPECT_TRUE(SameRotation(Quat::LookRotation(c.forward), c.expected))
        << c.forward.x << " " << c.forward.y << " " << c.forward.z;

  // A general direction: forward goes onto it, up stays in the vertical plane and points up.
  Vec3 dir{1, 1, 0};
  // Looking along (1, 1, 0) tips up back to (-0.707, 0.707, 0). Right has to be level and square
  // to both, which leaves -z, the right-hand side of someone facing +x.
  Quat q = Quat::LookRotation(dir);
  EXPECT_TRUE(Near(q * Vec3::Forward(), dir.Normalized()));
  EXPECT_TRUE(Near(q * Vec3::Up(), {-kHalfRoot2, kHalfRoot2, 0}));
  EXPECT_TRUE(Near(q * Vec3::Right(), {0, 0, -1}));

  // Straight up or down, parallel to world up: still a unit rotation looking that way.
  for (Vec3 d : {Vec3::Up(), Vec3::Down()}) {
    Quat v = Quat::LookRotation(d);
    // With forward parallel to up their cross product is zero and gives no right axis. The roll is
    // therefore left open, and only unit length and direction are checked.
    EXPECT_NEAR(Quat::Dot(v, v), 1, 1e-5f);
    EXPECT_TRUE(Near(v * Vec3::Forward(), d));
  }
  // With a custom up: looking forward, up along +x, is a quarter roll.
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Forward(), Vec3::Right()) * Vec3::Up(), Vec3::Right()));
}

TEST(QuatTest, FromToRotationTakesOneDirectionOntoTheOther) {
  // The second and third pairs are opposite directions: their cross product is zero, so the half
  // turn needs an axis from elsewhere. The fourth pair is not of unit length, which is why both
  // sides are normalized below. The last pair needs no turn at all.
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                           {{0, 0, 1}, {0, 0, -1}},
                           {{1, 0, 0}, {-1, 0, 0}},
                           {{1, 2, 3}, {-2, 0.5f, 1}},
                           {{0, 1, 0}, {0, 1, 0}}};
  for (const auto& p : pairs)
    EXPECT_TRUE(Near(Quat::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized()));
}

TEST(QuatTest, SlerpTakesTheShortWayAtConstantSpeed) {
  Quat a = Quat::Identity(), b = Quat::AngleAxis(90, Vec3::Up());
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::Up())));
  // A quarter of the way tells constant speed from a normalized straight blend, which would reach
  // about 21.6 degrees here instead of 22.5; at the halfway point both give 45.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::AngleAxis(22.5f, Vec3::Up())));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1), b));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 3), b)) << "t clamps";
  Quat negB{-b.x, -b.y, -b.z, -b.w};  // the same rotation written the other way round
  // The dot product of a and negB is negative, so one of them has to be negated first. Blending
  // them as they stand would go the long way and give -135 degrees at the middle, not 45.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, negB, 0.5f), Quat::AngleAxis(45, Vec3::Up())));
  // From 350 to 10 degrees goes through 0, not through 180.
  Quat from = Quat::AngleAxis(350, Vec3::Up()), to = Quat::AngleAxis(10, Vec3::Up());
  EXPECT_TRUE(SameRotation(Quat::Slerp(from, to, 0.5f), Quat::Identity()));
  Quat tiny = Quat::AngleAxis(0.01f, Vec3::Up());
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, tiny, 0.5f), Quat::AngleAxis(0.005f, Vec3::Up()), 1e-7f));
}

struct QuatAngleCase {
  Quat a, b;
  float degrees;
};

TEST(QuatTest, AngleBetweenRotationsInDegrees) {
  const Quat q = Quat::Euler(20, 40, 0);
  // For 270 degrees the dot product is cos 135, whose absolute value gives 2 * 45 = 90. The last
  // row is hard for acos: the cosine of half of 0.01 degrees is about 1 - 4e-9, which a float
  // rounds to 1, so the angle would come out as 0. The row with q and a 33 degree turn shows that
  // the starting rotation does not matter.
  const QuatAngleCase cases[] = {
      {Quat::Identity(), Quat::AngleAxis(90, Vec3::Right()), 90},
      {Quat::Identity(), Quat::AngleAxis(180, Vec3::Up()), 180},
      {Quat::Identity(), Quat::AngleAxis(270, Vec3::Up()), 90},  // the short way
      {q, q * Quat::AngleAxis(33, {1, 2, 3}), 33},
      {q, {-q.x, -q.y, -q.z, -q.w}, 0},                             // same rotation
      {Quat::Identity(), Quat::AngleAxis(0.1f, Vec3::Up()), 0.1f},  // small angles are not 0
      {Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up()), 0.01f},
  };
  for (const QuatAngleCase& c : cases)
    EXPECT_NEAR(Quat::Angle(c.a, c.b), c.degrees, 1e-3f) << c.degrees;
}

TEST(QuatTest, RotateTowardsTurnsByAtMostTheStepAndLandsExactly) {
  Quat from = Quat::Identity(), to = Quat::AngleAxis(90, Vec3::Up());
  Quat got = Quat::RotateTowards(from, to, 30);
  EXPECT_TRUE(SameRotation(got, Quat::AngleAxis(30, Vec3::Up())));
  EXPECT_NEAR(Quat::Angle(got, to), 60, 1e-3f);
  // A step equal to the angle left, or larger, gives the target itself and does not overshoot.
  EXPECT_EQ(Quat::RotateTowards(from, to, 90), to);
  EXPECT_EQ(Quat::RotateTowards(from, to, 200), to);
  // Neither an angle nor a step is left here, so a step / angle ratio would be 0 / 0.
  EXPECT_EQ(Quat::RotateTowards(to, to, 0), to);
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 0), from));

  // Small steps toward an awkward target arrive exactly, and as many as the angle asks.
  Quat target = Quat::Euler(12.3f, -45.6f, 7.8f), cur = Quat::Euler(0, 170, 0);
  float angle = Quat::Angle(cur, target);
  int steps = 0;
  // No two rotations are more than 180 degrees apart, so 360 steps of 0.5 should do; the limit of
  // 1000 ends the loop if the target is never met exactly.
  while (!(cur == target) && steps < 1000) {
    cur = Quat::RotateTowards(cur, target, 0.5f);
    ++steps;
  }
  EXPECT_EQ(cur, target);
  // One step of leeway either way for rounding that builds up along the path.
  EXPECT_NEAR(steps, std::ceil(angle / 0.5f), 1);
}

TEST(QuatTest, NormalizedFixesLengthAndZeroGivesIdentity) {
  // The length is the square root of 8, so both parts become 0.707, the quarter turn about y.
  Quat q = Quat{0, 2, 0, 2}.Normalized();
  EXPECT_TRUE(SameRotation(q, Quat::AngleAxis(90, Vec3::Up())));
  // A zero length cannot be divided by, so identity stands in.
  EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}

TEST(ColorTest, HexAndLerp) {
  // One byte per channel, red highest: 0xFF is 255 / 255 = 1, 0x80 is 128 / 255 and 0x00 is 0.
  // Alpha is not part of the number; it is the second argument and 1 if left out.
  engine::Color c = engine::Color::Hex(0xFF8000);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_FLOAT_EQ(engine::Color::Hex(0x000000, 0.5f).a, 0.5f);
  engine::Color mid = engine::Color::Lerp(engine::Color::Black(), engine::Color::White(), 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.5f);
  // A t of 2 is clamped to 1, so the result is white and not a channel value of 2.
  EXPECT_EQ(engine::Color::Lerp(engine::Color::Black(), engine::Color::White(), 2),
            engine::Color::White());
}

}  // namespace
