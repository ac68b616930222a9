/*
 * Wires the font, scene and UI renderers into one start-up step and one per-frame sequence: world
 * first, then canvases, then the overlay, which is added between Begin and Flush so that it comes
 * after the canvases.
 */
#include "frontend/render/frame_renderer.h"

#include "frontend/render/ads_overlay_view.h"
#include "frontend/render/figure_poser.h"

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFont_size;

namespace frontend::render {

bool FrameRenderer::Init() {
  // The chain stops at the first failure, and font_ is built before ui_ receives its address.
  if (!font_.Build(kEmbeddedFont, kEmbeddedFont_size) || !scene_.Init() || !ui_.Init(&font_)) return false;
  scene_.SetPoseHook(&PoseFromAnimator);
  return true;
}

void FrameRenderer::Draw(engine::Engine& engine, int width, int height, double seconds, RenderStats& stats) {
  stats.Reset();
  textures_.Sweep();
  scene_.Draw(engine, width, height, textures_, stats);
  ui_.Begin(width, height);
  ui_.AddCanvases(engine, textures_);
  AddAdsOverlay(ui_, width, height, seconds);
  ui_.Flush(stats);
}

}  // namespace frontend::render
