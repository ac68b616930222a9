// The ball's flight between contacts: exactly ballistic, held by the kinematic flag, frozen at
// time scale 0, and safe from a launch with no real solution.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Quat;

constexpr float kG = -9.81f;

// The game's launch: face the point below the target, then (0, Vy, Vz) in that tilted frame.
Vec3 LaunchVelocity(Vec3 from, Vec3 target, float launchAngleDeg) {
  Quat facing = Quat::LookRotation(Vec3{target.x, 0, target.z} - from);
  float tanA = std::tan(launchAngleDeg * 0.017453292f);
  float h = target.y - from.y;
  float r = std::hypot(from.x - target.x, from.z - target.z);
  float vz = std::sqrt(r * (r * kG) / (2 * (h - r * tanA)));
  return facing * Vec3{0, tanA * vz, vz};
}

struct Launch {
  const char* name;
  float angle;
  Vec3 from;
  float landsAtZ;  // where the closed-form path meets height 0
};

const Launch kLaunches[] = {
    {"level 45 degrees", 45, {0, 0, 0}, 10.0f},
    {"from a metre up at 30 degrees", 30, {0, 1, 0}, 9.165f},
    {"from a metre up at 60 degrees", 60, {0, 1, 0}, 11.023f},
};

class FlightTest : public PhysicsTest {};

TEST_F(FlightTest, LaunchVelocityMatchesTheWorkedExample) {
  Vec3 v = LaunchVelocity({0, 0, 0}, {0, 0, 10}, 45);
  EXPECT_NEAR(v.x, 0, 1e-4);
  EXPECT_NEAR(v.y, 7.0036f, 1e-3);
  EXPECT_NEAR(v.z, 7.0036f, 1e-3);
  Vec3 tilted = LaunchVelocity({0, 1, 0}, {0, 0, 10}, 30);
  EXPECT_NEAR(tilted.y, 4.0419f, 1e-3);
  EXPECT_NEAR(tilted.z, 8.9563f, 1e-3);
}

TEST_F(FlightTest, FreeFlightFollowsTheClosedFormPathStepByStep) {
  for (const Launch& l : kLaunches) {
    SCOPED_TRACE(l.name);
    Vec3 v0 = LaunchVelocity(l.from, {0, 0, 10}, l.angle);
    engine::Rigidbody* ball = MakeBall(l.from, v0);
    long long first = world().stepCount();
    Vec3 before = l.from;
    float crossedAtZ = NAN;
    // Headless frames of 1/60 s: the fixed steps fall where the accumulator says.
    for (int frame = 0; frame < 240 && std::isnan(crossedAtZ); ++frame) {
      engine.Step(test_support::kFrameDt);
      float t = static_cast<float>(world().stepCount() - first) * kStep;
      Vec3 p = ball->node()->position();
      Vec3 expected = l.from + v0 * t + Vec3{0, 0.5f * kG * t * t, 0};
      ASSERT_NEAR(p.x, expected.x, 1e-3) << "t=" << t;
      ASSERT_NEAR(p.y, expected.y, 1e-3) << "t=" << t;
      ASSERT_NEAR(p.z, expected.z, 1e-3) << "t=" << t;
      ASSERT_NEAR(ball->velocity.y, v0.y + kG * t, 1e-3);
      if (before.y >= 0 && p.y < 0 && t > 0.1f)
        crossedAtZ = before.z + (p.z - before.z) * before.y / (before.y - p.y);
      before = p;
    }
    EXPECT_NEAR(crossedAtZ, l.landsAtZ, 0.01);
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(FlightTest, GroundContactComesWhereThePathMeetsHeightZero) {
  // The ground's top lies one ball radius down, so the ball's centre touches at height 0.
  Listener* ground = Listen(MakeGround(-kBallRadius)->node(), "ground");
  for (const Launch& l : kLaunches) {
    SCOPED_TRACE(l.name);
    ground->collisionEnters.clear();
    engine::Rigidbody* ball = MakeBall(l.from, LaunchVelocity(l.from, {0, 0, 10}, l.angle));
    Steps(100);
    ASSERT_FALSE(ground->collisionEnters.empty());
    const engine::Collision& first = ground->collisionEnters.front();
    EXPECT_NEAR(first.point.z, l.landsAtZ, 0.01);
    EXPECT_NEAR(first.point.y, -kBallRadius, 1e-3);
    EXPECT_EQ(first.rigidbody, ball);
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(FlightTest, KinematicHoldsTheBallAndALaunchHandsItBack) {
  engine::Rigidbody* ball = MakeBall({0, 2, 0}, {0, 3, 4});
  Steps(10);
  Vec3 held = ball->node()->position();
  ball->isKinematic = true;
  Steps(25);
  EXPECT_EQ(ball->node()->position(), held);

  // The launch: physics-driven first, then the velocity.
  ball->isKinematic = false;
  ball->velocity = {1, 5, 0};
  Steps(10);
  float t = 10 * kStep;
  Vec3 p = ball->node()->position();
  EXPECT_NEAR(p.x, held.x + 1 * t, 1e-4);
  EXPECT_NEAR(p.y, held.y + 5 * t + 0.5f * kG * t * t, 1e-4);
  EXPECT_NEAR(p.z, held.z, 1e-4);
}

TEST_F(FlightTest, KinematicBallHasNoContacts) {
  MakeGround();
  engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0});
  Listener* heard = Listen(ball->node(), "ball");
  Steps(3);
  ASSERT_EQ(heard->collisionEnters.size(), 1u);  // resting on the ground
  ball->isKinematic = true;
  Steps(3);
  EXPECT_EQ(heard->collisionExits.size(), 1u);
  EXPECT_EQ(heard->collisionEnters.size(), 1u);
}

TEST_F(FlightTest, TimeScaleZeroStopsPhysics) {
  engine::Rigidbody* ball = MakeBall({0, 5, 0}, {2, 0, 0});
  Steps(5);
  Vec3 at = ball->node()->position();
  Vec3 v = ball->velocity;
  long long steps = world().stepCount();
  engine::Time::SetTimeScale(0);
  Steps(60);
  EXPECT_EQ(world().stepCount(), steps);
  EXPECT_EQ(ball->node()->position(), at);
  EXPECT_EQ(ball->velocity, v);
  engine::Time::SetTimeScale(1);
  Steps(1);
  EXPECT_NE(ball->node()->position(), at);
}

TEST_F(FlightTest, ALaunchWithNoRealSolutionDropsTheBall) {
  // A target above the launch line gives a square root of a negative number.
  Vec3 v = LaunchVelocity({0, 0, 0}, {0, 20, 10}, 30);
  ASSERT_FALSE(v.IsFinite());
  engine::ScopedLogCapture capture;
  engine::Rigidbody* ball = MakeBall({0, 3, 0}, v);
  Steps(5);
  EXPECT_TRUE(capture.sink.HasErrors());
  Vec3 p = ball->node()->position();
  ASSERT_TRUE(p.IsFinite());
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_LT(p.y, 3);
}

}  // namespace
}  // namespace physics_test
