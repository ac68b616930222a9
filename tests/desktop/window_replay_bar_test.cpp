// The replay's bar in a real window, clicked with the X server's own pointer: WATCH on the records
// page, 4x (four of the match's steps to each of the window's), SKIP (the next wicket or boundary
// comes), BACK (the records page again), and the store as it was. And the bar drawn on a phone's
// shape over a match recorded on a desktop's: the match keeps its own screen, the picture is the
// phone's. CRICKET_TEST_PICTURES=DIR keeps the pictures (the README's).
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/build_list.h"
#include "content/scenes/replay_bar.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_session.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "menu/records_page.h"
#include "match_state/match_records.h"
#include "match_state/replay_request.h"
#include "tests/desktop/child_process.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Click(engine::Vec2 at) {
  return {"xdotool", "search", "--name", "^Cricket$", "mousemove", "--window", "%1",
          std::to_string(static_cast<int>(at.x)), std::to_string(static_cast<int>(720 - at.y)),
          "click", "1"};
}

// A fresh game's store and generator, before its engine is made.
void FreshGame() {
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  content::ResetSessionState();
  engine::Random::InitState(7);
}

// The seed-7 two-over match played headless on the fresh game, recorded as the records page
// will offer it.
void PlaySeedSevenHeadless(engine::Engine& e) {
  content::RegisterScenes(e);
  frontend::ParseResult parsed =
      frontend::ParseOptions({"--headless", "--seed", "7", "--overs", "2", "--quiet"});
  testing::internal::CaptureStdout();
  ASSERT_EQ(headless::Run(e, parsed.options, 7), 0);
  testing::internal::GetCapturedStdout();
}

engine::Vec2 CentreOf(const engine::Button* b) { return engine::ScreenCenterOf(*b->node()); }

TEST(WindowReplayBar, WatchFourTimesSkipAndBackByClicks) {
  ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
  FreshGame();
  engine::Engine e;
  PlaySeedSevenHeadless(e);
  if (HasFatalFailure()) return;
  const auto storeBefore = engine::Prefs::Backend().Entries();

  // The records page, the match just played chosen for WATCH.
  GameData::canRate = false;
  e.LoadSceneNow(1);
  e.Step(1.0f / 60);
  ASSERT_NE(Menu::Live(), nullptr);
  Menu::Live()->OnRecordsPage();
  for (int i = 0; i < 40; ++i) e.Step(1.0f / 60);
  ASSERT_EQ(Menu::Live()->currentPage, "Records");
  ASSERT_NE(Menu::Live()->records->watchButton, nullptr);
  const engine::Vec2 watch = engine::ScreenCenterOf(*Menu::Live()->records->watchButton);

  char tmpl[] = "/tmp/cricket_replay_bar_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  session::ReplaySession watching(e, nullptr);
  std::vector<std::unique_ptr<ChildProcess>> tools;
  auto click = [&](engine::Vec2 at) {
    tools.push_back(std::make_unique<ChildProcess>(Click(at), "", dir + "/xdotool.log"));
  };
  // What the clicks did, seen from the game's side.
  enum class Step { Watch, Four, Skip, Back, Done } step = Step::Watch;
  std::optional<Clock::time_point> focusedSince, clickedAt;
  const auto started = Clock::now();
  bool played = false, fourFold = true, jumped = false, cameAfterSkip = false, backOnRecords = false;
  int stepsAtFour = 0, scoreAtSkip = 0, wicketsAtSkip = 0;
  double timeAtSkip = 0, lastTime = 0, runUpAtClick = 0;
  long long lastFrame = 0;
  auto afterStep = [&] {
    watching.AfterStep();
    const auto now = Clock::now();
    if (!focusedSince && SDL_GetKeyboardFocus()) focusedSince = now;
    // A click within a few milliseconds of the window taking the focus is dropped by SDL; one
    // at a time, each after the last has had its effect.
    const bool steady = focusedSince && now - *focusedSince > std::chrono::milliseconds(200) &&
                        (!clickedAt || now - *clickedAt > std::chrono::milliseconds(300));
    const content::ReplayBar* bar = watching.bar();
    played = played || watching.playing();
    switch (step) {
      case Step::Watch:
        if (steady && !clickedAt) {
          click(watch);
          clickedAt = now;
        }
        if (watching.playing()) {
          step = Step::Four;
          clickedAt.reset();
        }
        break;
      case Step::Four:
        if (steady && !clickedAt && bar) {
          click(CentreOf(bar->speedButton(4)));
          clickedAt = now;
        }
        if (watching.speed() == 4) {
          if (stepsAtFour++ > 0) fourFold = fourFold && e.frameCount() - lastFrame == 4;
          // SKIP once the match scene is up (the squad's pages before it pass at 4x).
          if (stepsAtFour > 30 && GameManager::instance.get()) {
            step = Step::Skip;
            clickedAt.reset();
          }
        }
        break;
      case Step::Skip:
        // While the next wicket or boundary's run-up is well ahead: 4x alone cannot bring it in
        // one step of the window.
        if (steady && !clickedAt && bar && watching.nextRunUp() && *watching.nextRunUp() > e.time() + 6) {
          runUpAtClick = *watching.nextRunUp();
          click(CentreOf(bar->skipButton()));
          clickedAt = now;
        }
        // At the run-up it skipped to, the score as it stands before the ball.
        if (clickedAt && !jumped && e.time() >= runUpAtClick - 0.01 && e.time() > lastTime + 1.0) {
          jumped = true;
          timeAtSkip = e.time();
          scoreAtSkip = GameData::GetTotalScore();
          wicketsAtSkip = GameData::GetTotalWicket();
        }
        if (jumped && (GameData::GetTotalScore() >= scoreAtSkip + 4 ||
                       GameData::GetTotalWicket() > wicketsAtSkip)) {
          cameAfterSkip = true;
          step = Step::Back;
          clickedAt.reset();
        }
        break;
      case Step::Back:
        if (steady && !clickedAt && bar) {
          click(CentreOf(bar->backButton()));
          clickedAt = now;
        }
        if (!watching.playing() && Menu::Live() && Menu::Live()->currentPage == "Records") {
          backOnRecords = true;
          step = Step::Done;
          e.Quit();
        }
        break;
      case Step::Done:
        break;
    }
    lastFrame = e.frameCount();
    lastTime = e.time();
    // The give-up is on the clock: the game's time runs at the window's pace.
    if (now - started > std::chrono::seconds(120)) e.Quit();
  };
  frontend::Options o;
  o.mute = true;
  e.SetInputSource(nullptr);
  const int status = frontend::desktop::Run(e, o, nullptr, afterStep, {}, [&](char key) { return watching.Key(key); },
                         [&](engine::InputSource* device) { watching.SetDevice(device); });
  EXPECT_EQ(status, 0);
  tools.clear();
  EXPECT_TRUE(played) << "WATCH was not clicked; see " << dir;
  EXPECT_GT(stepsAtFour, 30) << "4x was not clicked; see " << dir;
  EXPECT_TRUE(fourFold) << "at 4x a step of the window was not four of the match";
  EXPECT_TRUE(jumped) << "SKIP did not move the match on";
  EXPECT_TRUE(cameAfterSkip) << "no wicket or boundary after SKIP (from " << timeAtSkip << " s)";
  EXPECT_TRUE(backOnRecords) << "BACK did not come back to the records page";
  EXPECT_FALSE(watching.playing());
  EXPECT_EQ(engine::Prefs::Backend().Entries(), storeBefore);
  // The window tests share a process: the next starts from a game as it stands at launch.
  content::ResetSessionState();
  engine::RenderSettings::Reset();
  if (!HasFailure()) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// WATCH in a window of a phone's shape (844 x 390 CSS pixels at 1.5 pixels each) of a match the
// headless game played at 1280 x 720: the bar stands where its layout puts it on this screen, in
// the scoreboard's colours with 1x marked in gold, over the run-up of the first wicket or boundary.
TEST(WindowReplayBar, DrawnForThePhoneItIsWatchedOn) {
  ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
  FreshGame();
  engine::Engine e;
  PlaySeedSevenHeadless(e);
  if (HasFatalFailure()) return;
  constexpr int kWidth = 1266, kHeight = 585;

  session::ReplaySession watching(e, nullptr);
  GameData::canRate = false;
  e.LoadSceneNow(1);
  e.SetScreenSize(kWidth, kHeight);
  ReplayRequest::Ask(ReplayRequest::Kind::Watch, MatchRecords::Recent(1).front().id);
  watching.AfterStep();
  ASSERT_TRUE(watching.playing());
  watching.Skip();
  const char* keep = std::getenv("CRICKET_TEST_PICTURES");
  frontend::Options o;
  o.mute = true;
  o.windowWidth = kWidth;
  o.windowHeight = kHeight;
  o.screenshotPath = keep ? std::string(keep) + "/replay_bar_phone.png"
                          : ::testing::TempDir() + "cricket_replay_bar_" + std::to_string(getpid()) + ".png";
  o.screenshotAt = e.time() + 2.0;
  EXPECT_EQ(frontend::desktop::Run(e, o, nullptr, [&] { watching.AfterStep(); }), 0);
  ASSERT_TRUE(watching.playing());
  const content::ReplayBar* bar = watching.bar();
  ASSERT_NE(bar, nullptr);
  PngImage img = PngImage::Load(*o.screenshotPath);
  if (!keep) std::remove(o.screenshotPath->c_str());
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_GT(img.DistinctColours(), 16);
  // Between the window's steps the screen is the phone's: the bar is laid out for it, and its
  // marked 1x face is gold where that layout puts it, the panel dark beside it.
  ASSERT_EQ(e.screenWidth(), kWidth);
  const engine::UiRect one = engine::ScreenRectOf(*bar->speedButton(1)->node());
  const engine::UiRect panel = engine::ScreenRectOf(*bar->panel());
  EXPECT_LE(panel.max().x, kWidth * 0.4f) << "the bar reaches into the middle of the picture";
  const Rgb face = img.At(static_cast<int>(one.min.x + 6), kHeight - static_cast<int>(one.max().y - 6));
  EXPECT_TRUE(face.r > 200 && face.g > 150 && face.b < 90)
      << "1x is not gold: " << int(face.r) << "," << int(face.g) << "," << int(face.b);
  const Rgb dark = img.At(static_cast<int>(panel.min.x + 3), kHeight - static_cast<int>(panel.min.y + 3));
  EXPECT_TRUE(dark.r < 60 && dark.g < 70 && dark.b < 90)
      << "the panel is not dark: " << int(dark.r) << "," << int(dark.g) << "," << int(dark.b);
  watching.Exit();
  content::ResetSessionState();
  engine::RenderSettings::Reset();
}

}  // namespace
}  // namespace frontend::desktop
