/*
 * Plays the real menu scene without a window to learn where its buttons and panel lie, then
 * compares two pictures of the screen inside those rects. MenuLayout and ContinueRect each swap in
 * memory prefs before creating their engine, so stored settings do not shift the layout. Rects
 * count y up from the bottom while picture rows count down from the top, hence the 720 minus y in
 * the picture code.
 */
#include "tests/desktop/menu_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/ui/rect_transform.h"
#include "match_state/match_resume.h"
#include "menu/menu.h"

namespace frontend::desktop {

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
  // 180 steps are three seconds of game time, letting the panel stop moving before its rect is
  // read.
  for (int i = 0; i < 180; ++i) e.Step(1.0f / 60);
  if (engine::Node* box = menu->menu_middle->Find("Box")) l.matchBox = engine::ScreenRectOf(*box);
  return l;
}

engine::UiRect ContinueRect() {
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  // Set before the scene loads, so the title page comes up with a match to continue.
  engine::Prefs::SetInt(MatchResume::kInProgress, 1);
  engine::Prefs::SetString(MatchResume::kScene, "Game");
  engine::Engine e;
  content::RegisterScenes(e);
  e.SetScreenSize(1280, 720);
  e.LoadSceneNow(kMenuScene);
  while (e.time() < kSettled) e.Step(1.0f / 60);
  engine::Node* button = e.Find(kContinueButton);
  return button && button->activeInHierarchy() ? engine::ScreenRectOf(*button) : engine::UiRect{};
}

double MeanDifference(const PngImage& a, const PngImage& b, const engine::UiRect& pixels) {
  double sum = 0;
  int n = 0;
  // A rect from y 100 to 150 covers rows 570 to 619; every second row and column is sampled.
  for (int y = static_cast<int>(720 - pixels.max().y); y < static_cast<int>(720 - pixels.min.y); y += 2)
    for (int x = static_cast<int>(pixels.min.x); x < static_cast<int>(pixels.max().x); x += 2) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      ++n;
    }
  // An empty rect gives 0, so a button or panel that was not found fails the minimum-difference
  // checks.
  return n ? sum / n : 0;
}

void ExpectMatchPageOpened(const Layout& layout, const PngImage& before, const PngImage& after) {
  ASSERT_EQ(before.width, 1280);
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
    // Four pixels either side keeps the samples apart despite the edge being cut to a whole pixel.
    Rgb in = after.At(edge + 4, row), out = after.At(edge - 4, row);
    EXPECT_GT(std::abs(in.r - out.r) + std::abs(in.g - out.g) + std::abs(in.b - out.b), 30) << "row " << row;
  }
}

}  // namespace frontend::desktop
