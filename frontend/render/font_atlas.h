#pragma once
// The game's font, every character it maps rasterised once with stb_truetype into an RGBA atlas of signed distance fields
// (white, distance in alpha) that also holds a block of solid white, so plain rectangles and text
// share one texture and a page of panels and labels usually goes out in one draw call.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace frontend::render {

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, origin bottom left, y up
  float u0, v0, u1, v1;  // atlas uvs at (x0, y0) and (x1, y1); v = 0 is the first row
};

class FontAtlas {
 public:
  static constexpr int kBakePixels = 40;  // line height the fields are made at; any size draws from it
  static constexpr int kAtlasSize = 1024;  // width; the height is what the glyphs need
  static constexpr int kSdfPadding = 5;    // pixels of field around each outline
  static constexpr int kSdfOnEdge = 128;   // alpha on the outline itself

  // Rasterises the font; false when the font data cannot be read or does not fit.
  bool Build(const unsigned char* ttf, std::size_t size);

  int width() const { return kAtlasSize; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // A uv inside the solid white block.
  float whiteU() const { return white_u_; }
  float whiteV() const { return white_v_; }

  // Whether the atlas holds a glyph for the character (else it shows as '?').
  bool Has(std::uint32_t codepoint) const;

  // Lays `text` out in `rect` (pixels) with lines `lineHeight` pixels high, wrapped at the rect's
  // width at spaces, aligned as asked. Characters the atlas lacks show as '?'.
  std::vector<GlyphQuad> Layout(std::string_view text, const engine::UiRect& rect, float lineHeight,
                                engine::TextAnchor alignment) const;
  // Width in pixels of one line of text at `lineHeight`.
  float Measure(std::string_view line, float lineHeight) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // bake pixels relative to the pen on the baseline, y down
    float u0, v0, u1, v1;
    float advance;
  };
  const Glyph* Find(std::uint32_t codepoint) const;
  std::vector<std::vector<std::uint32_t>> WrapLines(std::string_view text, float maxWidth,
                                                    float scale) const;

  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> rgba_;
  int height_ = 0;
  float ascent_ = 0;  // bake pixels above the baseline
  float white_u_ = 0, white_v_ = 0;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace frontend::render
