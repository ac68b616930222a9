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
#include "tests/desktop/menu_layout.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {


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

TEST(WindowMenu, ClickingPlayWithTheMouseOpensTheMatchPage) {
  ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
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
  ExpectMatchPageOpened(layout, before, after);
  if (!HasFailure()) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace frontend::desktop
