// A second round of faults a player met in the match, and what the game does now: a swipe hint
// that came up in the frame a shot closed the swipe window froze the match, the game could stand
// still with nothing on screen to end it, a catch could be paused and restarted away, and a catch
// whose throw never came was never given out.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/text.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

class RulesRoundTest : public MatchFixture {
 protected:
  // The player bats and has not seen the swipe hint yet (the other hints he has).
  void BatWithTheSwipeHintToCome() {
    SetUpStore(/*playerBats=*/true, 1, 2, /*helpsSeen=*/false);
    GameData::SetBatsManMoveHelpShownTo(1);
    GameData::SetBowlerHelpShownTo(1);
    LoadGame();
    Step();
  }

  // The player bowls anything until a fielder holds a catch off a legal ball; `atCatch` runs in
  // the frame of the catch. Returns whether one came.
  bool BowlUntilACatch(const std::function<void()>& atCatch) {
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/false, 3, 20);
    LoadGame();
    Step();
    Dice dice{11};
    bool caught = false;
    return PlayUntil(
        Plan{}, [&] { return caught; }, 300, [&](Plan& p, int) { RandomDelivery(p, dice); },
        [&] {
          if (caught || !gm() || !GameManager::IsCatching || gm()->wasNoBall) return;
          caught = true;
          striker_ = GameData::GetFirstStricker();
          wicketsBefore_ = GameData::GetTotalWicket();
          outBefore_ = GameSave::instance->outPlayer.size();
          actionsBefore_ = SquadStub::actions.size();
          atCatch();
        });
  }
  // The catch stood: the batsman on strike is out, once, and the squad scene was told.
  void ExpectTheCatchStood() {
    Step(2);  // the squad scene starts
    EXPECT_EQ(GameData::GetTotalWicket(), wicketsBefore_ + 1);
    ASSERT_GT(SquadStub::actions.size(), actionsBefore_);
    EXPECT_EQ(SquadStub::actions[actionsBefore_], "Out") << "the stretch left first for a batsman";
    ASSERT_EQ(GameSave::instance->outPlayer.size(), outBefore_ + 1);
    EXPECT_EQ(GameSave::instance->outPlayer.back().playerName, striker_);
  }
  int wicketsBefore_ = 0;
  size_t outBefore_ = 0, actionsBefore_ = 0;
};

// The player bowls; the moment a fielder holds the catch he taps where the pause button was and
// then where RESTART would be. The catch stands and the batsman walks off.
TEST_F(RulesRoundTest, NoPauseFromACatchUntilTheBatsmanIsRecordedOut) {
  ASSERT_TRUE(BowlUntilACatch([&] {
    EXPECT_FALSE(gm()->pauseBtn->activeInHierarchy());
    input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
    input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find("Restart")));
  }));
  ExpectTheCatchStood();
}

// A catch whose throw never comes (the fielder's figure stands still): the delivery's time limit
// still counts the wicket and the stretch ends.
TEST_F(RulesRoundTest, TheTimeLimitEndsACatchWhoseThrowNeverComes) {
  ASSERT_TRUE(BowlUntilACatch([&] {
    for (FielderController* f : gm()->filders)
      if (f->isInCatchingState && f->anim) f->anim->enabled = false;
  }));
  ExpectTheCatchStood();
}

// Pulls that come down on the pitch, the near end of the ground, bounce there: the catch volume
// closes at the touch and nobody catches the ball afterwards.
TEST_F(RulesRoundTest, AShotThatLandsOnThePitchHasBouncedThere) {
  for (const engine::Vec2 landing :
       {engine::Vec2{0, -1}, engine::Vec2{0.5f, -3}, engine::Vec2{1, -5}, engine::Vec2{0.3f, -7},
        engine::Vec2{0.8f, -9}}) {
    SCOPED_TRACE(testing::Message() << landing.x << ", " << landing.y);
    TearDown();
    SetUp();
    SetUpStore(/*playerBats=*/true);
    LoadGame();
    Step();
    ASSERT_TRUE(StepUntilReleased());
    Step(10);
    gm()->OnBatsManHitBall(landing);  // what the contact frame of a pull hands over
    Step();
    bool falling = false, caught = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          caught |= GameManager::IsCatching;
          const float vy = gm()->ballRigid->velocity.y;
          falling |= vy < -0.5f;
          return falling && vy >= 0;
        },
        10))
        << "the shot comes down";
    EXPECT_GT(gm()->ball->node()->position().z, -9.9f) << "on the pitch";
    EXPECT_TRUE(gm()->onBounceFirst);
    EXPECT_FALSE(gm()->ball->catchTrigger->activeSelf());
    const int ended = gm()->deliveriesEnded;
    ASSERT_TRUE(StepUntil(
        [&] {
          caught |= GameManager::IsCatching;
          return !gm() || gm()->deliveriesEnded > ended;
        },
        40));
    EXPECT_FALSE(caught);
  }
}

// The player bowls above the line and presses pause and RESTART: while the umpire signals the no
// ball, once the ball bowled again is prepared, or with the no ball still in the air. Whatever
// the store counts for that ball, the records (so the scorecard) and the over history count too.
TEST_F(RulesRoundTest, AfterARestartTheRecordsAndTheOverHistoryAgreeWithTheStore) {
  struct Case {
    const char* name;
    bool waitForTheEnd;  // the no ball has come back to the bowler
    float wait;          // seconds more before the pause
  };
  for (const Case c : {Case{"while the umpire signals", true, 1.0f},
                       Case{"the ball bowled again prepared", true, 2.1f},
                       Case{"the no ball in the air", false, 0.5f}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/false);
    MatchRecords::BeginMatch();
    LoadGame();
    Step();
    ASSERT_TRUE(StopBarAt(0.95f));
    if (c.waitForTheEnd) {
      const int ended = gm()->deliveriesEnded;
      ASSERT_TRUE(StepUntil([&] { return gm()->deliveriesEnded > ended; }, 30));
    } else {
      ASSERT_TRUE(StepUntilReleased());
    }
    StepSeconds(c.wait);
    input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
    Step(2);
    const int loads = scenesLoaded();
    input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find("Restart")));
    Step(3);
    ASSERT_EQ(scenesLoaded(), loads + 1);
    // Then a legal ball, played out to the preparation of the next one, whatever it brings: a
    // wicket ends the scene and the squad scene sends the next batsman in, whose load prepares
    // that ball.
    ASSERT_TRUE(StopBarAt(0.5f));
    const int ended = gm()->deliveriesEnded;
    ASSERT_TRUE(StepUntil(
        [&] {
          return gm() && (scenesLoaded() > loads + 1 || gm()->deliveriesEnded > ended) &&
                 gm()->startForceBar;
        },
        40));

    const std::string fielding = GameData::GetOtherInningCountry();
    const std::optional<MatchRecord> match = MatchRecords::Latest();
    ASSERT_TRUE(match);
    const Scorecard card = MakeScorecard(*match);
    const Scorecard::Innings& in = card.innings[0];
    ASSERT_EQ(in.bowlers.size(), 1u);
    // The store counts the next delivery already: it is prepared as the last one ends.
    const int balls = GameData::GetBallsOf(bowler_, fielding) - 1;
    const int noBalls = GameData::GetNoBallsOf(bowler_, fielding);
    EXPECT_EQ(in.bowlers[0].noBalls, noBalls);
    EXPECT_EQ(in.bowlers[0].balls, balls - noBalls) << "legal balls";
    EXPECT_EQ(in.balls, GameData::GetCurrentBall() - 1) << "the store's ball of the over";
    EXPECT_EQ(in.total, GameData::GetTotalScore(1));
    // Each delivery's record has its cell of the over history, in the order they were bowled.
    const auto& cells = GameSave::instance->currentScoreData;
    ASSERT_EQ(static_cast<int>(match->deliveries.size()), balls);
    for (int i = 0; i < balls; ++i) {
      const DeliveryFact& d = match->deliveries[static_cast<size_t>(i)];
      ASSERT_TRUE(cells[static_cast<size_t>(i + 1)].val) << i;
      EXPECT_EQ(*cells[static_cast<size_t>(i + 1)].val, d.cell) << i;
      EXPECT_EQ(d.cell == "NB", d.noBall && d.runs == 0) << i;
    }
  }
}

// Five balls of the over bowled, the player bowls the sixth above the line and the computer hits
// it for runs. The cell shows the runs; the team's and the bowler's overs read 1.0, as they do
// from the preparation of any sixth ball; the sixth ball is still bowled, and only then the over
// ends.
TEST_F(RulesRoundTest, ASixthBallNoBallHitForRunsIsBowledAgainBeforeTheOverEnds) {
  SetUpStore(/*playerBats=*/false);
  const std::string fielding = GameData::GetOtherInningCountry();
  GameData::SetCurrentBall(5);
  GameData::SetGetTotalBall(5);
  GameData::SetBallsOf(bowler_, fielding, 5);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.95f));  // above the no-ball line
  ASSERT_TRUE(StepUntilReleased());
  ASSERT_TRUE(gm()->wasNoBall);
  // The computer's bat meets the ball: what the contact frame of a pull onto the pitch hands
  // over. Its own swing, still to come, is taken as played. The ball bounces on the pitch before
  // any fielder is near it, so it is fielded for one or two runs, never caught.
  Step(10);
  gm()->isBatsManAITry = true;
  gm()->OnBatsManHitBall({0.5f, -3});
  const int ended = gm()->deliveriesEnded;
  ASSERT_TRUE(StepUntil([&] { return !gm() || gm()->deliveriesEnded > ended; }, 40));
  ASSERT_TRUE(gm()) << "a no ball ends no over";
  const int runs = GameData::GetTotalScore();
  ASSERT_GT(runs, 0);
  ASSERT_EQ(GameData::GetTotalWicket(), 0);
  StepSeconds(2.2f);  // the umpire's signal, then the ball bowled again is prepared
  ASSERT_TRUE(SquadStub::actions.empty()) << "the over goes on";
  EXPECT_EQ(*GameSave::instance->currentScoreData[6].val, std::to_string(runs));
  EXPECT_EQ(GameData::GetCurrentBall(), 6);
  EXPECT_EQ(gm()->totalBallsTxt->text, "(1.0 )");
  EXPECT_EQ(gm()->bowlerBalls->text, "1.0");
  EXPECT_EQ(gm()->noBallTxt->text, "(NB: 1)");
  Dice dice{3};
  Plan legal;
  RandomDelivery(legal, dice);
  ASSERT_TRUE(PlayDelivery(legal));
  EXPECT_TRUE(GameSave::instance->currentScoreData[7].val) << "the sixth ball's own cell";
  ASSERT_TRUE(StepUntil([] { return !SquadStub::actions.empty(); }, 2));
  EXPECT_EQ(SquadStub::actions.front(), GameData::GetTotalWicket() ? "Out" : "Over");
}

// The pause page on a phone held sideways (844 x 390 points): six buttons, BATTING and BOWLING
// among them, each a thumb's size (48 points or more each way), apart from one another, and a
// tap on each reaches it. BATTING and BOWLING reload the match as RESTART does; the player's
// side keeps its role.
TEST_F(RulesRoundTest, ThePausePageHasBattingAndBowlingLaidOutForAPhone) {
  for (const char* role : {"Batting", "Bowling"}) {
    SCOPED_TRACE(role);
    TearDown();
    SetUp();
    SetUpStore(/*playerBats=*/std::string(role) == "Bowling");  // the other role than the button's
    LoadGame();
    engine_->SetScreenSize(844, 390);
    Step();
    const bool bowling = gm()->isBowling;
    input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
    Step(2);
    ASSERT_TRUE(gm()->pausePage->activeInHierarchy());
    std::vector<engine::UiRect> rects;
    for (const char* name : {"Resume", "Restart", "Home", "Batting", "Bowling", "MoreGames"}) {
      SCOPED_TRACE(name);
      engine::Node* n = gm()->pausePage->Find(name);
      ASSERT_NE(n, nullptr);
      const engine::UiRect r = engine::ScreenRectOf(*n);
      EXPECT_GE(r.size.x, 48);
      EXPECT_GE(r.size.y, 48);
      for (const engine::UiRect& o : rects) {
        const bool apart = r.min.x >= o.max().x + 8 || o.min.x >= r.max().x + 8 ||
                           r.min.y >= o.max().y + 8 || o.min.y >= r.max().y + 8;
        EXPECT_TRUE(apart) << "8 points at least between two buttons";
      }
      rects.push_back(r);
      auto* ui = engine_->FindSystem<engine::UiEventSystem>();
      ASSERT_NE(ui, nullptr);
      EXPECT_EQ(ui->ButtonAt(r.center()), n->GetComponent<engine::Button>());
    }
    const int ball = GameData::GetCurrentBall(), loads = scenesLoaded();
    input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find(role)));
    Step(3);
    ASSERT_EQ(scenesLoaded(), loads + 1);
    EXPECT_EQ(activeScene(), "Game");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GameData::GetCurrentBall(), ball) << "the ball nobody bowled is prepared again";
    EXPECT_EQ(gm()->isBowling, bowling);
  }
}

// The player swipes early, so that his shot's contact frame closes the swipe window in the very
// frame the needle reaches the hint's moment. The hint still comes up and stops the game; the
// next swipe puts it away and the delivery plays out.
TEST_F(RulesRoundTest, TheSwipeHintThatCameUpAsTheWindowClosedIsPutAwayBySwiping) {
  const engine::Vec2 centre{640, 360};
  bool found = false;
  // Every frame from the window's opening up to the hint's moment, until one puts the shot's
  // contact in the hint's frame.
  for (int early = 1; early <= 40 && !found; ++early) {
    SCOPED_TRACE(early);
    TearDown();
    SetUp();
    BatWithTheSwipeHintToCome();
    ASSERT_TRUE(StepUntilReleased());
    // Where the needle reaches the hint with nobody swiping, counted in frames.
    int frames = 0;
    while (!gm()->SwipeHintShown() && frames < 300) {
      Step();
      ++frames;
    }
    ASSERT_TRUE(gm()->SwipeHintShown());
    TearDown();
    SetUp();
    BatWithTheSwipeHintToCome();
    ASSERT_TRUE(StepUntilReleased());
    const int swipeAt = frames - early;
    if (swipeAt < 0) break;
    for (int i = 0; i < swipeAt && !gm()->SwipeHintShown(); ++i) Step();
    if (gm()->SwipeHintShown()) continue;
    Swipe(centre, centre + engine::Vec2{120, 0}, 2);
    ASSERT_TRUE(StepUntil(
        [&] { return gm()->SwipeHintShown() || gm()->stopSwipeTimingNeedle; }, 5));
    if (!gm()->SwipeHintShown() || !gm()->stopSwipeTimingNeedle) continue;
    found = true;
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the hint stops the game";
    Step(10);
    ASSERT_TRUE(gm()->SwipeHintShown()) << "nothing but a swipe puts it away";
    Swipe(centre, centre + engine::Vec2{0, 120}, 4);
    EXPECT_FALSE(gm()->SwipeHintShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(GameData::IsSwipeHelpShown());
    const int ended = gm()->deliveriesEnded;
    EXPECT_TRUE(StepUntil([&] { return !gm() || gm()->deliveriesEnded > ended; }, 40))
        << "the delivery ends";
  }
  EXPECT_TRUE(found) << "no swipe put the contact in the hint's frame";
}

// The game stands still only behind a page that the player can answer; with none up, the time
// runs again in the next frame.
TEST_F(RulesRoundTest, TheGameStandsStillOnlyBehindAPage) {
  SetUpStore(/*playerBats=*/true);
  LoadGame();
  Step();
  ASSERT_TRUE(StepUntilReleased());
  struct Case {
    const char* name;
    engine::Node* page;
  };
  for (const Case c : {Case{"the pause page", gm()->pausePage},
                       Case{"the move-the-batsman hint", gm()->moveBatsmanHand},
                       Case{"the swipe hint", gm()->swipeToHitPage}, Case{"no page", nullptr}}) {
    SCOPED_TRACE(c.name);
    if (c.page) c.page->SetActive(true);
    engine::Time::SetTimeScale(0);
    Step(3);
    EXPECT_EQ(engine::Time::timeScale(), c.page ? 0 : 1);
    if (c.page) c.page->SetActive(false);
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace match_test
