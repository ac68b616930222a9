// Runs and boundaries in the real scene: the ball is put where a shot would have taken it and the
// physics contacts with the ground, the rope and the fence decide, or a fielder's pick-up books it.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/raw_image.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

class ScoringTest : public MatchFixture {
 protected:
  // The computer bowls; the player lets the ball go, so no contact frame of the batsman comes.
  void StartDelivery() {
    SetUpStore(/*playerBats=*/true);
    LoadGame();
    Step();
    ASSERT_TRUE(StepUntil([&] { return gm() && gm()->releaseTime() > 0; }, 15));
    Step(2);
    gm()->isBatsManHit = true;  // as the contact frame of a shot leaves it
  }
  // The hit ball in flight at `at` with velocity `v`, `d` from the centre along +z.
  void Fly(engine::Vec3 at, engine::Vec3 v) {
    gm()->ball->node()->SetPosition(at);
    gm()->ballRigid->isKinematic = false;
    gm()->ballRigid->velocity = v;
  }
  engine::Vec3 AtDistance(float d, float y = Projectile::kRadius) const {
    const engine::Vec3 c = gm()->centerPoint->position();
    return {c.x, y, c.z + d};
  }
  std::string umpireState() const {
    return UmpireController::instance->anim->GetCurrentStateName();
  }
};

TEST_F(ScoringTest, OneRunAtFortyTwoTwoBeyondAndTheBatsmenCrossOneSecondAfterATwo) {
  struct Case {
    float d;
    int runs;
  };
  for (const Case c : {Case{42.0f, 1}, Case{42.01f, 2}}) {
    TearDown();
    SetUp();
    engine::ScopedLogCapture log;
    StartDelivery();
    gm()->ballRigid->isKinematic = true;
    gm()->ball->node()->SetPosition(
        {gm()->centerPoint->position().x, 0, gm()->centerPoint->position().z + c.d});
    gm()->OnBallPickUpByFielder();
    EXPECT_EQ(gm()->currentBallScore, c.runs);
    EXPECT_EQ(GameData::GetTotalScore(), c.runs);
    EXPECT_EQ(GameData::GetScoreOf(striker_, GameData::GetCurrentInningCountry()), c.runs);
    EXPECT_EQ(GameSave::instance->currentScoreData[1].val, std::to_string(c.runs));
    gm()->OnBallPickUpByFielder();  // the keeper's throw books nothing more
    EXPECT_EQ(GameData::GetTotalScore(), c.runs);
    StepSeconds(0.9f);
    EXPECT_EQ(GameData::GetFirstStricker(), striker_);
    StepSeconds(0.15f);
    EXPECT_EQ(GameData::GetFirstStricker(), c.runs == 2 ? nonStriker_ : striker_);
    EXPECT_EQ(log.sink.Contains("Change Player"), c.runs == 2);
  }
}

TEST_F(ScoringTest, ASixOnTheFullAtTheFirstBounceIsSignalledAndReturned) {
  StartDelivery();
  Fly(AtDistance(72, 3), {0, -2, 4});
  ASSERT_TRUE(StepUntil([&] { return gm()->onBounceFirst; }, 3));
  EXPECT_EQ(gm()->currentBallScore, 6);
  EXPECT_TRUE(GameManager::isPickUp);
  Step();
  EXPECT_EQ(umpireState(), "Six");
  // Half way through the signal the ball goes back to the bowler and the six is booked.
  ASSERT_TRUE(StepUntil([&] { return GameData::GetTotalScore() == 6; }, 3));
  EXPECT_EQ(gm()->ball->throwTo, "");
  EXPECT_TRUE(gm()->IsInvoking("StartGameAgain"));
  const int ended = gm()->deliveriesEnded;
  EXPECT_TRUE(StepUntil([&] { return gm()->deliveriesEnded > ended; }, 11));
  EXPECT_EQ(GameSave::instance->currentScoreData[1].val, "6");
}

TEST_F(ScoringTest, ABallThatBouncesInsideAndRunsToTheRopeIsAFour) {
  engine::ScopedLogCapture log;
  StartDelivery();
  Fly(AtDistance(64), {0, 0, 9});  // along the ground
  ASSERT_TRUE(StepUntil([&] { return gm()->currentBallScore == 4; }, 4));
  EXPECT_TRUE(log.sink.Contains("Its 4 By Bounday"));
  EXPECT_EQ(GameData::GetTotalScore(), 0) << "booked when the ball is next taken or returned";
  // Nobody is near: the ball is fetched, the four booked and signalled.
  ASSERT_TRUE(StepUntil([&] { return GameData::GetTotalScore() == 4; }, 30));
  Step();
  EXPECT_EQ(umpireState(), "Four");
  EXPECT_EQ(GameData::GetFirstStricker(), striker_);
}

TEST_F(ScoringTest, ABallThatReachesTheRopeInTheAirIsASix) {
  engine::ScopedLogCapture log;
  StartDelivery();
  Fly(AtDistance(68, 0.1f), {0, 0, 20});
  ASSERT_TRUE(StepUntil([&] { return gm()->currentBallScore != 0; }, 2));
  EXPECT_EQ(gm()->currentBallScore, 6);
  EXPECT_TRUE(log.sink.Contains("Its 6 By Bounday"));
}

TEST_F(ScoringTest, FarBeyondTheRopeTheBallComesBackByItselfAsAFour) {
  StartDelivery();
  gm()->onBounceFirst = true;  // it bounced inside the rope
  Fly(AtDistance(76), {0, 0, 6});
  ASSERT_TRUE(StepUntil([&] { return GameManager::isPickUp; }, 2))
      << "checked every frame past 77.2";
  EXPECT_EQ(gm()->currentBallScore, 4);
  EXPECT_TRUE(gm()->IsInvoking("ThrowByBoundary"));
  StepSeconds(1.05f);
  EXPECT_EQ(GameData::GetTotalScore(), 4);
  EXPECT_FALSE(gm()->ballRigid->isKinematic);
  EXPECT_GT(gm()->ballRigid->velocity.SqrMagnitude(), 1) << "thrown to the bowler";
  const int ended = gm()->deliveriesEnded;
  EXPECT_TRUE(StepUntil([&] { return gm()->deliveriesEnded > ended; }, 10))
      << "the bowler's catch ends it";
}

TEST_F(ScoringTest, OverHistoryRedrawsTheOverAndEndsItWhenTheCellsRunOut) {
  SetUpStore(/*playerBats=*/true);
  GameData::SetBallsOf(bowler_, GameData::GetOtherInningCountry(), 3);
  GameData::SetCurrentBall(2);
  LoadGame();
  auto& cells = GameSave::instance->currentScoreData;
  cells[1].val = "NB";
  cells[2].val = "4";
  cells[3].val = "Out";
  Step();
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->scoreImage[1]->texture, gm()->scoreSymbol[8]);
  EXPECT_EQ(gm()->scoreImage[2]->texture, gm()->scoreSymbol[4]);
  EXPECT_EQ(gm()->scoreImage[3]->texture, gm()->scoreSymbol[7]);
  EXPECT_TRUE(gm()->scoreImage[3]->enabled);
  EXPECT_FALSE(gm()->scoreImage[4]->enabled) << "the delivery in progress is not drawn yet";

  // The twelfth delivery of one bowler in the over has no cell: the over ends when it is written,
  // and it counts as an over, so the last one ends the innings.
  struct Case {
    int over, inning, noBalls, ballBefore;  // ballBefore: legal balls bowled before it
    const char* action;
    int oversAfter;
  };
  for (const Case c : {Case{1, 1, 8, 2, "Over", 2}, Case{2, 1, 6, 5, "InningComplete", 2},
                       Case{2, 2, 8, 2, "GameComplete", 2}}) {
    SCOPED_TRACE(c.action);
    TearDown();
    SetUp();
    engine::ScopedLogCapture log;
    SetUpStore(/*playerBats=*/c.inning == 1, 1, 2, true, c.inning);  // the computer bowls
    const std::string batting = GameData::GetCurrentInningCountry();
    GameData::SetOversOf(batting, c.over - 1);
    GameData::SetBallsOf(bowler_, GameData::GetOtherInningCountry(), 11);
    GameData::SetNoBallsOf(bowler_, GameData::GetOtherInningCountry(), c.noBalls);
    GameData::SetCurrentBall(c.ballBefore);
    LoadGame();
    Step();
    ASSERT_TRUE(StepUntil([&] { return activeScene() == "GameStart"; }, 40));
    EXPECT_EQ(OtherPages::action, c.action);
    EXPECT_EQ(GameData::GetOversOf(batting), c.oversAfter);
    EXPECT_TRUE(log.sink.Contains("Lots Of Ball Throws"));
    if (c.oversAfter > c.over) EXPECT_EQ(GameData::GetCurrentBowler(), "") << "taken off";
  }
}

}  // namespace
}  // namespace match_test
