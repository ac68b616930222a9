// A second round of faults a player met in the match, and what the game does now: a swipe hint
// that came up in the frame a shot closed the swipe window froze the match, the game could stand
// still with nothing on screen to end it, ...

#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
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
};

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
