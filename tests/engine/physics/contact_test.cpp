// Contacts: begin and end once per touch on both nodes, what they report, the bounce, rolling to
// a dead stop, and touches that end when a collider goes away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, EveryBounceBeginsAndEndsOneTouchOnBothNodes) {
  engine::BoxCollider* ground = MakeGround();
  Listener* g = Listen(ground->node(), "ground");
  engine::Rigidbody* ball = MakeBall({0, 1, 0});
  Listener* b = Listen(ball->node(), "ball");
  Steps(150);
  // From 1 m with bounciness 0.5 the ball meets the ground at 4.35, 2.17, 1.09, 0.54 and
  // 0.27 m/s; the fifth rebound (0.14 m/s) is too small to leave: it rests.
  EXPECT_EQ(b->collisionEnters.size(), 5u);
  EXPECT_EQ(b->collisionExits.size(), 4u);
  EXPECT_EQ(g->collisionEnters.size(), 5u);
  EXPECT_EQ(g->collisionExits.size(), 4u);
  // Ground first (created first), then the ball, in every step; enter and exit alternate.
  for (size_t i = 0; i + 1 < journal.size(); i += 2) {
    bool enter = (i / 2) % 2 == 0;
    EXPECT_EQ(journal[i], enter ? "ground.CollisionEnter Ball" : "ground.CollisionExit Ball") << i;
    EXPECT_EQ(journal[i + 1], enter ? "ball.CollisionEnter Ground" : "ball.CollisionExit Ground");
  }
  EXPECT_TRUE(ball->isRolling());
  EXPECT_EQ(ball->velocity, Vec3{});
  EXPECT_NEAR(ball->node()->position().y, kBallRadius, 1e-3);
}

TEST_F(ContactTest, BothSidesHearTheOtherNodeAndHowTheyMet) {
  engine::BoxCollider* ground = MakeGround();
  ground->node()->tag = "Field";
  Listener* g = Listen(ground->node(), "ground");
  engine::Rigidbody* ball = MakeBall({2, 1, 3});
  Listener* b = Listen(ball->node(), "ball");
  Steps(30);
  ASSERT_FALSE(b->collisionEnters.empty());
  ASSERT_FALSE(g->collisionEnters.empty());
  float impact = std::sqrt(2 * 9.81f * (1 - kBallRadius));

  const engine::Collision& seenByBall = b->collisionEnters[0];
  EXPECT_EQ(seenByBall.collider, ground);
  EXPECT_EQ(seenByBall.node->tag, "Field");
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-5);
  EXPECT_NEAR(seenByBall.relativeVelocity.y, -impact, 1e-2);
  EXPECT_NEAR(seenByBall.point.x, 2, 1e-4);
  EXPECT_NEAR(seenByBall.point.y, 0, 1e-4);
  EXPECT_NEAR(seenByBall.point.z, 3, 1e-4);

  const engine::Collision& seenByGround = g->collisionEnters[0];
  EXPECT_EQ(seenByGround.node->name, "Ball");
  EXPECT_EQ(seenByGround.rigidbody, ball);
  EXPECT_EQ(seenByGround.collider, ball->sphere());
  EXPECT_EQ(seenByGround.node->GetComponent<engine::Rigidbody>(), ball);
  EXPECT_NEAR(seenByGround.normal.y, -1, 1e-5);
  EXPECT_NEAR(seenByGround.relativeVelocity.y, impact, 1e-2);
}

TEST_F(ContactTest, BounceKeepsBouncinessAndFrictionTakesTangentialSpeed) {
  struct Case {
    const char* name;
    std::optional<engine::PhysicsMaterial> groundMaterial;
    float bounce;     // expected share of the normal speed kept
    float keptAlong;  // expected tangential speed after the bounce, m/s
  };
  float impact = std::sqrt(2 * 9.81f * (1 - kBallRadius));
  const Case cases[] = {
      {"the ball's own values", std::nullopt, 0.5f, 3 - 0.3f * 1.5f * impact},
      {"a lively, slick pitch", engine::PhysicsMaterial{0.8f, 0}, 0.8f, 3},
      {"a dead, grippy patch", engine::PhysicsMaterial{0, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::BoxCollider* ground = MakeGround();
    ground->material = c.groundMaterial;
    engine::Rigidbody* ball = MakeBall({0, 1, 0}, {0, 0, 3});
    Listener* b = Listen(ball->node(), "ball");
    while (b->collisionEnters.empty()) Steps(1);
    // The rest of the step after the touch adds up to one step of gravity.
    EXPECT_NEAR(ball->velocity.y, c.bounce * impact, 0.2);
    EXPECT_LE(ball->velocity.y, c.bounce * impact + 1e-3);
    EXPECT_NEAR(ball->velocity.z, std::max(0.0f, c.keptAlong), 1e-3);
    EXPECT_NEAR(ball->velocity.x, 0, 1e-6);
    ground->node()->Destroy();
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(ContactTest, RollingBallComesToADeadStop) {
  MakeGround();
  engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0}, {5, 0, 0});
  Listener* b = Listen(ball->node(), "ball");
  // Friction 0.3 slows it by 0.3 · 9.81 m/s²: at rest after 1.70 s and 4.25 m.
  Steps(84);
  EXPECT_GT(ball->velocity.x, 0);
  Steps(2);
  EXPECT_EQ(ball->velocity, Vec3{});
  Vec3 rest = ball->node()->position();
  EXPECT_NEAR(rest.x, 25 / (2 * 0.3f * 9.81f), 0.05);
  EXPECT_NEAR(rest.y, kBallRadius, 1e-3);
  Steps(100);
  EXPECT_EQ(ball->node()->position(), rest);
  EXPECT_EQ(b->collisionEnters.size(), 1u);
  EXPECT_TRUE(b->collisionExits.empty());
}

TEST_F(ContactTest, OnASlopeTheBallRestsOrRollsDownAsFrictionAllows) {
  struct Slope {
    float degrees;
    bool rolls;  // tan(angle) beyond the friction of 0.3 (16.7 degrees)
  };
  for (Slope s : {Slope{10, false}, Slope{25, true}}) {
    SCOPED_TRACE(s.degrees);
    // A slope falling toward +z; the ball placed on it at rest.
    engine::Quat tilt = engine::Quat::Euler(s.degrees, 0, 0);
    engine::BoxCollider* slope = MakeBox("Slope", {0, 0, 0}, {4, 1, 20}, tilt);
    Vec3 up = tilt * Vec3::Up();
    engine::Rigidbody* ball = MakeBall(up * (0.5f + kBallRadius));
    Steps(50);
    EXPECT_TRUE(ball->isRolling());
    if (s.rolls) {
      float a = 9.81f * (std::sin(s.degrees * engine::kDeg2Rad) -
                         0.3f * std::cos(s.degrees * engine::kDeg2Rad));
      EXPECT_NEAR(ball->velocity.Magnitude(), a * 50 * kStep, 0.05);
      EXPECT_GT(ball->velocity.z, 0);
    } else {
      EXPECT_EQ(ball->velocity, Vec3{});
    }
    slope->node()->Destroy();
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(ContactTest, ARestingBallLaunchedIntoTheGroundBouncesOffIt) {
  MakeGround();
  engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0});
  Steps(3);
  ASSERT_TRUE(ball->isRolling());
  ball->velocity = {0, -4, 5};  // a throw aimed down from where it lay
  Steps(1);
  EXPECT_FALSE(ball->isRolling());
  EXPECT_GT(ball->velocity.y, 1.5f);
}

TEST_F(ContactTest, RollingBallHitsTheStumps) {
  MakeGround();
  engine::Node* stump = engine.CreateNode("Wicket");
  stump->localPosition = {0, 0.36f, 3};
  auto* cap = stump->AddComponent<engine::CapsuleCollider>();
  cap->radius = 0.019f;
  cap->height = 0.72f;
  Listener* w = Listen(stump, "wicket");
  engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0}, {0, 0, 6});
  Steps(40);
  ASSERT_EQ(w->collisionEnters.size(), 1u);
  EXPECT_LT(ball->velocity.z, 0);
  EXPECT_LT(ball->node()->position().z, 3);
}

TEST_F(ContactTest, TouchEndsOnceWhenTheColliderGoesAway) {
  enum class Away { kDisabled, kNodeSwitchedOff, kDestroyed };
  for (Away how : {Away::kDisabled, Away::kNodeSwitchedOff, Away::kDestroyed}) {
    SCOPED_TRACE(static_cast<int>(how));
    journal.clear();
    engine::BoxCollider* ground = MakeGround();
    engine::BoxCollider* table = MakeBox("Table", {0, 0.5f, 0}, {1, 1, 1});
    Listen(table->node(), "table");
    engine::Rigidbody* ball = MakeBall({0, 1 + kBallRadius, 0});
    Listener* b = Listen(ball->node(), "ball");
    Steps(3);
    ASSERT_THAT(journal, ElementsAre("table.CollisionEnter Ball", "ball.CollisionEnter Table"));
    journal.clear();
    switch (how) {
      case Away::kDisabled:
        table->enabled = false;
        break;
      case Away::kNodeSwitchedOff:
        table->node()->SetActive(false);
        break;
      case Away::kDestroyed:
        table->node()->Destroy();
        break;
    }
    Steps(60);
    auto named = [](const std::vector<std::string>& names, const char* name) {
      return std::count(names.begin(), names.end(), name);
    };
    // A disabled collider's node still listens; a switched-off or destroyed one does not.
    EXPECT_EQ(named(journal, "table.CollisionExit Ball"), how == Away::kDisabled ? 1 : 0);
    EXPECT_EQ(named(b->collisionExitNames, "Table"), 1);
    EXPECT_EQ(named(b->collisionEnterNames, "Table"), 1);
    ASSERT_FALSE(b->collisionEnterNames.empty());
    EXPECT_EQ(b->collisionEnterNames.back(), "Ground");  // then it fell
    if (how != Away::kDestroyed) table->node()->Destroy();
    ground->node()->Destroy();
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(ContactTest, AColliderMovedOntoARestingBallPushesItOut) {
  MakeGround();
  engine::Rigidbody* ball = MakeBall({0, kBallRadius, 0});
  Steps(2);
  engine::BoxCollider* bat = MakeBox("Bat", {-0.6f, 0.5f, 0}, {1, 1, 1});
  Listener* heard = Listen(bat->node(), "bat");
  Steps(1);
  EXPECT_TRUE(heard->collisionEnters.empty());
  bat->node()->localPosition.x = -0.49f;  // its face now 1 cm past the ball's centre
  Steps(1);
  EXPECT_EQ(heard->collisionEnters.size(), 1u);
  EXPECT_GE(ball->node()->position().x, 0.01f + kBallRadius - 1e-4f);
  EXPECT_TRUE(ball->node()->position().IsFinite());
}

}  // namespace
}  // namespace physics_test
