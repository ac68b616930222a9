// Faults a player met in the match, and what the game does now: a fielder or the keeper within a
// unit of the ball used to stand still, a ball left where nobody noticed it never came back, a
// flight fell short of its target; the bowler's overs read a ball short after a no ball, a
// wicket could be paused and restarted away, a restart counted a ball nobody bowled, and a tap
// on a button stopped the force bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

class MendedFaultsTest : public MatchFixture {
 protected:
  // The computer has bowled; the player lets the ball go by and the shot is made by hand below.
  void AfterRelease() {
    SetUpStore(/*playerBats=*/true);
    LoadGame();
    Step();
    ASSERT_TRUE(StepUntilReleased());
    Step(2);
  }
  void RestBallAt(engine::Vec3 p) {
    gm()->ball->node()->SetPosition({p.x, Projectile::kRadius, p.z});
    gm()->ballRigid->isKinematic = false;
    gm()->ballRigid->velocity = engine::Vec3::Zero();
  }
  bool DeliveryEnds(float seconds) {
    const int ended = gm()->deliveriesEnded;
    return StepUntil([&] { return gm()->deliveriesEnded > ended; }, seconds);
  }
};

// A chaser (a fielder after a shot, the keeper after a ball the batsman missed) who starts a
// frame within a unit of the ball picks it up there, and the delivery ends with the throw back.
TEST_F(MendedFaultsTest, AChaserWhoStartsAFrameWithinAUnitOfTheBallPicksItUp) {
  for (const bool keeper : {false, true}) {
    SCOPED_TRACE(keeper ? "keeper" : "fielder");
    TearDown();
    SetUp();
    AfterRelease();
    FielderController* f = gm()->filders[0];
    KeeperController* k = gm()->keeperController;
    if (keeper) {
      k->moveToDestination = false;
      RestBallAt(k->node()->position() + engine::Vec3{0, 0, -0.6f});
      k->targetBall = gm()->ball->node();
    } else {
      gm()->isBatsManHit = true;
      f->moveToDestination = false;
      RestBallAt(f->node()->position() + engine::Vec3{0.5f, 0, 0});
      f->targetBall = gm()->ball->node();
    }
    Step();
    EXPECT_TRUE(GameManager::isPickUp);
    if (keeper) {
      EXPECT_TRUE(k->isPickedBall);
      EXPECT_EQ(k->targetBall.get(), nullptr);
    } else {
      EXPECT_TRUE(gm()->isScoreTrigger) << "the pick-up booked the delivery";
      EXPECT_EQ(f->targetBall.get(), nullptr);
    }
    EXPECT_TRUE(DeliveryEnds(10)) << "picked, thrown, caught by the bowler";
  }
}

// The keeper takes an edge in his gloves and throws it back; the throw flies past a fielder who
// was running in to catch the shot. Only a ball nobody has claimed yet is caught.
TEST_F(MendedFaultsTest, AThrowBackToTheBowlerIsNotCaught) {
  for (const bool claimed : {true, false}) {
    SCOPED_TRACE(claimed ? "keeper's throw" : "the shot itself");
    TearDown();
    SetUp();
    AfterRelease();
    gm()->isBatsManHit = true;
    GameManager::isPickUp = claimed;
    FielderController* f = gm()->filders[0];
    f->moveToDestination = false;
    const engine::Vec3 at = f->node()->position() + engine::Vec3{2, 1.5f, 0};
    f->TryCatching(at);
    gm()->ball->node()->SetPosition(at);
    gm()->ballRigid->isKinematic = true;  // held still in the air for the frame
    Step();
    EXPECT_EQ(GameManager::IsCatching, !claimed);
    EXPECT_EQ(gm()->isWicket, !claimed);
    EXPECT_EQ(f->isInCatchingState, !claimed);
  }
}

TEST_F(MendedFaultsTest, ALaunchAtATargetAboveItsLineStillFliesToIt) {
  AfterRelease();
  Projectile* ball = gm()->ball;
  engine::Node* target = gm()->bowlerController->catchPoint;
  const engine::Vec3 below = target->position() + engine::Vec3{0.8f, -1.2f, 0.8f};
  ball->ThrowBallTo(below, target);
  const engine::Vec3 v = gm()->ballRigid->velocity;
  ASSERT_TRUE(v.IsFinite());
  EXPECT_GT(v.y, 0) << "a steeper flight, not a drop";
  for (int i = 0; i < 120; ++i) {
    Step();
    ASSERT_TRUE(ball->node()->position().IsFinite());
  }
}

TEST_F(MendedFaultsTest, ABallLeftWhereNobodyNoticedItIsFetchedAndTheDeliveryEnds) {
  AfterRelease();
  gm()->isBatsManHit = true;
  RestBallAt({-8, 0, -35});  // between mid-off and long-off, outside both of their domes
  EXPECT_TRUE(DeliveryEnds(15));
  EXPECT_EQ(GameData::GetTotalScore(), 1) << "fielded about 36 from the centre: one run";
}

// A shot into a gap, running on toward the rope past everybody's notice: the nearest fielder goes
// for it while it still runs, not once it has come to rest.
TEST_F(MendedFaultsTest, AShotRunningOnInAGapIsFetchedBeforeItStops) {
  AfterRelease();
  gm()->isBatsManHit = true;
  gm()->onBounceFirst = true;
  RestBallAt({0, 0, -40});  // straight down the ground, behind mid-off and mid-on
  gm()->ballRigid->velocity = {0, 0, -6};  // running on away from both
  engine::Node* ball = gm()->ball->node();
  float speedWhenFetched = -1;
  EXPECT_TRUE(StepUntil(
      [&] {
        for (FielderController* f : gm()->filders)
          if (f->targetBall.get() == ball) speedWhenFetched = gm()->ballRigid->velocity.Magnitude();
        return speedWhenFetched >= 0;
      },
      timings::kLooseBallFetch + 0.5f));
  EXPECT_GT(speedWhenFetched, 0.3f) << "still running";
  EXPECT_TRUE(DeliveryEnds(15));
}

// A no ball the batsman missed breaks the wicket (not out) and runs on to a fielder: its cell
// keeps "NB" rather than the "0" of a fielded ball.
TEST_F(MendedFaultsTest, AMissedNoBallThatBrokeTheWicketAndWasFieldedStillReadsNB) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.95f));
  ASSERT_TRUE(StepUntilReleased());
  gm()->isBatsManAITry = true;  // the computer leaves the ball
  Step(3);
  gm()->OnWicketOut();  // the ball's contact with "Wicket"
  auto& cells = GameSave::instance->currentScoreData;
  EXPECT_EQ(cells[1].val, "NB");
  gm()->OnBallPickUpByFielder();
  EXPECT_EQ(cells[1].val, "NB");
  EXPECT_EQ(GameData::GetTotalWicket(), 0);
  EXPECT_TRUE(DeliveryEnds(15));
  EXPECT_EQ(cells[1].val, "NB");
}

TEST_F(MendedFaultsTest, AReturnThatDiesAtTheBowlersFeetIsGatheredByHim) {
  AfterRelease();
  gm()->isBatsManHit = true;
  gm()->OnBallPickUpByFielder();  // fielded and thrown: booked, and claimed
  GameManager::isPickUp = true;
  gm()->bowlerController->action.clear();  // the catch it should have started is gone
  RestBallAt(gm()->bowlerController->node()->position() + engine::Vec3{1.5f, 0, -1});
  EXPECT_TRUE(DeliveryEnds(6));
}

// The player bowls an over with no balls on its first and its sixth ball. The bowler's figure
// and the team's overs count the same balls in every frame, the balls bowled again included.
TEST_F(MendedFaultsTest, TheBowlersOversKeepStepWithTheTeamsThroughNoBalls) {
  SquadStub::carryOn = true;  // a wicket brings in the next batsman and the over goes on
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  Dice dice{5};
  auto teamOvers = [&] {
    const std::string& t = gm()->totalBallsTxt->text;  // "(o.r )"
    return t.size() > 3 ? t.substr(1, t.size() - 3) : t;
  };
  std::string first;  // the first frame in which the two disagree
  const bool overEnded = PlayUntil(
      Plan{}, [&] { return GameData::GetCurrentBall() > 6; }, 12,
      [&](Plan& p, int n) { RandomDelivery(p, dice, /*noBall=*/n == 0 || n == 6); },
      [&] {
        if (first.empty() && gm()->bowlerBalls->text != teamOvers())
          first = gm()->bowlerBalls->text + " against " + teamOvers();
      });
  ASSERT_TRUE(overEnded);
  EXPECT_TRUE(StepUntil(
      [] { return !SquadStub::actions.empty() && SquadStub::actions.back() == "Over"; }, 2));
  EXPECT_EQ(GameData::GetNoBallsOf(bowler_, GameData::GetOtherInningCountry()), 2);
  EXPECT_EQ(first, "");
}

// The player leaves the computer's balls until one is bowled, and at once taps where the pause
// button was and then where RESTART would be. The wicket stands with its batsman out: the scene
// is left for the squad scene, never loaded again with the same batsman still in.
TEST_F(MendedFaultsTest, NoPauseFromAWicketUntilTheBatsmanIsRecordedOut) {
  struct Case {
    int before;
    const char* action;
  };
  for (const Case c : {Case{0, "Out"}, Case{9, "InningComplete"}}) {
    SCOPED_TRACE(c.action);
    TearDown();
    SetUp();
    SquadStub::carryOn = true;  // overs without a wicket go on
    SetUpStore(/*playerBats=*/true, 2, 20);
    GameData::SetTotalWicket(c.before);
    LoadGame();
    Step();
    std::string striker;
    bool tapped = false;
    // Each ball is built to come on at the stumps once it pitches; a no ball does not bowl him.
    const auto atTheStumps = BallAtTheStumps();
    const bool bowled = PlayUntil(
        Plan::LeaveEveryBall(), [&] { return tapped; }, 6, {},
        [&] {
          atTheStumps();
          if (tapped || GameData::GetTotalWicket() == c.before) return;
          tapped = true;
          striker = GameData::GetFirstStricker();
          EXPECT_FALSE(gm()->pauseBtn->activeInHierarchy());
          input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
          input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find("Restart")));
        });
    ASSERT_TRUE(bowled);
    EXPECT_EQ(activeScene(), "GameStart") << "the wicket's load was left, not restarted";
    EXPECT_EQ(GameData::GetTotalWicket(), c.before + 1);
    Step();
    EXPECT_EQ(SquadStub::actions.back(), c.action);
    ASSERT_FALSE(GameSave::instance->outPlayer.empty());
    EXPECT_EQ(GameSave::instance->outPlayer.back().playerName, striker);
  }
}

// RESTART on the pause page replays the stretch from where it stood: a delivery that had not
// left the bowler's hand is prepared again and counted once; one that had is bowled.
TEST_F(MendedFaultsTest, RestartCountsOnlyTheBallsThatWereBowled) {
  struct Case {
    const char* name;
    bool playerBats;
    std::function<void()> reach;  // plays up to the moment of the restart
    int ballsAfter;               // the ball number the new load prepares, over the old one
  };
  const Case cases[] = {
      {"before the computer's release", true, [&] { StepSeconds(1); }, 0},
      {"the ball bowled again after a no ball", false,
       [&] {
         ASSERT_TRUE(StopBarAt(0.95f));
         const int ended = gm()->deliveriesEnded;
         ASSERT_TRUE(StepUntil([&] { return gm()->deliveriesEnded > ended; }, 30));
         StepSeconds(2.1f);  // the no-ball signal, then the preparation
       },
       0},
      {"after the release", true, [&] { ASSERT_TRUE(StepUntilReleased()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetUpStore(c.playerBats);
    LoadGame();
    Step();
    c.reach();
    const std::string fielding = GameData::GetOtherInningCountry();
    const int ball = GameData::GetCurrentBall(), total = GameData::GetTotalBall();
    const int balls = GameData::GetBallsOf(bowler_, fielding);
    const int noBalls = GameData::GetNoBallsOf(bowler_, fielding);
    input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
    Step(2);
    const int loads = scenesLoaded();
    input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find("Restart")));
    Step(3);
    ASSERT_EQ(scenesLoaded(), loads + 1);
    EXPECT_EQ(GameData::GetCurrentBall(), ball + c.ballsAfter);
    EXPECT_EQ(GameData::GetTotalBall(), total + c.ballsAfter);
    EXPECT_EQ(GameData::GetBallsOf(bowler_, fielding), balls + c.ballsAfter);
    EXPECT_EQ(GameData::GetNoBallsOf(bowler_, fielding), noBalls);
  }
}

// The player bowls. Taps on the buttons of the screen while the bar runs (pause, then RESUME;
// the OK of the tap hint) are the buttons' own: the bar runs on until a tap clear of them.
TEST_F(MendedFaultsTest, ATapOnAButtonDoesNotStopTheForceBar) {
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause and RESUME" : "the tap hint's OK");
    TearDown();
    SetUp();
    SetUpStore(/*playerBats=*/false, 1, 2, /*helpsSeen=*/pause);
    LoadGame();
    ASSERT_TRUE(StepUntil([&] { return gm() && gm()->startForceBar; }, 5));
    auto tap = [&](engine::Node* n) {
      input_.Tap(engine::ScreenCenterOf(*n));
      Step(2);
    };
    if (pause) {
      tap(gm()->pauseBtn);
      ASSERT_TRUE(gm()->pausePage->activeSelf());
      tap(gm()->pausePage->Find("Resume"));
      ASSERT_FALSE(gm()->pausePage->activeSelf());
    } else {
      ASSERT_TRUE(gm()->tapToStopHand->activeSelf());
      tap(gm()->tapToStopHand->Find("OK"));
      ASSERT_FALSE(gm()->tapToStopHand->activeSelf());
    }
    EXPECT_TRUE(gm()->startForceBar) << "the bar still waits for the player's stop";
    StepSeconds(3);
    EXPECT_LT(gm()->releaseTime(), 0) << "no ball was bowled";
    Release();
    EXPECT_FALSE(gm()->startForceBar) << "a tap clear of the buttons stops it";
  }
}

// Every flight is the game's own launch in the world frame: the delivery from the bowler's hand
// onto the aiming mark, and throws level, downward, up to a target above the launch line (a
// steeper flight) and long. Each passes through its target within a few centimetres.
TEST_F(MendedFaultsTest, TheGamesLaunchComesDownOnItsTarget) {
  // The least distance from `point` to the ball's path, frame by frame, over `seconds`.
  auto closestApproach = [&](engine::Vec3 point, float seconds) {
    Projectile* ball = gm()->ball;
    float best = engine::Vec3::Distance(ball->node()->position(), point);
    engine::Vec3 prev = ball->node()->position();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      const engine::Vec3 q = ball->node()->position(), d = q - prev;
      const float len2 = d.SqrMagnitude();
      const float k =
          len2 > 0 ? std::clamp(engine::Vec3::Dot(point - prev, d) / len2, 0.0f, 1.0f) : 0;
      best = std::min(best, engine::Vec3::Distance(prev + d * k, point));
      prev = q;
    }
    return best;
  };
  AfterRelease();
  const float offset = gm()->ball->PlatformOffset();
  const engine::Vec3 mark = gm()->ballingTarget->node()->position() + engine::Vec3{0, offset, 0};
  // The delivery pitches on the mark to within the ball's width: the pitch stops the ball in
  // the frame it reaches it, up to a radius short of the flight's own end (seeds 1 to 40 give
  // 0 to 5.9 cm).
  EXPECT_LT(closestApproach(mark, 2), 2 * Projectile::kRadius) << "the delivery";

  struct Case {
    engine::Vec3 from, to;
    float gravity = -9.81f;  // the physics world's
  };
  // High above the outfield, clear of every collider and volume.
  const Case cases[] = {{{30, 10, 0}, {30, 10, 12}},
                        {{30, 12, 0}, {28, 10, 14}},
                        {{30, 10, 0}, {30, 16, 4}},
                        {{-30, 15, -10}, {0, 10, 25}},
                        {{30, 12, 0}, {28, 10, 14}, -4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << " " << c.to.y << " " << c.to.z << " g "
                                    << c.gravity);
    // A fresh load: the ball rests, and the bowler is seconds from his next release.
    TearDown();
    SetUp();
    SetUpStore(/*playerBats=*/true);
    LoadGame();
    Step();
    engine_->GetSystem<engine::PhysicsWorld>().gravity.y = c.gravity;
    engine::Node* target = engine_->CreateNode("Target");
    target->SetPosition(c.to);
    gm()->ball->ThrowBallTo(c.from, target);
    EXPECT_LT(closestApproach(c.to + engine::Vec3{0, offset, 0}, 3), 0.05f);
  }
}

}  // namespace
}  // namespace match_test
