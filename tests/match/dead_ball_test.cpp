// No dead balls: whatever the bowler does with the bar and the mark, the delivery gets to the
// batsman with pace enough to be played; a ball that did stop on the pitch, once fetched, leaves
// nobody standing out there for the next one; and nobody takes the ball on its way to him.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scenes/game/field_geometry.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

namespace f = content::field;
using engine::Vec3;

// Slower than this along the pitch when it reaches the far end of his hit zones, a ball leaves
// the batsman nothing to play: the slowest the bar allows arrives at about 3.5.
constexpr float kPlayablePace = 2.5f;

struct Aim {
  float bar, x, z;
};

std::string Name(const Aim& a) {
  char s[64];
  std::snprintf(s, sizeof s, "bar %.2f, mark (%.1f, %.1f)", a.bar, a.x, a.z);
  return s;
}

class DeadBallTest : public MatchFixture {};
class EveryBarTest : public MatchFixture, public ::testing::WithParamInterface<float> {};

// At the slowest bar (under the least pace level), a slow and a brisk one, the last legal one and
// a no ball, a ball at every corner and the middle of the mark's range reaches the far end of
// his zones at a playable pace, and the one he leaves reaches his crease.
TEST_P(EveryBarTest, EveryMarkOfTheRangeReachesTheBatsman) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/false, 1, 50);
  LoadGame();
  Step();
  // The farthest forward his zones reach, his mark at the front of its range.
  const float zoneFarEnd = f::kBatsmanBoundZ.x - f::kZoneFar;
  std::vector<Aim> table;
  for (const float z : {f::kAimBoundZ.x, 8.5f, f::kAimBoundZ.y})
    for (const float x : {f::kAimBoundX.x, 0.0f, f::kAimBoundX.y}) table.push_back({GetParam(), x, z});
  size_t next = 0;
  for (int attempt = 0; attempt < 80 && next < table.size(); ++attempt) {
    const Aim aim = table[next];
    SCOPED_TRACE(Name(aim));
    Plan plan;
    plan.barLevel = aim.bar;
    plan.aimX = aim.x;
    plan.aimZ = aim.z;
    bool released = false, hit = false, crossed = false;
    float paceAtZones = -1, pace = 0;
    ASSERT_TRUE(PlayDelivery(plan, [&] {
      GameManager* g = gm();
      released |= g->releaseTime() > 0;
      // The bat meets it only in his zones: its pace in the frame before is its pace there.
      if (!hit && g->isBatsManHit && paceAtZones < 0) paceAtZones = pace;
      hit |= g->isBatsManHit;
      if (!released || hit || GameManager::isPickUp || g->ballRigid->isKinematic) return;
      const Vec3 b = g->ball->node()->position();
      pace = g->ballRigid->velocity.z;
      if (paceAtZones < 0 && b.z >= zoneFarEnd) paceAtZones = pace;
      crossed |= b.z >= f::kPoppingCreaseZ;
    }));
    if (!released) continue;  // the over's end came first: the same ball in the next over
    ++next;
    EXPECT_GE(paceAtZones, kPlayablePace) << "reached his zones at " << paceAtZones;
    EXPECT_TRUE(hit || crossed) << "died before his crease";
  }
  EXPECT_EQ(next, table.size()) << "the innings ended before the table did";
}

INSTANTIATE_TEST_SUITE_P(Bars, EveryBarTest, ::testing::Values(0.02f, 0.46f, 0.7f, 0.88f, 0.98f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "Bar" + std::to_string(static_cast<int>(info.param * 100));
                         });

// A ball stopped dead on the pitch is fetched by the nearest fielder; he throws it in, and when
// the next ball is bowled every fielder and the keeper stands at his place. Walking back across
// the middle the fetcher passes over the ball resting between deliveries, and noticing that he
// used to turn for it once home and stand on the pitch, taking the next deliveries out of the air.
TEST_F(DeadBallTest, AfterADeadBallIsFetchedEveryFielderIsAtHisPlaceForTheNext) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 1, 50);
  LoadGame();
  Step();
  bool stopped = false;
  ASSERT_TRUE(PlayDelivery(Plan::LeaveEveryBall(), [&] {
    GameManager* g = gm();
    // Once it has pitched (its first bounce sends it up), it dies where it is.
    if (stopped || g->releaseTime() <= 0 || g->ball->paceToCome || g->ballRigid->isKinematic ||
        g->ballRigid->velocity.y <= 0)
      return;
    stopped = true;
    g->ball->node()->SetPosition({-1.5f, Projectile::kRadius, 7.5f});
    g->ballRigid->velocity = Vec3::Zero();
  }));
  ASSERT_TRUE(stopped);
  for (int next = 0; next < 2; ++next) {
    SCOPED_TRACE("delivery " + std::to_string(next + 1) + " after it");
    ASSERT_TRUE(StepUntilReleased());
    const GameManager* g = gm();
    for (const FielderController* fielder : g->filders)
      EXPECT_LE(Vec3::Distance(fielder->node()->position(), fielder->startPos), 1.0f)
          << fielder->node()->name << " is not at his place";
    EXPECT_LE(Vec3::Distance(g->keeperController->node()->position(), g->keeperController->startPos),
              1.0f);
    ASSERT_TRUE(PlayDelivery(Plan::LeaveEveryBall()));
  }
}

// A return the bowler still waits for when he runs in (the delivery before ended another way):
// the ball leaving his hand passes through his arrival volume, and he used to catch his own
// delivery there, ending it before it had gone a metre.
TEST_F(DeadBallTest, TheBowlerDoesNotCatchHisOwnDelivery) {
  SetUpStore(/*playerBats=*/true);
  LoadGame();
  Step();
  ASSERT_TRUE(StepUntil([&] { return gm()->startThrow; }, 15));
  gm()->bowlerController->action = "Catch";
  bool released = false, reached = false;
  ASSERT_TRUE(PlayDelivery(Plan::LeaveEveryBall(), [&] {
    GameManager* g = gm();
    released |= g->releaseTime() > 0;
    if (released && !g->ballRigid->isKinematic)
      reached |= g->ball->node()->position().z >= f::kBatsmanBoundZ.x - f::kZoneFar;
  }));
  EXPECT_TRUE(released);
  EXPECT_TRUE(reached);
}

// A catch of the bowler's still playing as the next delivery begins (its return came while the
// delivery ended another way): the clip's moment of taking the ball used to start the delivery
// again halfway through his walk back, and with his walk back and his run-up both running he
// walked for ever and the match never went on.
TEST_F(DeadBallTest, ACatchStillPlayingWhenTheNextDeliveryBeginsDoesNotStartItAgain) {
  SetUpStore(/*playerBats=*/true);
  LoadGame();
  Step();
  BowlerController* bowler = gm()->bowlerController;
  ASSERT_TRUE(StepUntil([&] { return bowler->startThrowingBallRoutine != 0; }, 15));
  ASSERT_NE(bowler->anim, nullptr);
  bowler->anim->SetTrigger("Catch");
  ASSERT_TRUE(PlayDelivery(Plan::LeaveEveryBall()));
  EXPECT_TRUE(StepUntilReleased()) << "the next delivery never came";
}

}  // namespace
}  // namespace match_test
