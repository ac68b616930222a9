/*
 * Turns the nodes of the UI canvases into screen-space quads, gathers them into batches by texture
 * and draws one call per batch. After a single Init, each frame runs Begin, then the Add calls,
 * then Flush. Images, plain rects and glyphs all pass through Quad, which picks the batch, so the
 * order of the Add calls decides what covers what. Text and plain rects share the font atlas, and
 * a vertex edge above zero tells the shader to treat the texture's alpha as a distance.
 */
#include "frontend/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"

namespace frontend::render {
namespace {

// Positions are pixels with y growing upwards: on a 1280 wide screen, x = 320 becomes 0.25 * 2 - 1
// = -0.5.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vEdge = aEdge;
}
)";

// The floor of 1e-4 keeps the two smoothstep edges apart where the field is flat, since equal
// edges give an undefined result.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (vEdge > 0.0) {
    // Text: the atlas holds distances; the outline sits at vEdge, smoothed over about a pixel.
    float w = max(fwidth(t.a) * 0.7, 1e-4);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(vEdge - w, vEdge + w, t.a));
  } else {
    fragColor = t * vColor;
  }
}
)";

// Rects that merely touch don't overlap: spans 0..10 and 10..20 fail the strict test, so
// neighbours can still share a batch.
bool Overlaps(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The result may also cover gaps between the two rects. As batch bounds that is only cautious: it
// can cost an extra batch but can't upset the drawing order.
engine::UiRect Union(const engine::UiRect& a, const engine::UiRect& b) {
  engine::Vec2 lo{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)};
  engine::Vec2 hi{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)};
  return {lo, hi - lo};
}

constexpr float kBoldWidening = 22;  // field units (about 0.9 baked pixels per side)

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

UiRenderer::~UiRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

// The font is kept by pointer and must outlive the renderer's use of it. A failed shader build
// returns before any buffer or texture is created.
bool UiRenderer::Init(const FontAtlas* font) {
  font_ = font;
  if (!program_.Build("ui", kUiVertex, kUiFragment)) return false;
  u_screen_ = program_.Uniform("uScreen");
  u_texture_ = program_.Uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, edge)));
  glBindVertexArray(0);
  atlas_ = CreateTexture(font->width(), font->height(), font->rgba().data(), true, false);
  return true;
}

void UiRenderer::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  scale_ = engine::Canvas::ScaleFactor(width, height);
  batch_count_ = 0;
}

void UiRenderer::Quad(GLuint texture, const engine::UiRect& r, float u0, float v0, float u1, float v1,
                      engine::Color c, float edge) {
  if (c.a <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
  // Pages wait off screen until they slide in; nothing of them needs drawing there.
  if (!Overlaps(r, {{0, 0}, {static_cast<float>(width_), static_cast<float>(height_)}})) return;
  Batch* target = nullptr;
  // Walks from the newest batch back and settles on the earliest one with this texture that can be
  // reached. It stops at the first batch whose bounds overlap the quad, because joining anything
  // older would draw the quad beneath it; that batch itself may still be joined, as its new
  // vertices go last. With batches A (atlas) and B (picture), an atlas quad clear of B joins A,
  // while one over B opens a third batch.
  for (size_t i = batch_count_; i-- > 0;) {
    Batch& b = batches_[i];
    if (b.texture == texture) target = &b;
    if (Overlaps(b.bounds, r)) break;
  }
  if (!target) {
    // Slots from earlier frames are reused with their vertex storage. The pointer is taken after
    // the vector grows, since growth may move the batches.
    if (batch_count_ == batches_.size()) batches_.emplace_back();
    target = &batches_[batch_count_++];
    target->texture = texture;
    target->bounds = r;
    target->vertices.clear();
  } else {
    target->bounds = Union(target->bounds, r);
  }
  std::uint8_t cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
  float x0 = r.min.x, y0 = r.min.y, x1 = r.max().x, y1 = r.max().y;
  Vertex a{x0, y0, u0, v0, cr, cg, cb, ca, edge}, b{x1, y0, u1, v0, cr, cg, cb, ca, edge},
      d{x1, y1, u1, v1, cr, cg, cb, ca, edge}, e{x0, y1, u0, v1, cr, cg, cb, ca, edge};
  target->vertices.insert(target->vertices.end(), {a, b, d, a, d, e});
}

// Every corner samples the same white spot of the atlas, so the colour comes out unchanged and
// rects can batch with text.
void UiRenderer::AddRect(const engine::UiRect& rect, engine::Color color) {
  float u = font_->whiteU(), v = font_->whiteV();
  Quad(atlas_, rect, u, v, u, v, color);
}

// Dividing by 255 matches the 0..1 alpha the shader samples; bold lowers the threshold by 22 /
// 255, about 0.086.
void UiRenderer::AddText(std::string_view text, const engine::UiRect& rect, float lineHeight,
                         engine::Color color, engine::TextAnchor alignment, bool bold) {
  // Bold without a bold face: the outline drawn a little further out along the field.
  float edge = (FontAtlas::kSdfOnEdge - (bold ? kBoldWidening : 0)) / 255.0f;
  for (const GlyphQuad& g : font_->Layout(text, rect, lineHeight, alignment))
    Quad(atlas_, {{g.x0, g.y0}, {g.x1 - g.x0, g.y1 - g.y0}}, g.u0, g.v0, g.u1, g.v1, color, edge);
}

void UiRenderer::AddCanvases(engine::Engine& engine, TextureCache& textures) {
  auto* events = engine.FindSystem<engine::UiEventSystem>();
  if (!events) return;
  // Rebuilt on each call because the keys are raw image pointers, which may be stale by the next
  // one. If two buttons share an image, the later tint wins.
  tints_.clear();
  for (engine::Button* b : engine.FindComponents<engine::Button>())
    if (engine::Image* img = b->targetGraphic.get()) tints_[img] = b->tint();
  for (engine::Canvas* canvas : events->canvases())
    canvas->Walk([&](engine::Node& node, const engine::UiRect& rect) { DrawNode(node, rect, textures); });
}

void UiRenderer::DrawNode(engine::Node& node, const engine::UiRect& canvasRect, TextureCache& textures) {
  engine::UiRect rect = engine::Canvas::CanvasToScreen(canvasRect);
  for (const auto& component : node.components()) {
    if (component->IsDestroying()) continue;
    engine::Component* raw = component.get();
    if (auto* img = dynamic_cast<engine::Image*>(raw)) {
      if (!img->enabled) continue;
      engine::Color color = img->color;
      if (auto it = tints_.find(img); it != tints_.end()) color = color * it->second;
      engine::UiRect part = img->FillFraction();
      engine::UiRect shown = img->FilledRect(rect);
      const engine::Sprite* sprite = img->sprite.get();
      if (!sprite || !sprite->texture) {
        AddRect(shown, color);
        continue;
      }
      const engine::Texture& tex = *sprite->texture;
      float w = static_cast<float>(std::max(tex.width, 1)), h = static_cast<float>(std::max(tex.height, 1));
      float sw = sprite->width > 0 ? static_cast<float>(sprite->width) : w;
      float sh = sprite->height > 0 ? static_cast<float>(sprite->height) : h;
      float u0 = sprite->x / w, u1 = (sprite->x + sw) / w;
      // Row 0 of the texture is at v = 0, so the sprite's top has the smaller v: y 64 and height
      // 64 in a 256 high texture give vTop 0.25 and vBottom 0.5.
      float vTop = sprite->y / h, vBottom = (sprite->y + sh) / h;
      // The fill shows the same part of the sprite as of the rect.
      float fu0 = u0 + (u1 - u0) * part.min.x, fu1 = u0 + (u1 - u0) * part.max().x;
      // Screen y runs upwards while v runs down, so this starts at vBottom. With those numbers, a
      // fill of the lower half goes from 0.5 to 0.375.
      float fv0 = vBottom + (vTop - vBottom) * part.min.y, fv1 = vBottom + (vTop - vBottom) * part.max().y;
      Quad(textures.Get(sprite->texture), shown, fu0, fv0, fu1, fv1, color);
    } else if (auto* ri = dynamic_cast<engine::RawImage*>(raw)) {
      if (!ri->enabled) continue;
      if (!ri->texture) {
        AddRect(rect, ri->color);
        continue;
      }
      const engine::UiRect& uv = ri->uvRect;
      // uvRect counts v from the bottom, hence the flip: a full 0..1 rect gives v 1 at the lower
      // edge and 0 at the upper.
      Quad(textures.Get(ri->texture), rect, uv.min.x, 1 - uv.min.y, uv.max().x, 1 - uv.max().y, ri->color);
    } else if (auto* text = dynamic_cast<engine::Text*>(raw)) {
      if (!text->enabled || text->text.empty()) continue;
      // Pages grow from nothing when shown: the text scales with its parents.
      float grow = std::fabs(engine::FrameOf(node).scale.y);
      // A size of 20 with scale_ 1.5 and grow 0.5 gives a line height of 15 pixels.
      AddText(text->text, rect, text->fontSize * scale_ * grow, text->color, text->alignment, text->bold);
    }
  }
}

// Joins the batches into one upload and draws each by its offset: batches of 12 and 6 vertices
// start at 0 and 12. The batches are kept until Begin, so a second Flush would draw them again.
void UiRenderer::Flush(RenderStats& stats) {
  vertices_.clear();
  for (size_t i = 0; i < batch_count_; ++i)
    vertices_.insert(vertices_.end(), batches_[i].vertices.begin(), batches_[i].vertices.end());
  if (vertices_.empty()) return;
  stats.uiQuads += static_cast<int>(vertices_.size() / 6);
  glViewport(0, 0, width_, height_);
  // Batch order alone decides what is on top. Depth test and culling stay off on return, so a
  // later pass must enable what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, not 0.25 +
  // 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(u_screen_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(u_texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (size_t i = 0; i < batch_count_; ++i) {
    auto count = static_cast<GLsizei>(batches_[i].vertices.size());
    glBindTexture(GL_TEXTURE_2D, batches_[i].texture);
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace frontend::render
