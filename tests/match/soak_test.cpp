// Hundreds of seeded deliveries played through input alone, the player bowling and batting at
// random: every delivery ends, nothing in the scene goes non-finite, and the store's counters
// keep their rules after every delivery.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/rect_transform.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

// The fixture holds the random player's own state: the dice it decides with, the needle height it
// waits for, and whether it has already had its turn at the current ball. The tests' loops redraw
// the height and clear the flag when a delivery ends.
class SoakTest : public MatchFixture {
 protected:
  // One frame of a random but legal player.
  void Play() {
    GameManager* g = gm();
    // Nothing new is queued until earlier input has been consumed, so one gesture cannot run into
    // another.
    if (!g || !input_.empty()) return;
    for (engine::Node* hint : {g->tapToStopHand, g->moveTargetHand, g->moveBatsmanHand}) {
      // A hint is answered only while it is visible and has stopped time, and the tap is then the
      // only input of this frame.
      if (hint && hint->activeInHierarchy() && engine_->timeScale() == 0) {
        input_.Tap(engine::ScreenCenterOf(*hint->Find("OK")));
        return;
      }
    }
    if (g->isBowling && g->startForceBar) {
      // At 3% a frame the tap comes after about 33 frames on average, so the force bar is stopped
      // at varied heights.
      if (dice_.Unit() < 0.03f) input_.Tap({dice_.Range(100, 1180), dice_.Range(100, 500)});
      return;
    }
    if (g->startThrow && dice_.Unit() < 0.05f) {
      // A drag of the aiming mark or the batsman's mark, whichever the player controls.
      const engine::Vec2 from{dice_.Range(300, 900), dice_.Range(200, 500)};
      const engine::Vec2 to = from + engine::Vec2{dice_.Range(-150, 150), dice_.Range(-150, 150)};
      input_.Press(from);
      // Six even moves make a drag instead of a jump: i = 3 is half way and i = 6 reaches the end
      // point, where the release follows.
      for (int i = 1; i <= 6; ++i) input_.MoveTo(from + (to - from) * (static_cast<float>(i) / 6));
      input_.Release(to);
      return;
    }
    const bool swipeHelp = g->swipeToHitPage && g->swipeToHitPage->activeInHierarchy();
    // The swipe help page overrides both the needle and the one-swipe limit, because the page has
    // to be answered whatever the ball is doing.
    if (!g->isBowling && (swipeHelp || (!g->stopSwipeTimingNeedle && !swipedThisBall_))) {
      const float needle = g->needleSwipeTimer->anchoredPosition().y;
      if (swipeHelp || needle >= swipeAt_) {
        // The flag is set before the 15% roll, so a skipped swipe stays skipped for the whole
        // delivery. Set after it, the roll would repeat every frame and a swipe would nearly
        // always follow.
        swipedThisBall_ = true;
        if (!swipeHelp && dice_.Unit() < 0.15f) return;  // sometimes no swipe at all
        // The swipe may go in any direction: an angle of 0 releases at (760, 360), a quarter turn
        // at (640, 480).
        const float a = dice_.Range(0, 2 * engine::kPi);
        const engine::Vec2 from{640, 360};
        input_.Press(from);
        input_.MoveTo(from + engine::Vec2{std::cos(a), std::sin(a)} * 60);
        input_.Release(from + engine::Vec2{std::cos(a), std::sin(a)} * 120);
      }
    }
  }

  void CheckFinite() {
    GameManager* g = gm();
    if (!g) return;
    ASSERT_TRUE(g->ball->node()->position().IsFinite());
    ASSERT_TRUE(g->ballRigid->velocity.IsFinite());
    for (FielderController* f : g->filders)
      ASSERT_TRUE(f->node()->position().IsFinite()) << f->node()->name;
    ASSERT_TRUE(g->keeperController->node()->position().IsFinite());
  }

  void CheckCounters() {
    const std::string batting = GameData::GetCurrentInningCountry();
    const std::string fielding = GameData::GetOtherInningCountry();
    const int ball = GameData::GetCurrentBall();
    ASSERT_GE(ball, 0);
    ASSERT_LE(ball, 7);
    const int over = GameData::GetOversOf(batting);
    ASSERT_GE(over, 1);
    ASSERT_LE(over, GameData::GetCurrentOvers());
    // The total counts at most six balls for the current over: over 2 with ball 3 gives 9, and
    // over 1 with ball 7 still gives 6.
    EXPECT_EQ(GameData::GetTotalBall(), (over - 1) * 6 + std::min(ball, 6));
    ASSERT_GE(GameData::GetTotalWicket(), 0);
    ASSERT_LE(GameData::GetTotalWicket(), 10);
    int runs = 0;
    for (const std::string& p : PlayersOf(batting)) {
      ASSERT_GE(GameData::GetScoreOf(p, batting), 0);
      runs += GameData::GetScoreOf(p, batting);
    }
    EXPECT_EQ(runs, GameData::GetTotalScore()) << "every run goes to a batsman";
    const std::string bowler = GameData::GetCurrentBowler();
    if (!bowler.empty()) {
      const int balls = GameData::GetBallsOf(bowler, fielding);
      const int noBalls = GameData::GetNoBallsOf(bowler, fielding);
      // No-balls are included in the bowler's balls, so 8 balls with 2 no-balls leave 6 to hold
      // against the limit.
      EXPECT_LE(noBalls, balls);
      EXPECT_LE(balls - noBalls, 7);
    }
  }

  // Plays `count` deliveries from a fresh store with the given seeds and returns a digest of the
  // match as it went: scores, wickets and where the ball came to rest after every delivery.
  unsigned long long PlayAndDigest(int count, unsigned long long seed) {
    // The player's choices and the engine's generator draw separately, so both must be seeded for
    // a run to repeat.
    dice_ = Dice{seed};
    engine::Random::InitState(seed);
    unsigned long long digest = 1469598103934665603ULL;
    auto mix = [&](long long v) {
      // Multiplying after each xor makes the order of the values matter, and unsigned arithmetic
      // wraps without undefined behaviour.
      digest = (digest ^ static_cast<unsigned long long>(v)) * 1099511628211ULL;
    };
    int deliveries = 0;
    for (int frames = 0; deliveries < count && frames < 60 * 60 * 30; ++frames) {
      Play();
      const int loads = scenesLoaded();
      GameManager* before = gm();
      const int endedBefore = before ? before->deliveriesEnded : 0;
      Step();
      GameManager* g = gm();
      // Counters are compared only within the same manager, since a reloaded scene brings a new
      // one with its own count. A scene load itself also counts as the end of a delivery.
      const bool ended =
          (g && g == before && g->deliveriesEnded > endedBefore) || scenesLoaded() != loads;
      if (!ended) continue;
      ++deliveries;
      swipedThisBall_ = false;
      swipeAt_ = dice_.Range(150, 470);
      // The frame number makes a difference in timing show even when the scores agree.
      mix(frames);
      mix(GameData::GetTotalScore());
      mix(GameData::GetTotalWicket());
      mix(GameData::GetTotalBall());
      if (g) {
        const engine::Vec3 p = g->ball->node()->position();
        // Positions enter as whole thousandths, cut toward zero: 1.2345 becomes 1234.
        mix(static_cast<long long>(p.x * 1000));
        mix(static_cast<long long>(p.z * 1000));
      }
    }
    mix(deliveries);
    return digest;
  }

  Dice dice_{12345};
  float swipeAt_ = 300;
  bool swipedThisBall_ = false;
};

TEST_F(SoakTest, ThreeHundredSeededDeliveriesAllEndAndKeepTheRules) {
  engine::ScopedLogCapture log;
  SquadStub::carryOn = true;
  SquadStub::newMatchAfterResult = true;
  engine::Random::InitState(2024);
  SetUpStore(true, 2, 5, /*helpsSeen=*/false);
  LoadGame();
  Step();
  int deliveries = 0;
  double released = -1;
  double longest = 0;
  int frames = 0;
  const int frameLimit = 2 * 60 * 60 * 60;  // two hours of game time at most
  while (deliveries < 300 && frames < frameLimit) {
    Play();
    const int loads = scenesLoaded();
    GameManager* before = gm();
    const int endedBefore = before ? before->deliveriesEnded : 0;
    Step();
    ++frames;
    CheckFinite();
    // A failed ASSERT leaves only the helper it stands in, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    GameManager* g = gm();
    // A value of -1 means that no release has been seen yet. Only the first release time is kept,
    // and a delivery counts only once it has one.
    if (g && g->releaseTime() > 0 && released < 0) released = g->releaseTime();
    const bool ended =
        (g && g == before && g->deliveriesEnded > endedBefore) || scenesLoaded() != loads;
    if (released >= 0 && ended) {
      const double took = engine_->time() - released;
      longest = std::max(longest, took);
      EXPECT_LE(took, 60.0) << "delivery " << deliveries;
      ++deliveries;
      released = -1;
      swipedThisBall_ = false;
      swipeAt_ = dice_.Range(150, 470);
    }
    if (released >= 0) {
      // This catches a delivery that never ends, which the check above would not reach.
      ASSERT_LE(engine_->time() - released, 60.0) << "delivery " << deliveries << " hangs";
    }
    if (ended && gm()) {
      CheckCounters();
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_EQ(deliveries, 300);
  EXPECT_FALSE(log.sink.Contains("has no receiver"));
  EXPECT_FALSE(log.sink.Contains("unknown"));
  EXPECT_LE(longest, 20.0) << "the longest delivery of this seed";
  EXPECT_GE(SquadStub::actions.size(), 20u) << "overs, wickets and innings came and went";
}

// A seed replays the same match: the same input on the same store gives the same delivery by
// delivery record.
TEST_F(SoakTest, ASeededMatchReplaysExactly) {
  // Each run on a fresh store: HARD, five overs, the player bowling first.
  auto replay = [&](unsigned long long seed) {
    // The framework sets the fixture up once per test, so each run tears down and sets up by hand.
    // The calls stay paired, because the framework's final TearDown matches the last SetUp here.
    TearDown();
    SetUp();
    SquadStub::carryOn = true;
    SetUpStore(false, 3, 5);
    LoadGame();
    Step();
    return PlayAndDigest(24, seed);
  };
  const unsigned long long first = replay(77);
  EXPECT_EQ(replay(77), first);
  EXPECT_NE(replay(78), first) << "another seed plays another match";
}

}  // namespace
}  // namespace match_test
