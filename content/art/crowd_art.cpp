/*
 * Paints the stands' crowd into one sheet of eight frames, four seated and then four standing.
 * Each spectator comes from a hash of the seed, row and seat number, with the frame left out, so a
 * person keeps the same shirt and skin throughout and only the pose changes. A phase from the same
 * hash offsets each one's motion, so the crowd does not move as one.
 */
#include "content/art/crowd_art.h"

#include <cstdint>
#include <string>

namespace content::art {
namespace {

using engine::Color;

constexpr int kFrameWidth = 384, kFrameHeight = 32;  // a stand's tier: about 30 m by 2.4 m
constexpr int kSeatPitch = 6;                          // pixels a spectator, about half a metre
constexpr std::uint32_t kMixed[] = {0xd03030, 0x3060d0, 0xf0d040, 0x30a050, 0xf0f0f0, 0xa040c0, 0x303030};
constexpr std::uint32_t kSkins[] = {0xf1c6a0, 0xd19a6c, 0xa66e44, 0x6b4428};

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Fills w by h pixels from the top-left corner and drops those that fall outside the texture.
void Box(engine::Texture& t, int x0, int y0, int w, int h, Color c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (x >= 0 && y >= 0 && x < t.width && y < t.height) t.SetPixel(x, y, c);
}

void PaintCrowdSheet(engine::Texture& tex, const std::vector<Color>& supporters, unsigned seed) {
  constexpr int frames = kCrowdSheetColumns * kCrowdSheetRows, seated = frames / 2;
  const Color seat = Color::Hex(0x2c3038), seatEdge = Color::Hex(0x3c424c);
  for (int f = 0; f < frames; ++f) {
    const int fx = (f % kCrowdSheetColumns) * kFrameWidth, fy = (f / kCrowdSheetColumns) * kFrameHeight;
    const bool standing = f >= seated;
    const int beat = f % seated;  // where in its sway or cheer this frame is
    Box(tex, fx, fy, kFrameWidth, kFrameHeight, seat);
    for (int row = 0; row < 2; ++row) {
      // The upper row is painted first, so arms raised in the lower one, which reach up to pixel
      // 13, cover its seat edge.
      const int floor = fy + (row == 0 ? 15 : kFrameHeight);  // the seat row's foot, pixels
      Box(tex, fx, floor - 2, kFrameWidth, 2, seatEdge);
      for (int i = 0; i < kFrameWidth / kSeatPitch; ++i) {
        const std::uint32_t h = Hash(seed, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(i));
        if (h % 100 < 7) continue;  // an empty seat
        Color shirt;
        // Different bits of the one hash settle each choice, so adding a choice need not reshuffle
        // the others.
        if (!supporters.empty() && (h >> 7) % 100 < 75)
          shirt = supporters[(h >> 11) % supporters.size()];
        else
          shirt = Color::Hex(kMixed[(h >> 11) % std::size(kMixed)]);
        const Color skin = Color::Hex(kSkins[(h >> 17) % std::size(kSkins)]);
        const int phase = static_cast<int>((h >> 20) % seated);
        // Seated: a sway of a pixel either way; on their feet: up and bouncing.
        const int sway = standing ? 0 : ((beat + phase) % seated < seated / 2 ? 0 : 1) * ((h >> 23) % 2 ? 1 : -1);
        const int lift = standing ? 3 + ((beat + phase) % 2) : 0;
        const int x = fx + i * kSeatPitch + 1 + sway;
        // The body runs from here down to the seat edge, so a lift stretches it and leaves no gap:
        // 5 pixels tall when seated, 11 or 12 when standing.
        const int bodyTop = floor - 2 - (standing ? 8 : 5) - lift;
        Box(tex, x, bodyTop, 4, floor - 2 - bodyTop, shirt);
        Box(tex, x + 1, bodyTop - 3, 3, 3, skin);
        const bool waving = !standing && (h >> 25) % 100 < 12 && (beat + phase) % 2 == 0;
        // The top seven bits run from 0 to 127, so after the % 100 this holds for 98 of the 128
        // values, about 77%.
        const bool armsUp = standing && (h >> 25) % 100 < 70;
        if (waving) Box(tex, x + ((h >> 29) % 2 ? 4 : -1), bodyTop - 4, 1, 4, skin);
        if (armsUp) {
          const int reach = (beat + phase) % 2 ? 5 : 4;
          Box(tex, x - 1, bodyTop - reach, 1, reach, skin);
          Box(tex, x + 4, bodyTop - reach, 1, reach, skin);
        }
      }
    }
  }
}

}  // namespace

std::shared_ptr<engine::Texture> MakeCrowdSheet(const std::vector<Color>& supporters, unsigned seed) {
  return engine::Texture::Painted(
      "crowd_sheet_" + std::to_string(seed), kFrameWidth * kCrowdSheetColumns,
      kFrameHeight * kCrowdSheetRows,
      [supporters, seed](engine::Texture& tex) { PaintCrowdSheet(tex, supporters, seed); });
}

}  // namespace content::art
