/*
 * Paints the strip of advertising panels into one texture. MakeBoardSheet keeps the first result
 * of PaintBoardSheet in a function static and hands out that same pointer from then on, while
 * PaintBoardSheet paints anew at every call. Write spells the names from a small bit table, one
 * rectangle per lit cell. Each rectangle walks the whole sheet of 1024 × 64 pixels, which is why
 * sharing the result pays.
 */
#include "content/art/board_art.h"

#include <cstdint>

#include "content/art/flag_painter.h"

namespace content::art {

using engine::Color;

namespace {

// Block letters on a 3 × 5 grid, one bit a cell, rows from the top: enough to spell the
// invented sponsors' names.
struct Glyph {
  char c;
  // Only the low three bits count, bit 2 being the left column: 0b100 lights the left cell alone.
  std::uint16_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'A', {0b010, 0b101, 0b111, 0b101, 0b101}}, {'B', {0b110, 0b101, 0b110, 0b101, 0b110}},
    {'C', {0b011, 0b100, 0b100, 0b100, 0b011}}, {'E', {0b111, 0b100, 0b110, 0b100, 0b111}},
    {'I', {0b111, 0b010, 0b010, 0b010, 0b111}}, {'K', {0b101, 0b101, 0b110, 0b101, 0b101}},
    {'L', {0b100, 0b100, 0b100, 0b100, 0b111}}, {'M', {0b101, 0b111, 0b111, 0b101, 0b101}},
    {'N', {0b101, 0b111, 0b111, 0b111, 0b101}}, {'O', {0b010, 0b101, 0b101, 0b101, 0b010}},
    {'R', {0b110, 0b101, 0b110, 0b101, 0b101}}, {'S', {0b011, 0b100, 0b010, 0b001, 0b110}},
    {'T', {0b111, 0b010, 0b010, 0b010, 0b010}}, {'U', {0b101, 0b101, 0b101, 0b101, 0b111}},
    {'V', {0b101, 0b101, 0b101, 0b101, 0b010}}, {'Z', {0b111, 0b001, 0b010, 0b100, 0b111}},
};

// Writes `text` from x = `left` (in units of the sheet's height), letters `size` tall.
void Write(FlagPainter& p, const char* text, float left, float top, float size, Color c) {
  const float cell = size / 5;
  float x = left;
  for (const char* ch = text; *ch; ++ch) {
    for (const Glyph& g : kGlyphs)
      if (g.c == *ch)
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col)
            if (g.rows[row] >> (2 - col) & 1)
              p.Rect(x + cell * col, top + cell * row, x + cell * (col + 1), top + cell * (row + 1), c);
    // Three cells of letter and one of gap: at size 0.5 that is 0.4 a letter. A character not in
    // the table paints nothing but still takes its place.
    x += cell * 4;
  }
}

}  // namespace

std::shared_ptr<engine::Texture> PaintBoardSheet();

std::shared_ptr<engine::Texture> MakeBoardSheet() {
  // Painted once: every dressing of every load of a scene shows the same sheet.
  static const std::shared_ptr<engine::Texture> sheet = PaintBoardSheet();
  return sheet;
}

std::shared_ptr<engine::Texture> PaintBoardSheet() {
  constexpr int kHeight = 64;
  auto tex = std::make_shared<engine::Texture>("AdBoards", kHeight * 4 * kBoardAds, kHeight);
  FlagPainter p(*tex);
  struct Ad {
    std::uint32_t background, ink;
    const char* name;
  };
  // One entry per panel: if kBoardAds grows without a new entry here, that name is null and Write
  // would dereference it.
  const Ad ads[kBoardAds] = {{0x0d47a1, 0xffffff, "ZAMBO"},
                             {0xf9a825, 0x1b1b1b, "KOLA"},
                             {0xc62828, 0xffffff, "VORTEX"},
                             {0x2e7d32, 0xffffff, "TIMBAL"}};
  for (int i = 0; i < kBoardAds; ++i) {
    const float x0 = 4.0f * static_cast<float>(i);
    p.Rect(x0, 0, x0 + 4, 1, Color::Hex(ads[i].background));
    p.Disc(x0 + 0.5f, 0.5f, 0.32f, Color::Hex(ads[i].ink));
    p.Disc(x0 + 0.5f, 0.5f, 0.18f, Color::Hex(ads[i].background));
    Write(p, ads[i].name, x0 + 1.05f, 0.25f, 0.5f, Color::Hex(ads[i].ink));
  }
  return tex;
}

}  // namespace content::art
