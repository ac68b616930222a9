/*
 * Draws the ad screen from the state AdsOverlay keeps, and adds nothing while no ad shows.
 * Positions are written in the SDK's canvas units, and toScreen scales and centres them for the
 * window, so the picture, the text and the close button stay aligned at every window size.
 */
#include "frontend/render/ads_overlay_view.h"

#include <cmath>
#include <cstdio>

#include "engine/ads_sdk/ads_overlay.h"
#include "engine/ui/canvas.h"

namespace frontend::render {

void AddAdsOverlay(UiRenderer& ui, int width, int height, double seconds) {
  if (!engine::AdsOverlay::showing()) return;
  float s = engine::Canvas::ScaleFactor(width, height);
  engine::Vec2 offset{(static_cast<float>(width) - engine::AdsSdk::kCanvasWidth * s) * 0.5f,
                      (static_cast<float>(height) - engine::AdsSdk::kCanvasHeight * s) * 0.5f};
  auto toScreen = [&](engine::Vec2 min, engine::Vec2 size) {
    return engine::UiRect{offset + min * s, size * s};
  };
  // Given in window pixels, not through toScreen, so the backdrop also covers the margins outside
  // the scaled canvas.
  ui.AddRect({{0, 0}, {static_cast<float>(width), static_cast<float>(height)}}, {0.02f, 0.02f, 0.05f, 1});

  // The "video": a slowly turning band of colour behind the sponsor's line.
  float t = static_cast<float>(seconds);
  // Eight strips of 120 units span x 160 to 1120, the same width as the caption's rect.
  for (int i = 0; i < 8; ++i) {
    float phase = t * 0.6f + static_cast<float>(i) * 0.8f;
    engine::Color c{0.5f + 0.4f * std::sin(phase), 0.45f + 0.35f * std::sin(phase + 2.1f),
                    0.6f + 0.3f * std::sin(phase + 4.2f), 1};
    ui.AddRect(toScreen({160.0f + static_cast<float>(i) * 120, 200}, {120, 320}), c);
  }
  ui.AddText("Rewarded video", toScreen({160, 420}, {960, 80}), 56 * s, engine::Color::White(),
             engine::TextAnchor::MiddleCenter, true);

  char line[64];
  if (engine::AdsOverlay::countsDown()) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out.
    int left = static_cast<int>(std::ceil(engine::AdsOverlay::secondsLeft()));
    std::snprintf(line, sizeof line, "Reward in %d s", left < 0 ? 0 : left);
  } else {
    std::snprintf(line, sizeof line, "Playing");
  }
  ui.AddText(line, toScreen({24, 624}, {400, 72}), 32 * s, engine::Color::White(),
             engine::TextAnchor::MiddleLeft);

  engine::AdsRect close = engine::AdsOverlay::closeButtonRect();
  engine::UiRect button = toScreen(close.min, close.size);
  ui.AddRect(button, {1, 1, 1, 0.9f});
  ui.AddText("X", button, 52 * s, {0.1f, 0.1f, 0.1f, 1}, engine::TextAnchor::MiddleCenter, true);
}

}  // namespace frontend::render
