// The ball is swept: at 60 m/s (1.2 m a step) it never passes a 0.1 m board or a stump, whatever
// the phase of the steps, the angle or the board's turn, and it does not touch what it misses.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Quat;

class SweepTest : public PhysicsTest {
 protected:
  void SetUp() override { world().gravity = {}; }  // straight lines, so the geometry is plain
};

struct FastShot {
  const char* name;
  Vec3 from;
  Vec3 velocity;
  Quat boardTurn;
};

TEST_F(SweepTest, FastBallNeverPassesAThinBoard) {
  const FastShot shots[] = {
      {"head on", {0, 0, 0}, {0, 0, 60}, {}},
      // Starting points that put a step's end just before, inside and just past the board.
      {"phase 0.3", {0, 0, 0.3f}, {0, 0, 60}, {}},
      {"phase 0.55", {0, 0, 0.55f}, {0, 0, 60}, {}},
      {"phase 0.77", {0, 0, 0.77f}, {0, 0, 60}, {}},
      {"phase 1.19", {0, 0, 1.19f}, {0, 0, 60}, {}},
      {"oblique", {-2, 0.3f, 0}, {24, -3, 55}, {}},
      {"board turned 40 degrees", {0, 0, 0}, {0, 0, 60}, Quat::Euler(0, 40, 0)},
      {"board tilted back", {0, -0.5f, 0}, {0, 6, 59.7f}, Quat::Euler(35, 0, 10)},
      {"near the top edge", {0, 0.5f + kBallRadius * 0.5f, 0}, {0, 0, 60}, {}},
      {"at the corner", {0.5f + kBallRadius * 0.3f, 0.5f + kBallRadius * 0.3f, 0}, {0, 0, 60}, {}},
  };
  for (const FastShot& s : shots) {
    SCOPED_TRACE(s.name);
    engine::BoxCollider* board = MakeBox("Board", {0, 0, 5}, {1, 1, 0.1f}, s.boardTurn);
    Listener* heard = Listen(board->node(), "board");
    engine::Rigidbody* ball = MakeBall(s.from, s.velocity);
    Vec3 normal = board->node()->forward();  // the board's face toward the far side
    auto side = [&] { return Vec3::Dot(ball->node()->position() - Vec3{0, 0, 5}, normal); };
    for (int i = 0; i < 20; ++i) {
      Steps(1);
      ASSERT_LT(side(), 0) << "through the board after step " << i + 1;
    }
    EXPECT_EQ(heard->collisionEnters.size(), 1u);
    EXPECT_LT(Vec3::Dot(ball->velocity, normal), 0) << "bounced back";
    board->node()->Destroy();
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(SweepTest, FastBallHitsAStumpAndMissesBesideIt) {
  struct Pass {
    float x;
    bool hits;
    bool turnsBack;  // a glancing touch deflects the ball but lets it go on
  };
  // A stump of radius 0.019 m standing at z = 5: touching needs |x| <= 0.019 + 0.036.
  const Pass passes[] = {{0, true, true},
                         {0.05f, true, false},
                         {-0.054f, true, false},
                         {0.057f, false, false},
                         {-0.2f, false, false}};
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.x);
    engine::Node* stump = engine.CreateNode("Wicket");
    stump->localPosition = {0, 0, 5};
    auto* cap = stump->AddComponent<engine::CapsuleCollider>();
    cap->radius = 0.019f;
    cap->height = 0.71f;
    Listener* heard = Listen(stump, "stump");
    engine::Rigidbody* ball = MakeBall({p.x, 0, 0}, {0, 0, 60});
    Steps(15);
    EXPECT_EQ(heard->collisionEnters.size(), p.hits ? 1u : 0u);
    EXPECT_EQ(ball->node()->position().z < 5, p.turnsBack);
    if (p.hits && !p.turnsBack) {
      EXPECT_NE(ball->velocity.x, 0);
    }
    if (!p.hits) {
      EXPECT_EQ(ball->velocity, (Vec3{0, 0, 60}));
    }
    stump->Destroy();
    ball->node()->Destroy();
    Steps(1);
  }
}

TEST_F(SweepTest, BallGlancesOffARoundedEdge) {
  // Aimed to touch only the rounded top edge of a board: it goes on, deflected upward.
  MakeBox("Board", {0, 0, 5}, {1, 1, 0.1f});
  engine::Rigidbody* ball = MakeBall({0, 0.5f + kBallRadius * 0.8f, 0}, {0, 0, 60});
  Steps(10);
  EXPECT_GT(ball->velocity.y, 0);
  EXPECT_GT(ball->velocity.z, 0);
  EXPECT_GT(ball->node()->position().z, 5);
}

}  // namespace
}  // namespace physics_test
