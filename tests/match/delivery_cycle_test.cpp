// The delivery cycle in the real scene: counters of no balls and legal balls, the seventh
// delivery, wickets and their signals, the chase, and pause.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/platform/open_url.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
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
  bool Released(float seconds = 15) {
    return StepUntil([&] { return gm() && gm()->releaseTime() > 0; }, seconds);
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
  ASSERT_TRUE(StopBarAt(0.885f));
  EXPECT_TRUE(gm()->wasNoBall);
  ASSERT_TRUE(WaitNextDelivery());
  // The no-ball signal for 2 s, then the ball is bowled again without advancing the count.
  EXPECT_EQ(umpireState(), "NoBall");
  EXPECT_EQ(BallsOfBowler(), 1);
  StepSeconds(2.1f);
  EXPECT_EQ(GameData::GetCurrentBall(), 1);
  EXPECT_EQ(GameData::GetTotalBall(), 1);
  EXPECT_EQ(BallsOfBowler(), 2);
  EXPECT_EQ(NoBallsOfBowler(), 1);
  const std::string first = Cell(1);
  EXPECT_TRUE(first == "NB" || first == "1" || first == "2" || first == "4" || first == "6" ||
              first == "Out")
      << first;
  if (first == "NB") EXPECT_EQ(gm()->noBallTxt->text, "(NB: 1)");

  ASSERT_TRUE(StopBarAt(0.884f));
  EXPECT_FALSE(gm()->wasNoBall);
  ASSERT_TRUE(WaitNextDelivery());
  ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 2));
  EXPECT_EQ(GameData::GetCurrentBall(), 2);
  EXPECT_EQ(GameData::GetTotalBall(), 2);
  EXPECT_EQ(BallsOfBowler(), 3);
  EXPECT_EQ(NoBallsOfBowler(), 1);
  EXPECT_FALSE(Cell(2).empty()) << "the legal ball got the next cell";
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

TEST_F(DeliveryCycleTest, BowledAtTheNinthAndTenthWicket) {
  struct Case {
    int before, inning;
    const char* action;
  };
  const Case cases[] = {
      {0, 1, "Out"}, {8, 1, "Out"}, {9, 1, "InningComplete"}, {9, 2, "GameComplete"}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // The player bowls in this innings.
    SetUpStore(/*playerBats=*/c.inning == 2, 1, 2, true, c.inning);
    GameData::SetTotalWicket(c.before);
    if (c.inning == 2) {
      GameData::currentInning = 1;
      GameData::SetTotalScore(100);  // a target the chase is far from
      GameData::currentInning = 2;
    }
    LoadGame();
    Step();
    ASSERT_TRUE(StopBarAt(0.7f));
    ASSERT_TRUE(Released());
    Step(3);
    gm()->OnWicketOut();  // the ball's contact with "Wicket"
    EXPECT_EQ(GameData::GetTotalWicket(), c.before + 1);
    EXPECT_EQ(Cell(1), "Out");
    ASSERT_TRUE(StepUntil([&] { return activeScene() == "GameStart"; }, 6));
    EXPECT_EQ(OtherPages::action, c.action);
    ASSERT_FALSE(GameSave::instance->outPlayer.empty());
    EXPECT_EQ(GameSave::instance->outPlayer.back().playerName, striker_);
    EXPECT_EQ(GameData::GetCurrentBall(), 1) << "the next delivery never started";
  }
}

TEST_F(DeliveryCycleTest, StumpsHitOnANoBallAreNotOut) {
  SetUpStore(false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.95f));
  ASSERT_TRUE(Released());
  gm()->isBatsManAITry = true;  // the computer leaves the ball
  Step(3);
  gm()->OnWicketOut();  // the ball's contact with "Wicket"
  EXPECT_EQ(GameData::GetTotalWicket(), 0);
  EXPECT_EQ(Cell(1), "NB");
  EXPECT_TRUE(gm()->wicketAnim->GetBool("Out"));
  StepSeconds(2.05f);
  EXPECT_EQ(umpireState(), "NotOutAndNoBall");
  EXPECT_FALSE(gm()->wicketAnim->GetBool("Out"));
  // The ball ran on from the stumps and is fielded: the missed no ball still reads "NB".
  gm()->OnBallPickUpByFielder();
  EXPECT_EQ(Cell(1), "NB");
  EXPECT_TRUE(WaitNextDelivery());
  EXPECT_EQ(activeScene(), "Game");
  EXPECT_EQ(Cell(1), "NB");
}

TEST_F(DeliveryCycleTest, ACatchIsAWicketWhenTheFielderThrows) {
  SetUpStore(false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.7f));
  ASSERT_TRUE(Released());
  Step(2);
  // The catch as the fielder's Update makes it, then the clip's throw frame.
  FielderController* f = gm()->filders[0];
  gm()->isBatsManHit = true;
  GameManager::IsCatching = true;
  GameManager::isPickUp = true;
  gm()->isWicket = true;
  f->Catch();
  f->ThrowBall();
  EXPECT_EQ(GameData::GetTotalWicket(), 1);
  EXPECT_EQ(Cell(1), "Out");
  gm()->OnWicketOut();  // the return clips the stumps: still one wicket on this delivery
  EXPECT_EQ(GameData::GetTotalWicket(), 1);
  ASSERT_TRUE(StepUntil([&] { return activeScene() == "GameStart"; }, 3));
  EXPECT_EQ(OtherPages::action, "Out");
  EXPECT_EQ(GameSave::instance->outPlayer.size(), 1u);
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
    if (*c.action) EXPECT_EQ(OtherPages::action, c.action);
  }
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
  EXPECT_EQ(opened[0], gm()->moreGamesUrl);
  // Restart loads the match scene again; the store is untouched, so the next delivery follows.
  const int loads = scenesLoaded();
  press("Restart");
  EXPECT_EQ(scenesLoaded(), loads + 1);
  EXPECT_EQ(activeScene(), "Game");
  Step();
  EXPECT_EQ(GameData::GetCurrentBall(), 2) << "the interrupted delivery counts as bowled";
  EXPECT_EQ(engine_->timeScale(), 1) << "the new load does not stand still";
  // Home: the loading page, then the menu 3.5 s later.
  input_.Tap(engine::ScreenCenterOf(*gm()->pauseBtn));
  Step(2);
  press("Home");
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
