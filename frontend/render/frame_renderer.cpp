#include "frontend/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/log.h"
#include "frontend/render/ads_overlay_view.h"

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFont_size;

namespace frontend::render {

bool FrameRenderer::Init() {
  if (!font_.Build(kEmbeddedFont, kEmbeddedFont_size) || !scene_.Init() || !ui_.Init(&font_)) return false;
  // Edges are smoothed by multisampling: in the drawable itself where it has samples (a WebGL
  // canvas with antialiasing), else in the renderer's own target. A desktop window always takes
  // the target: a multisampled window is not honoured everywhere (a software GL under a virtual X
  // server reports samples it never draws), the target's samples are.
  GLint drawableSamples = 0;
  glGetIntegerv(GL_SAMPLES, &drawableSamples);
  glGetIntegerv(GL_MAX_SAMPLES, &device_samples_);
  drawable_samples_ = !IsDesktopGl() && drawableSamples > 0;
  return true;
}

void FrameRenderer::Draw(engine::Engine& engine, int width, int height, double seconds, RenderStats& stats) {
  stats.Reset();
  const auto now = std::chrono::steady_clock::now();
  if (last_frame_) {
    const int before = scale_.level();
    scale_.AddFrame(std::chrono::duration<double>(now - *last_frame_).count());
    if (scale_.level() != before) {
      char line[64];
      std::snprintf(line, sizeof line, "drawing scale %.2f%s", static_cast<double>(scale_.scale()),
                    scale_.multisampled() ? ", multisampled" : "");
      engine::Log(line);
    }
  }
  last_frame_ = now;
  textures_.Sweep();

  GLint drawable = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawable);
  const float scale = hold_full_ ? 1.0f : scale_.scale();
  const bool smooth = (hold_full_ || scale_.multisampled()) && !drawable_samples_ && device_samples_ > 1;
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  stats.drawScale = 1;
  if ((scale < 1 || smooth) && target_.Bind(w, h, smooth ? kSamples : 0)) {
    scene_.Draw(engine, w, h, textures_, stats);
    target_.Present(static_cast<GLuint>(drawable), width, height);
    ++stats.drawCalls;
    stats.drawScale = scale;
  } else {
    scene_.Draw(engine, width, height, textures_, stats);
  }
  ui_.Begin(width, height);
  ui_.AddCanvases(engine, textures_);
  AddAdsOverlay(ui_, width, height, seconds);
  ui_.Flush(stats);
}

}  // namespace frontend::render
