// WATCH and HIGHLIGHTS in the window: the records page shows WATCH on each recorded match, a
// tap on it plays the match again in the match scene and comes back to the records, and the
// highlights show a wicket or a boundary from its run-up; the store is the same after.
// CRICKET_TEST_PICTURES=DIR keeps the pictures (tools/screenshots puts them in docs/screenshots).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "engine/ui/rect_transform.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_session.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/replay_request.h"
#include "menu/menu.h"
#include "menu/records_page.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

std::string PicturePath(const std::string& name) {
  const char* keep = std::getenv("CRICKET_TEST_PICTURES");
  return keep ? std::string(keep) + "/" + name + ".png"
              : ::testing::TempDir() + "cricket_" + name + "_" + std::to_string(getpid()) + ".png";
}

// Draws the game `seconds` on, the replay session stepped with it.
PngImage Picture(engine::Engine& e, const std::string& name, double seconds,
                 session::ReplaySession& watching) {
  frontend::Options o;
  o.mute = true;
  o.screenshotPath = PicturePath(name);
  o.screenshotAt = e.time() + seconds;
  EXPECT_EQ(Run(e, o, nullptr, [&] { watching.AfterStep(); }), 0);
  PngImage img = PngImage::Load(*o.screenshotPath);
  if (!std::getenv("CRICKET_TEST_PICTURES")) std::remove(o.screenshotPath->c_str());
  return img;
}

TEST(WindowMatchReplay, WatchFromTheRecordsPageAndHighlights) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  content::ResetSessionState();
  engine::Random::InitState(7);
  engine::Engine e;
  content::RegisterScenes(e);
  frontend::ParseResult parsed = frontend::ParseOptions(
      {"--headless", "--seed", "7", "--overs", "2", "--matches", "2", "--quiet"});
  testing::internal::CaptureStdout();
  ASSERT_EQ(headless::Run(e, parsed.options, 7), 0);
  testing::internal::GetCapturedStdout();
  const auto storeBefore = engine::Prefs::Backend().Entries();
  session::ReplaySession watching(e, nullptr);

  // The records page, WATCH on both matches.
  GameData::canRate = false;
  e.LoadSceneNow(1);
  e.Step(1.0f / 60);
  Menu* menu = Menu::Live();
  ASSERT_NE(menu, nullptr);
  menu->OnRecordsPage();
  for (int i = 0; i < 40; ++i) e.Step(1.0f / 60);
  ASSERT_EQ(menu->currentPage, "Records");
  RecordsPage* records = menu->records;
  ASSERT_NE(records, nullptr);
  ASSERT_NE(records->watchButton, nullptr);
  EXPECT_TRUE(records->watchButton->activeInHierarchy());
  // The newest is chosen; > goes to the other match with a replay and no further, < comes back.
  EXPECT_EQ(records->selected, 0);
  records->OnRecordNext();
  EXPECT_EQ(records->selected, 1);
  records->OnRecordNext();
  EXPECT_EQ(records->selected, 1);
  records->OnRecordPrevious();
  EXPECT_EQ(records->selected, 0);
  PngImage page = Picture(e, "records_watch", 0.5, watching);
  EXPECT_GT(page.DistinctColours(), 16);

  // A tap on WATCH, the newest match chosen, plays it in the match scene.
  engine::ScriptedInput taps;
  e.SetInputSource(&taps);
  taps.Tap(engine::ScreenCenterOf(*records->watchButton));
  for (int i = 0; i < 4 && !watching.playing(); ++i) {
    e.Step(1.0f / 60);
    watching.AfterStep();
  }
  ASSERT_TRUE(watching.playing());
  watching.SetSpeed(4);
  for (int i = 0; i < 60 * 40 && !GameManager::instance.get(); ++i) {
    e.Step(1.0f / 60);
    watching.AfterStep();
  }
  ASSERT_NE(GameManager::instance.get(), nullptr);
  // SKIP: to the run-up of the next wicket or boundary, drawn from there.
  watching.SetSpeed(1);
  watching.Skip();
  PngImage moment = Picture(e, "replay_watch", 3.0, watching);
  EXPECT_GT(moment.DistinctColours(), 16);
  // Escape: back to the records page, nothing of the store changed.
  EXPECT_TRUE(watching.Key(27));
  EXPECT_FALSE(watching.playing());
  e.SetInputSource(nullptr);
  for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
  ASSERT_NE(Menu::Live(), nullptr);
  EXPECT_EQ(Menu::Live()->currentPage, "Records");
  EXPECT_EQ(engine::Prefs::Backend().Entries(), storeBefore);

  // The highlights of the first match: its first wicket or boundary from the run-up.
  ReplayRequest::Ask(ReplayRequest::Kind::Highlights, MatchRecords::Recent(2).back().id);
  watching.AfterStep();
  ASSERT_TRUE(watching.playing());
  e.Step(1.0f / 60);
  watching.AfterStep();
  ASSERT_NE(GameManager::instance.get(), nullptr);
  PngImage highlight = Picture(e, "highlights", 3.2, watching);
  EXPECT_GT(highlight.DistinctColours(), 16);
  while (watching.playing()) {
    e.Step(1.0f / 60);
    watching.AfterStep();
  }
  EXPECT_EQ(watching.message(), "");
  // Back on the records page again, where HIGHLIGHTS of a kept match was asked for.
  for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
  ASSERT_NE(Menu::Live(), nullptr);
  EXPECT_EQ(Menu::Live()->currentPage, "Records");
  EXPECT_EQ(engine::Prefs::Backend().Entries(), storeBefore);
  engine::RenderSettings::Reset();
}

}  // namespace
}  // namespace frontend::desktop
