// The faults of the rules as written, mended: a chaser at the ball picks it up, a launch at a
// target above its line still flies, and a delivery whose ball is left alone still ends.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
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

TEST_F(MendedFaultsTest, AFielderWhoStartsAFrameWithinAUnitOfTheBallPicksItUp) {
  AfterRelease();
  gm()->isBatsManHit = true;
  FielderController* f = gm()->filders[0];
  f->moveToDestination = false;
  RestBallAt(f->node()->position() + engine::Vec3{0.5f, 0, 0});
  f->targetBall = gm()->ball->node();
  Step();
  EXPECT_TRUE(GameManager::isPickUp);
  EXPECT_TRUE(gm()->isScoreTrigger) << "the pick-up booked the delivery";
  EXPECT_EQ(f->targetBall.get(), nullptr);
  EXPECT_TRUE(DeliveryEnds(10)) << "picked, thrown, caught by the bowler";
}

TEST_F(MendedFaultsTest, TheKeeperWithinAUnitOfTheBallPicksItUpToo) {
  AfterRelease();
  KeeperController* k = gm()->keeperController;
  k->moveToDestination = false;
  RestBallAt(k->node()->position() + engine::Vec3{0, 0, -0.6f});
  k->targetBall = gm()->ball->node();
  Step();
  EXPECT_TRUE(GameManager::isPickUp);
  EXPECT_TRUE(k->isPickedBall);
  EXPECT_TRUE(DeliveryEnds(10));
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

}  // namespace
}  // namespace match_test
