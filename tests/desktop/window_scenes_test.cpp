// Every scene of the game's build list drawn in a window: it must come out as a picture (not one
// flat colour) without the renderer tripping over real content. Scenes not built yet are empty
// and skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "frontend/desktop/desktop_app.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

class WindowScenes : public ::testing::TestWithParam<int> {};

TEST_P(WindowScenes, DrawsAPicture) {
  ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::RenderSettings::Reset();
  // CRICKET_TEST_PICTURES=DIR keeps the pictures there for a look.
  const char* keep = std::getenv("CRICKET_TEST_PICTURES");
  std::string path = keep ? std::string(keep) + "/scene_" + std::to_string(GetParam()) + ".png"
                          : ::testing::TempDir() + "cricket_scene_" + std::to_string(GetParam()) + "_" +
                                std::to_string(getpid()) + ".png";
  {
    engine::Engine e;
    content::RegisterScenes(e);
    ASSERT_LT(GetParam(), e.scenes().sceneCount());
    e.LoadSceneNow(GetParam());
    if (e.nodeCount() == 0) GTEST_SKIP() << "scene " << GetParam() << " is not built yet";
    frontend::Options o;
    o.mute = true;
    o.screenshotPath = path;
    o.screenshotAt = 1.5;  // past the first show animations
    ASSERT_EQ(frontend::desktop::Run(e, o, nullptr), 0);
  }
  PngImage img = PngImage::Load(path);
  if (!keep) std::remove(path.c_str());
  ASSERT_EQ(img.width, 1280);
  EXPECT_GT(img.DistinctColours(), 16) << "a flat picture";
  engine::RenderSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(BuildList, WindowScenes, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace frontend::desktop
