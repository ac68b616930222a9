// The force bar stands still while the match does: behind the pause page the computer's next
// delivery waits where it was, and it is the delivery it would have bowled without the pause.
// A ball the over check ends (past the over's sixth, or after the chase is won) shows no bar
// and takes no tap.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "match/game_manager.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

// What decides the computer's delivery: where and when its bar stopped, and where it aims.
struct ComputerBall {
  float stopTime = -1;
  float level = -1;
  bool noBall = false;
  engine::Vec3 aim;
  double released = -1;
};

class ForceBarTest : public MatchFixture {
 protected:
  void Tap(engine::Node* n) {
    input_.Tap(engine::ScreenCenterOf(*n));
    Step(2);
  }

  // The first delivery of a fresh load, the player batting; with `pauseFrames` > 0 the pause
  // page is up that many frames a second into the bar's run, well before the computer stops it.
  ComputerBall FirstBall(int pauseFrames) {
    TearDown();
    SetUp();
    SetUpStore(/*playerBats=*/true, 2);
    LoadGame();
    EXPECT_TRUE(StepUntil([&] { return gm() && gm()->startForceBar; }, 3));
    StepSeconds(1);
    if (pauseFrames > 0) {
      Tap(gm()->pauseBtn);
      EXPECT_TRUE(gm()->pausePage->activeSelf());
      const float level = gm()->forceBar_Fill->fillAmount;
      Step(pauseFrames);
      EXPECT_EQ(gm()->forceBar_Fill->fillAmount, level) << "the bar moved behind the pause page";
      Tap(gm()->pausePage->Find("Resume"));
      EXPECT_FALSE(gm()->pausePage->activeSelf());
    }
    ComputerBall ball;
    EXPECT_TRUE(StepUntil([&] { return !gm()->startForceBar; }, 10));
    ball.stopTime = gm()->startTime;
    ball.level = gm()->forceBar_Fill->fillAmount;
    ball.noBall = gm()->wasNoBall;
    ball.aim = gm()->ballingTarget->plusPosition();
    EXPECT_TRUE(StepUntilReleased());
    ball.released = gm()->releaseTime();
    return ball;
  }
};

TEST_F(ForceBarTest, APauseDuringTheComputersBarLeavesItsDeliveryAsItWouldHaveBeen) {
  const ComputerBall plain = FirstBall(0);
  ASSERT_GT(plain.released, 0);
  // A frame, most of a fill and empty of the bar (100 frames), and longer than the computer's wait.
  for (const int frames : {1, 37, 260}) {
    SCOPED_TRACE(::testing::Message() << "paused " << frames << " frames");
    const ComputerBall paused = FirstBall(frames);
    EXPECT_EQ(paused.stopTime, plain.stopTime);
    EXPECT_EQ(paused.level, plain.level) << "the bar stopped elsewhere";
    EXPECT_EQ(paused.noBall, plain.noBall);
    EXPECT_EQ(paused.aim.x, plain.aim.x);
    EXPECT_EQ(paused.aim.z, plain.aim.z);
    EXPECT_EQ(paused.released, plain.released);
  }
}

// The load's first delivery, prepared from the store: after `ballsBowled` balls of the over,
// in the second innings with its total `chaseTotal` against the first's 20. The player taps
// clear of every button a few frames in, as he would to stop a bar he sees.
struct Preparation {
  const char* name;
  bool playerBowls;
  int ballsBowled;
  int chaseTotal;  // below 0: the first innings
  bool bowled;     // the ball will be bowled: its bar shows and runs
};

TEST_F(ForceBarTest, TheBarShowsOnlyForABallThatWillBeBowled) {
  const Preparation cases[] = {
      {"the sixth ball, the player bowling", true, 5, -1, true},
      {"the sixth ball, the computer bowling", false, 5, -1, true},
      {"a seventh ball, the player bowling", true, 6, -1, false},
      {"a seventh ball, the computer bowling", false, 6, -1, false},
      {"a ball in the chase, level", true, 2, 20, true},
      {"a ball after the winning runs", true, 2, 21, false},
      {"a ball after the winning runs, the computer bowling", false, 2, 21, false},
  };
  for (const Preparation& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const int inning = c.chaseTotal < 0 ? 1 : 2;
    // The first innings' side bats second: the player bowls in the chase when he batted first.
    const bool playerBatsFirst = inning == 1 ? !c.playerBowls : c.playerBowls;
    SetUpStore(playerBatsFirst, 1, 2, /*helpsSeen=*/false, inning);
    GameData::ResetCurrentBall();
    GameData::SetCurrentBall(c.ballsBowled);
    if (inning == 2) {
      GameData::currentInning = 1;
      GameData::ResetTotalScore();
      GameData::SetTotalScore(20);
      GameData::currentInning = 2;
      GameData::ResetTotalScore();
      GameData::SetTotalScore(c.chaseTotal);
    }
    LoadGame();
    Step();  // the scene starts and prepares its first delivery
    ASSERT_NE(gm(), nullptr);
    ASSERT_EQ(gm()->isBowling, c.playerBowls);
    GameManager* load = gm();
    bool shown = false, ran = false, tapHint = false, runUp = false;
    for (int frame = 0; frame < 50 && gm() == load; ++frame) {
      shown |= gm()->forceBar->activeInHierarchy();
      ran |= gm()->startForceBar;
      tapHint |= gm()->tapToStopHand->activeInHierarchy();
      runUp |= gm()->startThrow;
      if (frame == 5) input_.Tap({640, 200});
      Step();
    }
    EXPECT_EQ(shown, c.bowled) << "the bar on screen";
    EXPECT_EQ(ran, c.bowled) << "the bar running";
    if (c.playerBowls) {
      EXPECT_EQ(tapHint, c.bowled) << "the hint to tap it";
    }
    EXPECT_EQ(runUp, c.bowled && c.playerBowls) << "the bowler's run-up after the tap";
    EXPECT_EQ(gm() != load, !c.bowled) << "the over check leaves";
  }
}

}  // namespace
}  // namespace match_test
