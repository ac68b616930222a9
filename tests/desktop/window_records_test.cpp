// The scorecard of a real match, its wagon wheel and its run-rate worm, and the records page,
// drawn in the window: each must come out as a picture, and the pictures must show what they
// claim (the innings' lines in their colours, the shots in theirs). CRICKET_TEST_PICTURES=DIR
// keeps them there (tools/screenshots puts them in docs/screenshots).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/match_pictures.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"
#include "menu/menu.h"
#include "squad/other_pages.h"
#include "squad/scorecard_page.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

std::string PicturePath(const std::string& name) {
  const char* keep = std::getenv("CRICKET_TEST_PICTURES");
  return keep ? std::string(keep) + "/" + name + ".png"
              : ::testing::TempDir() + "cricket_" + name + "_" + std::to_string(getpid()) + ".png";
}

// Draws the engine's scene as it stands, half a second on.
PngImage Picture(engine::Engine& e, const std::string& name) {
  frontend::Options o;
  o.mute = true;
  o.screenshotPath = PicturePath(name);
  o.screenshotAt = e.time() + 0.5;
  EXPECT_EQ(Run(e, o, nullptr), 0);
  PngImage img = PngImage::Load(*o.screenshotPath);
  if (!std::getenv("CRICKET_TEST_PICTURES")) std::remove(o.screenshotPath->c_str());
  return img;
}

// Pixels of about colour `c` inside the box [x0, x1) x [y0, y1) (from the top left).
int CountNear(const PngImage& img, engine::Color c, int x0, int y0, int x1, int y1) {
  const auto near = [](int a, float b) { return std::abs(a - static_cast<int>(b * 255)) < 40; };
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = img.At(x, y);
      if (near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b)) ++n;
    }
  return n;
}

TEST(WindowRecords, ScorecardWagonWheelWormAndRecordsPage) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  content::ResetSessionState();
  const std::uint64_t seed = 7;  // the README's match
  engine::Random::InitState(seed);
  engine::Engine e;
  content::RegisterScenes(e);
  frontend::ParseResult parsed = frontend::ParseOptions({"--headless", "--seed", "7", "--overs",
                                                         "2", "--matches", "3", "--quiet"});
  ASSERT_EQ(headless::Run(e, parsed.options, seed), 0);
  ASSERT_EQ(MatchRecords::Recent(5).size(), 3u);

  // The result page again, as the match left it, with its scorecard open.
  OtherPages::action = "GameComplete";
  e.LoadSceneNow(2);
  e.Step(1.0f / 60);
  ScorecardPage* card = OtherPages::intance ? OtherPages::intance->scorecard : nullptr;
  ASSERT_NE(card, nullptr);
  card->Open();
  PngImage scorecard = Picture(e, "scorecard");
  ASSERT_EQ(scorecard.width, 1280);
  EXPECT_GT(scorecard.DistinctColours(), 16);

  card->ShowView(ScorecardPage::kWagonWheel);
  PngImage wheel = Picture(e, "wagon_wheel");
  // In the wheel (the legend beside it left out), a line in its colour for each kind of shot
  // the player's innings hit, and none for a kind it did not.
  const Scorecard scored = MakeScorecard(*MatchRecords::Latest());
  for (int runs : {1, 2, 4, 6}) {
    int shots = 0;
    for (const Scorecard::Shot& s : scored.YourInnings().shots) shots += s.runs == runs;
    const int ink = CountNear(wheel, content::art::ShotColour(runs), 180, 160, 660, 640);
    SCOPED_TRACE(std::to_string(shots) + " shots of " + std::to_string(runs));
    if (shots > 0) {
      EXPECT_GT(ink, 150 * shots);
    } else {
      EXPECT_LT(ink, 40);
    }
  }

  card->ShowView(ScorecardPage::kWorm);
  PngImage worm = Picture(e, "run_rate_worm");
  // Both innings' lines in the plot, under the legend.
  EXPECT_GT(CountNear(worm, content::art::InningsColour(0), 185, 150, 1180, 620), 1500);
  EXPECT_GT(CountNear(worm, content::art::InningsColour(1), 185, 150, 1180, 620), 1500);

  // The records page from the title page (with no rating prompt over it).
  GameData::canRate = false;
  e.LoadSceneNow(1);
  e.Step(1.0f / 60);
  Menu* menu = Menu::Live();
  ASSERT_NE(menu, nullptr);
  menu->OnRecordsPage();
  for (int i = 0; i < 40; ++i) e.Step(1.0f / 60);
  ASSERT_EQ(menu->currentPage, "Records");
  PngImage records = Picture(e, "records");
  EXPECT_GT(records.DistinctColours(), 16);
  engine::RenderSettings::Reset();
}

}  // namespace
}  // namespace frontend::desktop
