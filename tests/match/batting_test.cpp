// Batting in the real scene: the timing needle and the computer's moment, the hints that stop
// the game until acknowledged, the batting window and the aiming mark's drag.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

class BattingTest : public MatchFixture {
 protected:
  float needle() const { return gm()->needleSwipeTimer->anchoredPosition().y; }
  bool Released(float seconds = 15) {
    return StepUntil([&] { return gm() && gm()->releaseTime() > 0; }, seconds);
  }
  // Stands the player's batsman on the line of the ball once it has pitched (the drag a player
  // makes by eye), so the hit zones meet the ball.
  void KeepOnLine() {
    auto b = gm()->ball->node()->position();
    auto v = gm()->ballRigid->velocity;
    if (gm()->isBatsManHit || v.z > -1 || b.z < 1 || b.z > 8) return;
    engine::Node* mark = gm()->batsManMovable->node();
    engine::Vec3 p = mark->position();
    p.x = b.x + v.x * (b.z - p.z) / -v.z + 1.1f;
    mark->SetPosition(p);
  }
};

TEST_F(BattingTest, TheNeedleFollowsTheBallAndTheComputerPlaysAt320) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.7f));
  ASSERT_TRUE(Released());
  EXPECT_TRUE(gm()->stopSwipeTimingNeedle);
  ASSERT_TRUE(StepUntil([&] { return !gm()->stopSwipeTimingNeedle; }, 1));
  const float opened = engine_->time() - gm()->releaseTime();
  EXPECT_NEAR(opened, 0.35f, 0.03f);
  Step();  // the needle's first reading
  bool sawBelow = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const float L = engine::Vec3::Distance(gm()->bowlerSideStump->position(),
                                               gm()->batsmanSideStump->position());
        const float d = engine::Vec3::Distance(gm()->ballPos, gm()->batsmanSideStump->position());
        EXPECT_NEAR(needle(), GameManager::NeedleFor(d, L), 1e-3f);
        if (needle() < 320) {
          sawBelow = true;
          EXPECT_FALSE(gm()->isBatsManAITry);
        }
        return needle() >= 320;
      },
      3));
  EXPECT_TRUE(sawBelow);
  EXPECT_TRUE(gm()->isBatsManAITry) << "the computer chose its shot in that frame";
  EXPECT_FALSE(gm()->batsmanController->currentShot.empty());
}

TEST_F(BattingTest, HintsStopTheGameUntilAcknowledged) {
  SetUpStore(/*playerBats=*/true, 1, 2, /*helpsSeen=*/false);
  LoadGame();
  Step();
  // The run-up: the move-the-batsman hint, with the game standing still.
  ASSERT_TRUE(StepUntil([&] { return gm()->moveBatsmanHand->activeSelf(); }, 15));
  EXPECT_EQ(engine_->timeScale(), 0);
  const double frozen = engine_->time();
  Step(30);
  EXPECT_EQ(engine_->time(), frozen);
  input_.Tap(engine::ScreenCenterOf(*gm()->moveBatsmanHand->Find("OK")));
  Step(2);
  EXPECT_EQ(engine_->timeScale(), 1);
  EXPECT_TRUE(GameData::IsBatsManMoveHelpShown());
  EXPECT_FALSE(gm()->moveBatsmanHand->activeSelf());
  // At the computer's moment the swipe hint waits for a swipe, which plays its shot.
  ASSERT_TRUE(StepUntil([&] { return gm()->swipeToHitPage->activeSelf(); }, 10));
  EXPECT_EQ(engine_->timeScale(), 0);
  Swipe({640, 300}, {640, 500});
  EXPECT_EQ(engine_->timeScale(), 1);
  EXPECT_TRUE(GameData::IsSwipeHelpShown());
  EXPECT_FALSE(gm()->swipeToHitPage->activeSelf());
  EXPECT_EQ(gm()->batsmanController->currentShot, "UpperCut");
}

// The window: a swipe released while the needle stands between about 330 and 410 hits a ball on
// the batsman's line; well before or after it misses.
TEST_F(BattingTest, ASwipeInTheWindowHitsAndOneWellOutsideMisses) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  struct Case {
    float needle;  // 0: late, 0.55 s after the needle passed 385
    bool hits;
  };
  const Case cases[] = {{395, true}, {150, false}, {340, true},
                        {0, false},  {370, true},  {405, true}};
  for (const Case& c : cases) {
    bool played = false;
    // A ball that takes the stumps first, or dies before it reaches the batsman, is bowled again.
    for (int attempt = 0; attempt < 6 && !played; ++attempt) {
      ASSERT_TRUE(StepUntil([&] { return gm() && gm()->releaseTime() > 0; }, 30));
      const int ended = gm()->deliveriesEnded;
      const int loads = scenesLoaded();
      bool swiped = false, hit = false;
      int readings = 0;  // the needle reads this ball from the frame after the window opens
      double late = -1;
      float maxNeedle = 0;
      StepUntil(
          [&] {
            if (!gm() || scenesLoaded() != loads) return true;
            KeepOnLine();
            if (readings > 0 && needle() >= 385 && late < 0) late = engine_->time();
            const bool now =
                c.needle > 0 ? needle() >= c.needle - 8 : late > 0 && engine_->time() > late + 0.55;
            if (!swiped && !gm()->stopSwipeTimingNeedle && readings++ > 0 && now) {
              swiped = true;
              input_.Press({640, 300});
              input_.Release({640, 500});
            }
            hit |= gm()->isBatsManHit;
            if (!gm()->stopSwipeTimingNeedle) maxNeedle = std::max(maxNeedle, needle());
            return gm()->deliveriesEnded > ended;
          },
          40);
      const bool bowled = scenesLoaded() != loads && !hit;
      ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
      if (bowled || !swiped) continue;
      played = true;
      EXPECT_EQ(hit, c.hits) << "swipe at needle " << c.needle << " (highest " << maxNeedle << ")";
    }
    EXPECT_TRUE(played) << c.needle;
  }
}

TEST_F(BattingTest, TheAimingMarkMovesOnlyDuringTheRunUpAndStaysInItsBounds) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  engine::Node* aim = gm()->ballingTarget->node();
  const engine::Vec3 start = aim->position();
  // Before the bar is stopped a drag does nothing (and its release stops the bar).
  input_.Press({600, 300});
  input_.MoveTo({700, 400});
  Step(2);
  EXPECT_EQ(aim->position(), start);
  input_.Release({700, 400});
  Step();
  ASSERT_TRUE(gm()->startThrow);
  // Right and far up: +x by 0.01 a pixel, z held at the far bound.
  input_.Press({600, 300});
  input_.MoveTo({650, 1300});
  Step(2);
  EXPECT_NEAR(aim->position().x, start.x + 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(aim->position().z, gm()->ballingTarget->boundaryZ.y);
  input_.Release({650, 1300});
  Step();
  ASSERT_TRUE(Released());
  const engine::Vec3 atRelease = aim->position();
  input_.Press({600, 300});
  input_.MoveTo({100, 100});
  Step(2);
  EXPECT_EQ(aim->position(), atRelease) << "no drag after the release";
}

}  // namespace
}  // namespace match_test
