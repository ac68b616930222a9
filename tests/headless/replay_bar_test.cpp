// The replay's bar is tapped with the device's own pointer, and nothing of it reaches the match:
// a recorded match watched with taps on 4x, 2x, 1x and SKIP, presses on the bar's panel, on the
// match's own pause button and across the pitch, and drags that would be swipes, plays to the
// recorded result with the trace of the replay nobody touched, byte for byte. Among the
// highlights the bar says which is on show, and SKIP goes to the next one.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "content/scenes/build_list.h"
#include "content/scenes/replay_bar.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_session.h"
#include "match_state/replay_request.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

using engine::Vec2;

frontend::Options Headless(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"--headless"};
  full.insert(full.end(), args.begin(), args.end());
  return frontend::ParseOptions(full).options;
}

Vec2 CentreOf(const engine::Button* b) { return engine::ScreenCenterOf(*b->node()); }

TEST(ReplayBar, TapsOnTheBarNeverReachTheMatch) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(9);
  engine::Engine eng;
  RegisterGameScenes(eng);
  testing::internal::CaptureStdout();
  ASSERT_EQ(frontend::headless::Run(eng, Headless({"--overs", "2", "--seed", "9", "--quiet"}), 9), 0);
  // The replay nobody touches.
  const std::string untouchedPath = TempPath("bar_untouched");
  ASSERT_EQ(frontend::headless::RunReplay(eng, Headless({"--replay", "1", "--trace", untouchedPath, "--quiet"})), 0);
  testing::internal::GetCapturedStdout();
  const std::string untouched = ReadFile(untouchedPath);
  std::remove(untouchedPath.c_str());
  ASSERT_GT(untouched.size(), 1000u);

  std::string error;
  std::optional<frontend::session::MatchRecording> recording = frontend::session::LoadRecording("1", error);
  ASSERT_TRUE(recording) << error;
  const std::string tappedPath = TempPath("bar_tapped");
  std::FILE* file = std::fopen(tappedPath.c_str(), "w");
  ASSERT_NE(file, nullptr);
  bool skipped = false;
  int speedSeen = 0;
  {
    frontend::session::MatchRecorder recorder(eng, recording->seed, file);
    eng.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
    frontend::session::ReplaySession session(eng, nullptr);
    session.afterFrame = [&] { recorder.AfterFrame(); };
    engine::ScriptedInput device;
    session.SetDevice(&device);
    session.PlayAndQuit(*recording);
    ASSERT_TRUE(session.playing());
    const content::ReplayBar* bar = session.bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->what(), "MATCH");
    EXPECT_EQ(bar->markedSpeed(), 1);
    const Vec2 four = CentreOf(bar->speedButton(4)), two = CentreOf(bar->speedButton(2)),
               one = CentreOf(bar->speedButton(1)), skip = CentreOf(bar->skipButton());
    const engine::UiRect panel = engine::ScreenRectOf(*bar->panel());
    const Vec2 panelTop{panel.min.x + 8, panel.max().y - 8};
    // Where the match's own buttons and swipes would be: the pause button at the top right, the
    // pitch in the middle.
    const Vec2 pause{eng.screenWidth() - 60.0f, eng.screenHeight() - 50.0f};
    const Vec2 middle{eng.screenWidth() * 0.5f, eng.screenHeight() * 0.5f};
    auto wait = [&](int steps) {
      for (int i = 0; i < steps && session.playing(); ++i) {
        eng.Step(frontend::session::ReplayPlayer::kFrameSeconds);
        recorder.AfterFrame();
        session.AfterStep();
      }
    };
    auto tap = [&](Vec2 at) {
      device.Tap(at);
      wait(2);
    };
    wait(60 * 20);
    tap(four);
    EXPECT_EQ(session.speed(), 4);
    EXPECT_EQ(bar->markedSpeed(), 4);
    // At 4x a step of the window is four of the match.
    const long long before = eng.frameCount();
    wait(1);
    EXPECT_EQ(eng.frameCount() - before, 4);
    tap(pause);
    tap(middle);
    device.Press(middle);
    device.MoveTo(middle + Vec2{120, 0});
    device.Release(middle + Vec2{240, 0});
    wait(60 * 10);
    tap(two);
    speedSeen = session.speed();
    tap(panelTop);
    // SKIP: on to the run-up of the next wicket or boundary in one step of the window.
    const double at = eng.time();
    tap(skip);
    skipped = eng.time() > at + 1.0;
    wait(60 * 5);
    tap(one);
    EXPECT_EQ(session.speed(), 1);
    device.Press(pause);
    device.Release(one);  // pressed on the match's button, let go on the bar's: no click at all
    wait(60 * 5);
    EXPECT_EQ(session.speed(), 1);
    tap(four);
    while (session.playing()) wait(600);
    EXPECT_EQ(session.message(), "") << "the replay did not come to the recorded result";
    recorder.Finish();
    eng.scenes().onSceneLoaded = nullptr;
  }
  std::fclose(file);
  EXPECT_EQ(speedSeen, 2);
  EXPECT_TRUE(skipped) << "SKIP did not move the match on";
  const std::string tapped = ReadFile(tappedPath);
  std::remove(tappedPath.c_str());
  EXPECT_EQ(tapped, untouched);
}

// HIGHLIGHTS of a kept match: the bar says which of them is on show, and SKIP during the first
// goes to the second's run-up, not past it.
TEST(ReplayBar, SkipAmongTheHighlightsGoesToTheNextOne) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(7);
  engine::Engine eng;
  RegisterGameScenes(eng);
  testing::internal::CaptureStdout();
  ASSERT_EQ(frontend::headless::Run(eng, Headless({"--overs", "2", "--seed", "7", "--quiet"}), 7), 0);
  testing::internal::GetCapturedStdout();
  std::string error;
  std::optional<frontend::session::MatchRecording> recording = frontend::session::LoadRecording("1", error);
  ASSERT_TRUE(recording) << error;
  const auto& all = recording->highlights;
  ASSERT_GE(all.size(), 3u);
  const std::string count = std::to_string(all.size());

  frontend::session::ReplaySession session(eng, nullptr);
  engine::ScriptedInput device;
  session.SetDevice(&device);
  ReplayRequest::Ask(ReplayRequest::Kind::Highlights, 1);
  session.AfterStep();
  ASSERT_TRUE(session.playing());
  auto step = [&] {
    eng.Step(frontend::session::ReplayPlayer::kFrameSeconds);
    session.AfterStep();
  };
  step();
  ASSERT_NE(session.bar(), nullptr);
  EXPECT_EQ(session.bar()->what(), "HIGHLIGHT 1 OF " + count);
  EXPECT_NEAR(eng.time(), all[0].released - frontend::session::ReplayPlayer::kHighlightLead, 0.05);
  for (int i = 0; i < 60; ++i) step();
  device.Tap(engine::ScreenCenterOf(*session.bar()->skipButton()->node()));
  step();
  step();
  EXPECT_EQ(session.bar()->what(), "HIGHLIGHT 2 OF " + count);
  EXPECT_NEAR(eng.time(), all[1].released - frontend::session::ReplayPlayer::kHighlightLead, 0.05);
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(session.bar()->what(), "HIGHLIGHT 2 OF " + count);
  // BACK: the bar goes with the replay.
  device.Tap(engine::ScreenCenterOf(*session.bar()->backButton()->node()));
  step();
  step();
  EXPECT_FALSE(session.playing());
  EXPECT_EQ(session.bar(), nullptr);
}

}  // namespace
}  // namespace headless_test
