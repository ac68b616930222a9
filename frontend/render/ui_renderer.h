#pragma once
// Draws every canvas of the running scene over the 3D view, in the UI's draw order (canvases by
// sorting order, then depth-first), scaled to fit the window and centred in it. Quads are batched
// while the texture stays the same: text and plain rectangles share the font atlas, so a page of
// labels and panels is one draw call.

#include "frontend/render/gl.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_rect.h"
#include "frontend/render/font_atlas.h"
#include "frontend/render/gl_program.h"
#include "frontend/render/render_stats.h"
#include "frontend/render/texture_cache.h"

namespace frontend::render {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(const FontAtlas* font);

  // Starts a frame's UI: collects the canvases' quads.
  void Begin(int width, int height);
  void AddCanvases(engine::Engine& engine, TextureCache& textures);
  // Quads in screen pixels (origin bottom left), for overlays drawn outside the canvases.
  void AddRect(const engine::UiRect& rect, engine::Color color);
  void AddText(std::string_view text, const engine::UiRect& rect, float lineHeight,
               engine::Color color, engine::TextAnchor alignment, bool bold = false);
  // Sends the collected quads to the GPU.
  void Flush(RenderStats& stats);

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    float edge;  // text: the distance of the outline in the atlas (0..1); 0 for images
  };
  // Quads of one texture that can be drawn together. A quad joins the earliest batch of its
  // texture that nothing drawn since overlaps, so labels and panels spread over a page merge
  // without changing what covers what.
  struct Batch {
    GLuint texture;
    engine::UiRect bounds;
    std::vector<Vertex> vertices;
  };
  // A quad over `rect` showing the texture window (u0, v0) at the bottom left to (u1, v1) at the
  // top right, in GL texture coordinates (t = 0 at the first row).
  void Quad(GLuint texture, const engine::UiRect& rect, float u0, float v0, float u1, float v1,
            engine::Color color, float edge = 0);
  void DrawNode(engine::Node& node, const engine::UiRect& canvasRect, TextureCache& textures);

  const FontAtlas* font_ = nullptr;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, atlas_ = 0;
  GLint u_screen_ = -1, u_texture_ = -1;
  int width_ = 0, height_ = 0;
  float scale_ = 1;
  std::vector<Vertex> vertices_;  // all batches end to end, for the upload
  std::vector<Batch> batches_;
  size_t batch_count_ = 0;        // batches_ in use this frame; the rest keep their memory
  std::unordered_map<const void*, engine::Color> tints_;  // Image* → its button's state tint
};

}  // namespace frontend::render
