#pragma once
// One frame of the game as a front end shows it: the 3D world from the scene's camera, every
// canvas of the UI over it, and the rewarded video's overlay over everything. The desktop window
// and the browser page both draw through this, into whatever framebuffer is bound.
//
// The world is drawn at the scale that holds the frame rate (resolution_scale.h), measured from
// the time between this renderer's frames, and multisampled; the UI is always drawn at full size.

#include <chrono>
#include <optional>

#include "engine/core/engine.h"
#include "frontend/render/font_atlas.h"
#include "frontend/render/render_stats.h"
#include "frontend/render/resolution_scale.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/render/scene_target.h"
#include "frontend/render/texture_cache.h"
#include "frontend/render/ui_renderer.h"

namespace frontend::render {

class FrameRenderer {
 public:
  // Needs a current GL context (3.3 core or ES 3.0); builds the font atlas from the game's
  // embedded font and compiles the shaders. False (and a log line) when something failed.
  bool Init();
  // Draws the engine's current state into a `width` × `height` drawable; `seconds` of unscaled
  // time drive the ad overlay's countdown.
  void Draw(engine::Engine& engine, int width, int height, double seconds, RenderStats& stats);
  // Full size and multisampled whatever the frames cost (a screenshot is the same picture on
  // every machine); false: the level the measured frames allow.
  void HoldFullQuality(bool hold) { hold_full_ = hold; }

 private:
  FontAtlas font_;
  TextureCache textures_;
  SceneRenderer scene_;
  SceneTarget target_;
  UiRenderer ui_;
  ResolutionScale scale_;
  static constexpr int kSamples = 4;
  bool hold_full_ = false;
  bool drawable_samples_ = false;  // the drawable smooths its own edges
  GLint device_samples_ = 0;       // the most a target can have
  std::optional<std::chrono::steady_clock::time_point> last_frame_;
};

}  // namespace frontend::render
