#pragma once
// Where the menu's title page and match page lie on a 1280 × 720 screen, from the headless
// game's own layout, and the picture checks that the Play button opened the match page.

#include "engine/ui/ui_rect.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {

inline constexpr int kMenuScene = 1;
inline constexpr const char* kPlayButton = "Canvas/TitlePage/PlayHolder/PlayBtn";
inline constexpr double kSettled = 3.0;  // seconds of game time for the title page to have come in

struct Layout {
  engine::Vec2 play;        // pixels, origin bottom left
  engine::UiRect playRect;  // pixels
  engine::UiRect matchBox;  // where the match page's panel comes to rest
};

// Runs the menu headless (an Engine of its own: call it while no other exists).
Layout MenuLayout();

inline constexpr const char* kContinueButton = "Canvas/TitlePage/ContinueHolder/ContinueBtn";
// Where the title page's CONTINUE lies once it has come in with a match kept, pixels, origin
// bottom left (the rect's size is 0 when there is no such button). Runs the menu headless, as
// MenuLayout does.
engine::UiRect ContinueRect();

// Mean difference per pixel (sum over r, g, b) of two pictures inside a rect of screen pixels.
double MeanDifference(const PngImage& a, const PngImage& b, const engine::UiRect& pixels);

// `before` shows the title page, `after` the match page that Play opened.
void ExpectMatchPageOpened(const Layout& layout, const PngImage& before, const PngImage& after);

}  // namespace frontend::desktop
