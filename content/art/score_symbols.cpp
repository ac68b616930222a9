#include "content/art/score_symbols.h"

#include <string>
#include <vector>

#include "content/art/flag_painter.h"

namespace content::art {
namespace {

using engine::Color;
using engine::Vec2;
using Stroke =
    std::vector<Vec2>;  // a polyline in the glyph's box, (0, 0) top left, (1, 1) bottom right

// Each glyph is a few polylines drawn with round ends, like a felt pen on a scoreboard.
std::vector<Stroke> Glyph(char c) {
  switch (c) {
    case '0':
    case 'O':
      return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};
    case '1':
      return {{{0.15f, 0.2f}, {0.55f, 0}, {0.55f, 1}}, {{0.15f, 1}, {0.95f, 1}}};
    case '2':
      return {{{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}}};
    case '3':
      return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25f, 0.5f}, {1, 0.5f}}};
    case '4':
      return {{{0, 0}, {0, 0.6f}, {1, 0.6f}}, {{0.72f, 0.2f}, {0.72f, 1}}};
    case '5':
      return {{{1, 0}, {0, 0}, {0, 0.48f}, {1, 0.48f}, {1, 1}, {0, 1}}};
    case '6':
      return {{{1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}}};
    case 'u':
      return {{{0, 0.3f}, {0, 1}, {1, 1}, {1, 0.3f}}};
    case 't':
      return {{{0.4f, 0}, {0.4f, 1}, {1, 1}}, {{0, 0.3f}, {0.9f, 0.3f}}};
    case 'N':
      return {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
    case 'B':
      return {{{0, 0}, {0, 1}, {0.75f, 1}, {1, 0.85f}, {1, 0.65f}, {0.75f, 0.5f}, {0, 0.5f}},
              {{0, 0}, {0.7f, 0}, {0.92f, 0.12f}, {0.92f, 0.38f}, {0.7f, 0.5f}}};
    default:
      return {};
  }
}

// Tile colours: runs from grey to gold, a wicket red, a no ball orange, the blank cell dark.
constexpr unsigned kTiles[kScoreSymbolCount] = {0x6b6b6b, 0x3a9a3a, 0x2f8fcf, 0x8f4fcf, 0x1f5fff,
                                                0xcf8f2f, 0xffcf00, 0xd02020, 0xff7f00, 0x202020};

void RoundedTile(FlagPainter& p, Color c) {
  constexpr float r = 0.14f, lo = 0.03f, hi = 0.97f;
  p.Rect(lo + r, lo, hi - r, hi, c);
  p.Rect(lo, lo + r, hi, hi - r, c);
  for (float x : {lo + r, hi - r})
    for (float y : {lo + r, hi - r}) p.Disc(x, y, r, c);
}

void Text(FlagPainter& p, const std::string& text, Color ink) {
  const float n = static_cast<float>(text.size());
  // One digit stands tall in the middle; two or three letters share the width.
  const float height = n == 1 ? 0.56f : 0.46f;
  const float width = n == 1 ? 0.36f : (n == 2 ? 0.25f : 0.19f);
  const float gap = n == 1 ? 0 : 0.07f;
  const float pen = n == 1 ? 0.06f : 0.045f;
  const float total = n * width + (n - 1) * gap;
  float x0 = 0.5f - total / 2;
  const float y0 = 0.5f - height / 2;
  for (char c : text) {
    for (const Stroke& s : Glyph(c))
      for (size_t i = 1; i < s.size(); ++i)
        p.Stroke({x0 + s[i - 1].x * width, y0 + s[i - 1].y * height},
                 {x0 + s[i].x * width, y0 + s[i].y * height}, pen, ink);
    x0 += width + gap;
  }
}

}  // namespace

std::shared_ptr<engine::Texture> MakeScoreSymbol(int index) {
  return engine::Texture::Painted(
      "ScoreSymbol" + std::to_string(index), kScoreSymbolSize, kScoreSymbolSize,
      [index](engine::Texture& tex) {
        if (index < 0 || index >= kScoreSymbolCount) return;
        FlagPainter p(tex);
        const Color tile = Color::Hex(kTiles[index]);
        RoundedTile(p, tile);
        if (index < 9) {
          // Dark ink on the light tiles, white on the others.
          const float luma = 0.299f * tile.r + 0.587f * tile.g + 0.114f * tile.b;
          Text(p, kScoreSymbolTexts[index], luma > 0.55f ? Color::Hex(0x1a1a1a) : Color::White());
        }
      });
}

}  // namespace content::art
