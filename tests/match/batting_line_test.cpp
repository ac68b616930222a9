// The batting line as the player reads it off the screen: he drags his ring until it stands in
// line with the ring drawn where the computer's aiming mark is going, and the ball then comes
// through his hit zone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/swipe_feedback.h"
#include "match/target_movable.h"
#include "tests/match/camera_view.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

using engine::Vec2;
using engine::Vec3;

class BattingLineTest : public MatchFixture, public ::testing::WithParamInterface<int> {
 protected:
  float ScreenX(const engine::Node& n) {
    const engine::Camera* camera = LiveCamera(*engine_);
    return camera ? Project(*camera, n.position()).pixels.x : 0;
  }
  // The ball in the hit zone's frame (the zones of every shot stand in one place), and the
  // zone's half size with the ball's radius.
  Vec3 BallInZoneFrame(Vec3* half) {
    const GameManager* g = gm();
    const engine::Node* zone = g->batsmanController->triggers.front();
    *half = zone->GetComponent<engine::BoxCollider>()->size / 2 + Vec3::One() * Projectile::kRadius;
    return zone->InverseTransformPoint(g->ball->node()->position());
  }
};

// At every difficulty, ten deliveries and more: once the destination shows, the ring is dragged
// by what the screen shows (the horizontal gap between the two rings, in pixels), looked at
// again and put right, as a player does while the bowler runs in. The swipe comes in the middle
// of the timing band; a ball that is hit came through the zone, and one that is not is watched
// on its way past. A ball that never gets to him counts as one that missed the zone.
TEST_P(BattingLineTest, TheRingOnTheDrawnDestinationPutsTheBallThroughHisZone) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, GetParam(), 50);
  LoadGame();
  Step();
  int bowled = 0, through = 0, hits = 0, shortOfHim = 0;
  for (int attempt = 0; attempt < 60 && bowled < 30; ++attempt) {
    ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
    ASSERT_FALSE(gm()->isBowling) << "the innings ended";
    int looks = 0;
    double lastLook = -1;
    bool queued = false, passed = false, hit = false, released = false, reached = false;
    const engine::Node* destination = gm()->ballingTarget->destination;
    ASSERT_NE(destination, nullptr);
    const engine::Node* ring = gm()->batsManMovable->node()->Find("StanceRing");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(PlayDelivery(Plan::LeaveEveryBall(), [&] {
      GameManager* g = gm();
      released |= g->releaseTime() > 0;
      if (g->startThrow && destination->activeInHierarchy() && input_.empty() && looks < 3 &&
          engine_->time() - lastLook > 0.4) {
        // Look, and drag by the gap: the mark moves a hundredth of a unit a pixel, which is not
        // a pixel on screen, so a second look puts right what the first drag left.
        const float gap = ScreenX(*destination) - ScreenX(*ring);
        lastLook = engine_->time();
        ++looks;
        if (std::fabs(gap) > 1) {
          const Vec2 from{640, 300};
          input_.Press(from);
          for (int i = 1; i <= 4; ++i) input_.MoveTo(from + Vec2{gap * i / 4.0f, 0});
          input_.Release(from + Vec2{gap, 0});
        }
      }
      hit |= g->isBatsManHit;
      if (released && !g->isBatsManHit && !GameManager::isPickUp) {
        Vec3 half;
        const Vec3 b = BallInZoneFrame(&half);
        reached |= b.z <= half.z;
        passed |= std::fabs(b.x) <= half.x && std::fabs(b.y) <= half.y && std::fabs(b.z) <= half.z;
      }
      const Vec2 band = g->swipeFeedback->window();
      if (!queued && !g->stopSwipeTimingNeedle && band.y > band.x &&
          g->needleSwipeTimer->anchoredPosition().y >= (band.x + band.y) / 2 - 8) {
        queued = true;
        input_.Press({640, 300});
        input_.Release({640, 450});
      }
    }));
    // The over ended before this ball: nothing was bowled. Every ball bowled counts, also one
    // that never reached him (it died on the pitch, or somebody took it on the way).
    if (!released) continue;
    ++bowled;
    shortOfHim += !(hit || reached);
    through += hit || passed;
    hits += hit;
  }
  EXPECT_GE(bowled, 10);
  EXPECT_GE(through * 10, bowled * 9) << through << " of " << bowled << " through his zone (" << shortOfHim
                                      << " never reached him), " << hits << " hit";
  RecordProperty("through", through);
  RecordProperty("hit", hits);
  RecordProperty("bowled", bowled);
  RecordProperty("shortOfHim", shortOfHim);
}

std::string DifficultyName(const ::testing::TestParamInfo<int>& info) {
  return info.param == 1 ? "Easy" : info.param == 2 ? "Medium" : "Hard";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BattingLineTest, ::testing::Values(1, 2, 3),
                         DifficultyName);

}  // namespace
}  // namespace match_test
