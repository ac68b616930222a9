// Batting in the real scene: the timing needle and the computer's moment, the hints that stop
// the game until acknowledged, the batting window and the aiming mark's drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "content/clips/match_clips.h"
#include "content/scenes/game/field_geometry.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

class BattingTest : public MatchFixture {
 protected:
  float needle() const { return gm()->needleSwipeTimer->anchoredPosition().y; }
};

TEST_F(BattingTest, TheNeedleFollowsTheBallAndTheComputerPlaysAt320) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.7f));
  ASSERT_TRUE(StepUntilReleased());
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
        EXPECT_NEAR(needle(), match_rules::NeedleFor(d, L), 1e-3f);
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

// Each delivery's needle starts at the bottom, not where the last ball left it, and stays there
// until its window opens.
TEST_F(BattingTest, TheNeedleStartsEveryDeliveryAtTheBottom) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  for (int n = 0; n < 3; ++n) {
    float top = 0;
    ASSERT_TRUE(PlayDelivery(Plan::LeaveEveryBall(), [&] { top = std::max(top, needle()); }));
    ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
    EXPECT_GT(top, 300) << "the last ball's needle climbed";
    EXPECT_EQ(needle(), 0) << "delivery " << n;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (gm()->stopSwipeTimingNeedle) {
            EXPECT_EQ(needle(), 0);
          }
          return !gm()->stopSwipeTimingNeedle;
        },
        20));
  }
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

// The window: an upper cut released while the needle stands at about 300, a little before the
// computer's moment, hits a ball on the batsman's line; well before or after it misses. The ball
// is built: straight down the middle of his zones at the pace that puts it in their middle at
// the upper cut's contact when swiped at needle 305, so no draw of the game's (the computer's
// mark, the length, the pace) moves it out of the window.
TEST_F(BattingTest, ASwipeInTheWindowHitsAndOneWellOutsideMisses) {
  namespace f = content::field;
  // Where the ball stands at needle 305 and where the middle of his zones is, in front of his
  // stumps: the needle climbs its height as the ball comes the stumps' length.
  const float stumps = f::kBatsmanStumpZ - f::kBowlerStumpZ;
  const float top = match_rules::NeedleFor(0, stumps);
  const float at305 = stumps * (1 - 305 / top);
  const float zonesMiddle =
      (f::kBatsmanStumpZ - f::kBatsmanStanceZ) + (f::kZoneNearPlayerBats[1] + f::kZoneFar) / 2;
  float contact = 0;
  for (size_t i = 0; i < std::size(content::clips::kShots); ++i)
    if (std::string(content::clips::kShots[i]) == "UpperCut")
      contact = content::clips::kShotWindows[i].contact;
  ASSERT_GT(contact, 0);
  const float pace = (at305 - zonesMiddle) / contact;
  struct Case {
    float needle, delay;  // the swipe: at the needle, and seconds later
    bool hits;
  };
  const Case cases[] = {{300, 0, true},      {150, 0, false}, {310, 0, true},
                        {300, 0.55f, false}, {305, 0, true},  {420, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "swipe at needle " << c.needle << " +" << c.delay
                                      << " against a ball at " << pace);
    // A fresh match for each case, so that the balls it misses (they go on to the stumps) do
    // not end the innings.
    TearDown();
    SetUp();
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/true, 2, 20);
    LoadGame();
    Step();
    // The shot's hit zone is open for one frame before its contact, and the physics steps 50
    // times a second against 60 frames: in one frame of six it does not step. A ball standing
    // in the zone then is hit all the same, whatever the phase of the two clocks, which varies
    // from one delivery to the next: every delivery is judged.
    int judged = 0;
    for (; judged < 6; ++judged) {
      ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
      Plan plan;
      plan.followAim = false;
      plan.swipeNeedle = c.needle;
      plan.swipeDelay = c.delay;
      bool hit = false;
      const auto ball = StraightBallAtHisZones(pace);
      ASSERT_TRUE(PlayDelivery(plan, [&] {
        ball();
        hit |= gm()->isBatsManHit;
      }));
      EXPECT_EQ(hit, c.hits) << "delivery " << judged;
    }
  }
}

// Screen directions (y up) and the shot each swipe plays, one delivery each.
TEST_F(BattingTest, EachSwipeDirectionPlaysItsShot) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  Step();
  struct Case {
    engine::Vec2 swipe;
    const char* shot;
  };
  const Case cases[] = {{{1, 0}, "Pull"},     {{-0.7f, -0.7f}, "LateCut"},   {{0, -1}, "Sweep"},
                        {{0, 1}, "UpperCut"}, {{-0.7f, 0.7f}, "SquererCut"}, {{-1, 0}, "Hook"}};
  for (const Case& c : cases) {
    bool swiped = false;
    // A ball that is over before the needle comes up (bowled, say) is bowled again.
    for (int attempt = 0; attempt < 5 && !swiped; ++attempt) {
      ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
      Plan plan;
      plan.swipe = c.swipe;
      std::string shot;
      ASSERT_TRUE(PlayDelivery(plan, [&] {
        GameManager* g = gm();
        swiped |= !g->stopSwipeTimingNeedle &&
                  g->needleSwipeTimer->anchoredPosition().y >= plan.swipeNeedle;
        if (swiped) shot = g->batsmanController->currentShot;
      }));
      if (swiped) { EXPECT_EQ(shot, c.shot) << c.swipe.x << "," << c.swipe.y; }
    }
    EXPECT_TRUE(swiped) << c.shot;
  }
}

// The computer's stop is a no ball exactly when the bar stands at the no-ball level or above at
// the stop, and a stop its draw forced that comes at that level is one. Enough deliveries that
// forced stops below the line and unforced ones above it both come up.
TEST_F(BattingTest, TheComputersNoBallsAreTheStopsAtTheNoBallLevel) {
  engine::ScopedLogCapture log;
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, /*difficulty=*/1, 50);
  LoadGame();
  Step();
  const Plan leave = Plan::LeaveEveryBall();
  int forcedNoBalls = 0;
  for (int n = 0; n < 120; ++n) {
    ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
    log.sink.Clear();
    bool noBall = false;
    float level = -1;  // the bar at the stop: it stands still from the stop on
    // Read once the ball is bowled: the flag of the last no ball stands until it is bowled again.
    ASSERT_TRUE(PlayDelivery(leave, [&] {
      if (level < 0 && gm()->startThrow) level = gm()->forceBar_Fill->fillAmount;
      noBall |= gm()->releaseTime() > 0 && gm()->wasNoBall;
    }));
    if (level < 0) continue;  // the seventh delivery of an over: the scene was left before it
    const bool forced = log.sink.Contains("Should Be A No Ball");
    EXPECT_EQ(noBall, match_rules::IsNoBallLevel(level)) << "delivery " << n << " at " << level;
    if (forced && match_rules::IsNoBallLevel(level)) {
      EXPECT_TRUE(noBall) << "delivery " << n;
      ++forcedNoBalls;
    }
  }
  EXPECT_GT(forcedNoBalls, 0) << "about one in eight at EASY";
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
  ASSERT_TRUE(StepUntilReleased());
  const engine::Vec3 atRelease = aim->position();
  input_.Press({600, 300});
  input_.MoveTo({100, 100});
  Step(2);
  EXPECT_EQ(aim->position(), atRelease) << "no drag after the release";
}

}  // namespace
}  // namespace match_test
