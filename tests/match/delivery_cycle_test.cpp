// The delivery cycle in the real scene: counters of no balls and legal balls, the seventh
// delivery, wickets and their signals, the chase, and pause.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/platform/game_page.h"
#include "engine/platform/open_url.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

class DeliveryCycleTest : public MatchFixture {
 protected:
  std::string fielding() const { return GameData::GetOtherInningCountry(); }
  int BallsOfBowler() const { return GameData::GetBallsOf(bowler_, fielding()); }
  int NoBallsOfBowler() const { return GameData::GetNoBallsOf(bowler_, fielding()); }
  std::string Cell(int i) const {
    const auto& cells = GameSave::instance->currentScoreData;
    if (i < 0 || i >= static_cast<int>(cells.size())) return "";
    return cells[static_cast<size_t>(i)].val.value_or("");
  }
  // Steps until the delivery in progress has ended and the next one has begun.
  bool WaitNextDelivery(float seconds = 40) {
    const int ended = gm()->deliveriesEnded;
    const int loads = scenesLoaded();
    return StepUntil(
        [&] { return scenesLoaded() != loads || (gm() && gm()->deliveriesEnded > ended); },
        seconds);
  }
  std::string umpireState() const {
    return UmpireController::instance->anim->GetCurrentStateName();
  }
  // The over-history cell of the delivery in progress.
  std::string CellNow() const { return Cell(BallsOf(GameData::GetCurrentBowler())); }
  int BallsOf(const std::string& bowler) const { return GameData::GetBallsOf(bowler, fielding()); }

  // What one delivery showed, read every frame while it went on.
  struct Wicket {
    bool taken = false;      // the wicket counter moved
    bool stumps = false;     // the ball broke the wicket
    bool caught = false;     // a fielder caught it
    bool hit = false;        // the bat met the ball
    bool outSignal = false;  // the umpire gave it out
    bool notOutSignal = false;
    int wicketsBefore = 0, wicketsAfter = 0, ballBefore = 0, ballAfter = 0;
    size_t outBefore = 0;
    std::string striker, cell;
  };
  // Plays deliveries by `plan` (randomised by `vary`) until one satisfies `found`.
  // `steer`, when given, runs first after every frame (a built ball).
  bool PlayUntilWicket(Plan plan, Wicket& w, const std::function<bool(const Wicket&)>& found,
                       int most, const std::function<void(Plan&)>& vary = {},
                       const std::function<void()>& steer = {}) {
    return PlayUntil(
        plan, [&] { return found(w); }, most,
        [&](Plan& p, int) {
          if (vary) vary(p);
          w = Wicket{};
          w.wicketsBefore = GameData::GetTotalWicket();
          w.ballBefore = GameData::GetCurrentBall();
          w.outBefore = GameSave::instance->outPlayer.size();
          w.striker = GameData::GetFirstStricker();
        },
        [&] {
          if (steer) steer();
          GameManager* g = gm();
          w.stumps |= g->wicketAnim->GetBool("Out");
          w.caught |= GameManager::IsCatching;
          w.hit |= g->isBatsManHit;
          w.outSignal |= umpireState() == "Out";
          w.notOutSignal |= umpireState() == "NotOutAndNoBall";
          w.wicketsAfter = GameData::GetTotalWicket();
          w.ballAfter = GameData::GetCurrentBall();
          w.taken |= w.wicketsAfter > w.wicketsBefore;
          w.cell = CellNow();
        });
  }
};

TEST_F(DeliveryCycleTest, ANoBallThenALegalBallCountTheBallOnceAndTheBowlerTwice) {
  SquadStub::carryOn = true;  // a wicket on the legal ball: the next delivery starts in a new load
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  // First delivery: prepared at once, counted when it starts.
  EXPECT_EQ(GameData::GetCurrentBall(), 1);
  EXPECT_EQ(GameData::GetTotalBall(), 1);
  EXPECT_EQ(BallsOfBowler(), 1);
  ASSERT_TRUE(StopBarAt(0.9f));
  EXPECT_TRUE(gm()->wasNoBall);
  ASSERT_TRUE(WaitNextDelivery());
  // The no-ball signal for 2 s, then the ball is bowled again without advancing the count.
  EXPECT_EQ(umpireState(), "NoBall");
  EXPECT_EQ(BallsOfBowler(), 1);
  StepSeconds(1.9f);
  EXPECT_EQ(BallsOfBowler(), 1) << "still signalling";
  StepSeconds(0.2f);
  EXPECT_EQ(GameData::GetCurrentBall(), 1);
  EXPECT_EQ(GameData::GetTotalBall(), 1);
  EXPECT_EQ(BallsOfBowler(), 2);
  EXPECT_EQ(NoBallsOfBowler(), 1);
  const std::string first = Cell(1);
  EXPECT_TRUE(first == "NB" || first == "1" || first == "2" || first == "4" || first == "6" ||
              first == "Out")
      << first;
  EXPECT_EQ(gm()->noBallTxt->text, "(NB: 1)") << "the bowler's no balls, whatever the cell shows";

  ASSERT_TRUE(StopBarAt(0.7f));
  EXPECT_FALSE(gm()->wasNoBall);
  ASSERT_TRUE(WaitNextDelivery());
  ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 2));
  EXPECT_EQ(GameData::GetCurrentBall(), 2);
  EXPECT_EQ(GameData::GetTotalBall(), 2);
  EXPECT_EQ(BallsOfBowler(), 3);
  EXPECT_EQ(NoBallsOfBowler(), 1);
  EXPECT_FALSE(Cell(2).empty()) << "the legal ball got the next cell";
}

// The bar climbs 0.02 a frame: its last stop below 0.885 is legal, the next one a no ball.
TEST_F(DeliveryCycleTest, TheBarsNoBallLevelSeparatesTwoStopsAFrameApart) {
  for (const bool late : {false, true}) {
    TearDown();
    SetUp();
    SetUpStore(/*playerBats=*/false);
    LoadGame();
    Step();
    ASSERT_TRUE(StopBarAt(late ? 0.885f : 0.87f));
    // The bar moves on once more in the frame of the release, after the release was judged.
    const float stoppedAt = gm()->forceBar_Fill->fillAmount - 0.02f;
    EXPECT_NEAR(stoppedAt, late ? 0.90f : 0.88f, 1e-4f);
    EXPECT_EQ(gm()->wasNoBall, late) << stoppedAt;
  }
}

TEST_F(DeliveryCycleTest, TheSeventhDeliveryIsPreparedForHalfASecondThenTheOverEnds) {
  struct Case {
    int over, overs, inning;
    const char* action;
  };
  const Case cases[] = {{1, 2, 1, "Over"}, {2, 2, 1, "InningComplete"}, {2, 2, 2, "GameComplete"}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SetUpStore(false, 1, c.overs, true, c.inning);
    const std::string batting = GameData::GetCurrentInningCountry();
    GameData::SetCurrentBall(6);
    GameData::SetGetTotalBall((c.over - 1) * 6 + 6);
    GameData::SetOversOf(batting, c.over - 1);
    GameData::SetBallsOf(bowler_, fielding(), 6);
    LoadGame();
    Step();
    EXPECT_EQ(GameData::GetCurrentBall(), 7);
    EXPECT_EQ(GameData::GetTotalBall(), (c.over - 1) * 6 + 6) << "the seventh adds nothing";
    EXPECT_EQ(BallsOfBowler(), 6);
    StepSeconds(0.45f);
    EXPECT_EQ(activeScene(), "Game");
    StepSeconds(0.1f);
    EXPECT_EQ(activeScene(), "GameStart");
    EXPECT_EQ(OtherPages::action, c.action);
    if (std::string(c.action) == "Over") {
      EXPECT_EQ(GameData::GetOversOf(batting), c.over + 1);
      EXPECT_EQ(GameData::GetCurrentBowler(), "");
      ASSERT_FALSE(GameSave::instance->bowledPlayer.empty());
      EXPECT_EQ(GameSave::instance->bowledPlayer.back().playerName, bowler_);
    }
  }
}

// The player leaves the computer's balls, each built to come on at the stumps once it pitches,
// until one bowls him (a no ball does not).
TEST_F(DeliveryCycleTest, BowledAtTheNinthAndTenthWicket) {
  struct Case {
    int before, inning;
    const char* action;
  };
  const Case cases[] = {
      {0, 1, "Out"}, {8, 1, "Out"}, {9, 1, "InningComplete"}, {9, 2, "GameComplete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    TearDown();
    SetUp();
    SquadStub::carryOn = true;  // overs without a wicket go on
    SetUpStore(/*playerBats=*/c.inning == 1, 2, 20, true, c.inning);
    GameData::SetTotalWicket(c.before);
    if (c.inning == 2) {
      GameData::currentInning = 1;
      GameData::SetTotalScore(500);  // a target the chase is far from
      GameData::currentInning = 2;
    }
    LoadGame();
    Step();
    const Plan leave = Plan::LeaveEveryBall();
    Wicket w;
    ASSERT_TRUE(PlayUntilWicket(
        leave, w, [](const Wicket& w) { return w.taken; }, 6, {}, BallAtTheStumps()));
    EXPECT_TRUE(w.stumps);
    EXPECT_FALSE(w.hit);
    EXPECT_FALSE(w.caught);
    EXPECT_EQ(w.wicketsAfter, c.before + 1);
    EXPECT_EQ(w.cell, "Out");
    EXPECT_TRUE(w.outSignal);
    EXPECT_EQ(OtherPages::action, c.action);
    ASSERT_EQ(GameSave::instance->outPlayer.size(), w.outBefore + 1);
    EXPECT_EQ(GameSave::instance->outPlayer.back().playerName, w.striker);
    EXPECT_EQ(w.ballAfter, w.ballBefore) << "the next delivery never started";
    if (std::string(c.action) != "Out") continue;
    // The next batsman's load draws the over so far again: every cell before the delivery it
    // has just prepared.
    ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
    const int drawn = BallsOf(GameData::GetCurrentBowler()) - 1;
    ASSERT_GE(drawn, 1);
    for (int i = 1; i <= drawn; ++i) {
      EXPECT_TRUE(gm()->scoreImage[static_cast<size_t>(i)]->enabled) << i;
      EXPECT_EQ(gm()->scoreImage[static_cast<size_t>(i)]->texture,
                gm()->scoreSymbol[static_cast<size_t>(match_rules::SymbolIndexOf(Cell(i)))])
          << i << " " << Cell(i);
    }
    EXPECT_FALSE(gm()->scoreImage[static_cast<size_t>(drawn + 1)]->enabled);
  }
}

// The computer bats against the player's deliveries until a fielder holds a catch.
TEST_F(DeliveryCycleTest, ACatchIsAWicketWhenTheFielderThrows) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/false, 3, 20);
  LoadGame();
  Step();
  Dice dice{11};
  Wicket w;
  ASSERT_TRUE(PlayUntilWicket(
      Plan{}, w, [](const Wicket& w) { return w.caught; }, 200,
      [&](Plan& p) { RandomDelivery(p, dice); }));
  EXPECT_TRUE(w.hit);
  EXPECT_EQ(w.wicketsAfter, w.wicketsBefore + 1) << "one wicket, whatever the ball hit after";
  EXPECT_EQ(w.cell, "Out");
  EXPECT_TRUE(w.outSignal);
  EXPECT_EQ(OtherPages::action, w.wicketsAfter < 10 ? "Out" : "InningComplete");
  ASSERT_EQ(GameSave::instance->outPlayer.size(), w.outBefore + 1);
  EXPECT_EQ(GameSave::instance->outPlayer.back().playerName, w.striker);
}

// The player bowls no balls wide of the stumps, each built to come on at them once it pitches,
// clear of the computer's hit zones (they stand on the aiming mark's line), until one bowls
// him: the umpire gives it not out, no wicket is counted and the over goes on in the same load.
TEST_F(DeliveryCycleTest, AWicketOnANoBallIsNotOut) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/false, 3, 20);
  LoadGame();
  Step();
  Plan noBall;
  noBall.barLevel = 0.95f;
  noBall.aimX = 1.6f;
  noBall.aimZ = 9;
  Wicket w;
  int loads = 0;
  ASSERT_TRUE(PlayUntilWicket(
      noBall, w, [](const Wicket& w) { return w.notOutSignal; }, 4,
      [&](Plan&) { loads = scenesLoaded(); }, BallAtTheStumps()));
  EXPECT_TRUE(w.stumps);
  EXPECT_FALSE(w.hit);
  EXPECT_FALSE(w.outSignal);
  EXPECT_EQ(w.wicketsAfter, w.wicketsBefore);
  EXPECT_EQ(GameSave::instance->outPlayer.size(), w.outBefore);
  EXPECT_EQ(w.cell, "NB");
  EXPECT_EQ(scenesLoaded(), loads) << "the next delivery follows in the same load";
}

// A counted wicket on the delivery whose cell the over history lacks: the batsman is given out
// and walks, and the over ends when the next load prepares its seventh delivery.
TEST_F(DeliveryCycleTest, AWicketThatOverflowsTheOverHistoryIsGivenOutBeforeTheOverEnds) {
  bool played = false;
  for (unsigned long long seed = 1; seed <= 100 && !played; ++seed) {
    TearDown();
    SetUp();
    engine::Random::InitState(seed);
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/true, 2, 20);
    GameData::SetBallsOf(bowler_, fielding(), 11);
    GameData::SetNoBallsOf(bowler_, fielding(), 8);
    GameData::SetCurrentBall(2);
    GameData::SetGetTotalBall(2);
    LoadGame();
    Step();
    const Plan leave = Plan::LeaveEveryBall();
    Wicket w;
    ASSERT_TRUE(PlayUntilWicket(
        leave, w, [](const Wicket&) { return true; }, 1));
    // Read after the delivery too: the wicket may be the last thing this load did.
    if (GameData::GetTotalWicket() == 0) continue;  // not out: the over ended at once
    played = true;
    EXPECT_TRUE(w.outSignal);
    EXPECT_EQ(OtherPages::action, "Out");
    ASSERT_EQ(GameSave::instance->outPlayer.size(), 1u);
    EXPECT_EQ(GameSave::instance->outPlayer.back().playerName, striker_);
    ASSERT_TRUE(StepUntil([&] { return SquadStub::actions.size() == 2; }, 3));
    EXPECT_EQ(SquadStub::actions[0], "Out");
    EXPECT_EQ(SquadStub::actions[1], "Over");
    EXPECT_EQ(GameData::GetOversOf(GameData::GetCurrentInningCountry()), 2);
  }
  EXPECT_TRUE(played) << "no seed gave a wicket on that delivery";
}

TEST_F(DeliveryCycleTest, TheChaseIsDecidedHalfASecondIntoTheNextDelivery) {
  struct Case {
    int ball, second;
    const char* action;  // "" stays
  };
  const Case cases[] = {{3, 11, "GameComplete"}, {3, 10, ""}, {6, 11, "Over"}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    GameData::SetTotalScore(10);  // the first innings
    SetUpStore(false, 1, 2, true, 2);
    GameData::SetTotalScore(c.second);
    GameData::SetCurrentBall(c.ball);
    LoadGame();
    Step();
    StepSeconds(0.45f);
    EXPECT_EQ(activeScene(), "Game");
    StepSeconds(0.1f);
    EXPECT_EQ(activeScene(), *c.action ? "GameStart" : "Game") << c.ball << " " << c.second;
    if (*c.action) {
      EXPECT_EQ(OtherPages::action, c.action);
    }
  }
}

// The computer chases one run against the player's bowling: the delivery that brings it is
// played out, and the match ends half a second into the next one.
TEST_F(DeliveryCycleTest, TheWinningRunsOfAChaseEndTheMatchHalfASecondIntoTheNextDelivery) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 3, 20, true, /*inning=*/2);  // the player bowls the chase
  LoadGame();
  Step();
  Dice dice{8};
  ASSERT_TRUE(PlayUntil(
      Plan{}, [] { return GameData::GetTotalScore(2) > GameData::GetTotalScore(1); }, 100,
      [&](Plan& p, int) { RandomDelivery(p, dice); }));
  ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
  ASSERT_EQ(activeScene(), "Game") << "the winning delivery was played out in the match";
  // The next delivery has just been prepared.
  const double started = engine_->time();
  ASSERT_TRUE(StepUntil([&] { return activeScene() == "GameStart"; }, 2));
  EXPECT_NEAR(engine_->time() - started, 0.5, 1.5 / 60);
  EXPECT_EQ(OtherPages::action, "GameComplete");
}

TEST_F(DeliveryCycleTest, PauseStopsTheDelayedCallsAndResumeGoesOnWhereTheyStood) {
  SetUpStore(false);
  GameData::SetCurrentBall(6);  // the seventh delivery: CheckForOvers ends the over at 0.5 s
  LoadGame();
  Step();
  StepSeconds(0.2f);
  input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
  Step(2);
  EXPECT_EQ(engine_->timeScale(), 0);
  EXPECT_TRUE(gm()->pausePage->activeSelf());
  StepSeconds(5);
  EXPECT_EQ(activeScene(), "Game");
  EXPECT_TRUE(gm()->IsInvoking("CheckForOvers"));
  input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find("Resume")));
  Step(2);
  EXPECT_EQ(engine_->timeScale(), 1);
  EXPECT_TRUE(gm()->pauseBtn->activeSelf());
  StepSeconds(0.2f);
  EXPECT_EQ(activeScene(), "Game");
  StepSeconds(0.15f);
  EXPECT_EQ(activeScene(), "GameStart");
  EXPECT_EQ(OtherPages::action, "Over");
}

TEST_F(DeliveryCycleTest, ThePausePageLeadsHomeRestartsOrOpensTheMakersGames) {
  std::vector<std::string> opened;
  engine::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  SetUpStore(false);
  LoadGame();
  Step();
  auto press = [&](const char* button) {
    input_.Tap(engine::ScreenCenterOf(*gm()->pausePage->Find(button)));
    Step(2);
  };
  input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
  Step(2);
  press("MoreGames");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], engine::GamePageAddress(gm()->moreGamesUrl));
  EXPECT_NE(opened[0], "") << "the game's page is not beside the program";
  // Restart loads the match scene again; the delivery had not been bowled, so it is prepared
  // again and counted once.
  const int loads = scenesLoaded();
  press("Restart");
  EXPECT_EQ(scenesLoaded(), loads + 1);
  EXPECT_EQ(activeScene(), "Game");
  Step();
  EXPECT_EQ(GameData::GetCurrentBall(), 1) << "a ball nobody bowled is not counted";
  EXPECT_EQ(engine_->timeScale(), 1) << "the new load does not stand still";
  // Home: a question first, then the loading page, then the menu 3.5 s later.
  input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
  Step(2);
  press("Home");
  EXPECT_FALSE(gm()->loadingPage->activeSelf());
  press("HomeConfirm/Yes");
  EXPECT_EQ(engine_->timeScale(), 1);
  EXPECT_TRUE(gm()->loadingPage->activeSelf());
  StepSeconds(3.4f);
  EXPECT_EQ(activeScene(), "Game");
  StepSeconds(0.2f);
  EXPECT_EQ(activeScene(), "Menu");
  engine::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace match_test
