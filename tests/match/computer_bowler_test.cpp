// The computer's force bar while the player bats: it lets the bar run 2.5 to 3 s, then stops it
// at the first moment the bar stands in its band (above 0.45 and below a top drawn from 0.85 to
// 1), or, on a no-ball draw, at the top or above.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "match/game_manager.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

TEST_F(MatchFixture, TheComputerStopsItsBarAfterTwoAndAHalfToThreeSeconds) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/true, 2, 20);
  LoadGame();
  struct Sample {
    double t;
    float level;
  };
  struct Bar {
    double start = -1, stop = -1;
    std::vector<Sample> run;
    bool noBallDraw = false;  // the game says so when it draws one
  };
  engine::ScopedLogCapture log;
  std::vector<Bar> bars;
  int seenLoad = -1;  // a new load may put its controller where the last one stood in memory
  bool running = true;  // until a start is seen in this load, the bar's start is unknown
  for (int frame = 0; frame < 120 * 60 && bars.size() < 8; ++frame) {
    Step();
    GameManager* g = gm();
    if (g == nullptr) continue;
    if (scenesLoaded() != seenLoad) {
      // A new load (the seventh delivery of an over is prepared, then the over ends): the bar
      // that was running is not the one this load's computer stops.
      if (!bars.empty() && bars.back().stop < 0) bars.pop_back();
      seenLoad = scenesLoaded();
      running = true;
      continue;
    }
    const double t = engine_->time();
    if (!running && g->startForceBar) {
      bars.push_back(Bar{t, -1, {}});
      log.sink.Clear();
    }
    if (!bars.empty() && bars.back().stop < 0 && running && !g->startForceBar) {
      bars.back().stop = t;
      bars.back().noBallDraw = log.sink.Contains("Should Be A No Ball");
    }
    running = g->startForceBar;
    if (running && !bars.empty() && bars.back().stop < 0)
      bars.back().run.push_back({t, static_cast<float>(g->forceBar_Fill->fillAmount)});
  }
  int judged = 0;
  for (const Bar& b : bars) {
    if (b.stop < 0) continue;
    ++judged;
    const double took = b.stop - b.start;
    EXPECT_GE(took, 2.5 - kFrame) << "the computer's wait";
    // After at most 3 s it stops as soon as the bar is in its band: the bar never stands in the
    // band narrowed a bar step each side (0.47 to 0.83) long after 3 s. A no-ball draw waits
    // for the top instead, so it is judged by its wait alone.
    if (b.noBallDraw) continue;
    for (const Sample& s : b.run) {
      // A frame each side: the wait ends in the frame after its time, and the stop reads the
      // bar before the frame's step.
      if (s.t < b.start + 3.0 + 2 * kFrame || s.t > b.stop - 2 * kFrame) continue;
      EXPECT_FALSE(s.level > 0.47f && s.level < 0.83f)
          << "the bar stood at " << s.level << " " << s.t - b.start << " s in, stopped at "
          << took << " s";
    }
  }
  EXPECT_GE(judged, 5);
}

}  // namespace
}  // namespace match_test
