#pragma once
// What one frame cost the GPU side, for the frame figures.

namespace frontend::render {

struct RenderStats {
  int drawCalls = 0;
  int meshes = 0;     // mesh renderers drawn
  int uiQuads = 0;
  float drawScale = 1;  // of the world's pixels against the drawable's

  void Reset() { *this = RenderStats{}; }
};

}  // namespace frontend::render
