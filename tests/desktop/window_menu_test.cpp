// The title page in a real window, clicked with the X server's own pointer: the press travels
// through SDL, the window's input and the UI event system to the Play button, and the match
// page slides in where its layout puts it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/desktop/desktop_app.h"
#include "menu/menu.h"
#include "tests/desktop/child_process.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

constexpr int kMenuScene = 1;
constexpr const char* kPlayButton = "Canvas/TitlePage/PlayHolder/PlayBtn";
constexpr double kSettled = 3.0;  // seconds of game time for the title page to have come in

// Runs X tools at set moments of game time, from inside the game's own frame loop.
class XScript : public engine::Behaviour {
 public:
  struct Step {
    double at;
    std::vector<std::string> argv;
  };
  std::vector<Step> steps;
  std::string log;

  void Update() override {
    while (next_ < steps.size() && engine::Time::timeAsDouble() >= steps[next_].at)
      tools_.push_back(std::make_unique<ChildProcess>(steps[next_++].argv, "", log));
  }

 private:
  size_t next_ = 0;
  std::vector<std::unique_ptr<ChildProcess>> tools_;
};

struct Layout {
  engine::Vec2 play;        // pixels, origin bottom left
  engine::UiRect playRect;  // pixels
  engine::UiRect matchBox;  // where the match page's panel comes to rest
};

// The layout as the headless game computes it for a 1280 × 720 screen.
Layout MenuLayout() {
  Layout l;
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine e;
  content::RegisterScenes(e);
  e.SetScreenSize(1280, 720);
  e.LoadSceneNow(kMenuScene);
  while (e.time() < kSettled) e.Step(1.0f / 60);
  engine::Node* play = e.Find(kPlayButton);
  if (!play) return l;
  l.play = engine::ScreenCenterOf(*play);
  l.playRect = engine::ScreenRectOf(*play);
  Menu* menu = e.FindComponent<Menu>();
  if (!menu || !menu->menu_middle) return l;
  menu->OnPlayAtMenu();
  for (int i = 0; i < 180; ++i) e.Step(1.0f / 60);
  if (engine::Node* box = menu->menu_middle->Find("Box")) l.matchBox = engine::ScreenRectOf(*box);
  return l;
}

double MeanDifference(const PngImage& a, const PngImage& b, const engine::UiRect& pixels) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(720 - pixels.max().y); y < static_cast<int>(720 - pixels.min.y); y += 2)
    for (int x = static_cast<int>(pixels.min.x); x < static_cast<int>(pixels.max().x); x += 2) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      ++n;
    }
  return n ? sum / n : 0;
}

TEST(WindowMenu, ClickingPlayWithTheMouseOpensTheMatchPage) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  Layout layout = MenuLayout();
  ASSERT_GT(layout.playRect.size.x, 0) << "no " << kPlayButton << " in the menu scene";
  ASSERT_GT(layout.matchBox.size.x, 0) << "the match page has no Box";

  char tmpl[] = "/tmp/cricket_menu_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  char oldCwd[4096];
  ASSERT_NE(getcwd(oldCwd, sizeof oldCwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);  // the screenshot key writes here

  std::string page;
  {
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::RenderSettings::Reset();
    engine::Engine e;
    content::RegisterScenes(e);
    e.LoadSceneNow(kMenuScene);
    auto* script = e.CreateNode("XScript")->AddComponent<XScript>();
    script->log = dir + "/xdotool.log";
    // X's y grows down from the top of the window.
    std::string x = std::to_string(static_cast<int>(layout.play.x));
    std::string y = std::to_string(static_cast<int>(720 - layout.play.y));
    script->steps = {
        {kSettled - 0.5, {"xdotool", "search", "--name", "^Cricket$", "windowfocus", "--sync", "key", "F12"}},
        {kSettled, {"xdotool", "search", "--name", "^Cricket$", "mousemove", "--window", "%1", x, y, "click", "1"}},
    };
    frontend::Options o;
    o.mute = true;
    o.screenshotPath = dir + "/after.png";
    o.screenshotAt = kSettled + 3;
    EXPECT_EQ(frontend::desktop::Run(e, o, nullptr), 0);
    if (Menu* menu = e.FindComponent<Menu>()) page = menu->currentPage;
  }
  ASSERT_EQ(chdir(oldCwd), 0);

  EXPECT_EQ(page, "Menu") << "the click did not reach the Play button";
  PngImage before = PngImage::Load(dir + "/screenshot-1.png"), after = PngImage::Load(dir + "/after.png");
  ASSERT_EQ(before.width, 1280) << "no picture from the screenshot key";
  ASSERT_EQ(after.width, 1280);
  EXPECT_GT(before.DistinctColours(), 16);
  // The title page's button is drawn where its rect is, and gone once the page has left.
  EXPECT_GT(MeanDifference(before, after, layout.playRect), 20);
  // The match page's panel now covers its rect: the picture changed there...
  EXPECT_GT(MeanDifference(before, after, layout.matchBox), 10);
  // ...and its left edge lies where the layout puts it: the picture changes across the edge.
  for (float f : {0.25f, 0.5f, 0.75f}) {
    int row = static_cast<int>(720 - (layout.matchBox.min.y + layout.matchBox.size.y * f));
    int edge = static_cast<int>(layout.matchBox.min.x);
    Rgb in = after.At(edge + 4, row), out = after.At(edge - 4, row);
    EXPECT_GT(std::abs(in.r - out.r) + std::abs(in.g - out.g) + std::abs(in.b - out.b), 30) << "row " << row;
  }
  if (!HasFailure()) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace frontend::desktop
