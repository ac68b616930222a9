#include "content/art/light_art.h"

#include <algorithm>
#include <cmath>

namespace content::art {

std::shared_ptr<engine::Texture> MakeSoftDisc(const char* name, float falloff) {
  constexpr int kSize = 64;
  return engine::Texture::Painted(name, kSize, kSize, [falloff](engine::Texture& tex) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        // Smooth to the rim, with no edge where the picture's square ends.
        const float a = std::pow(0.5f + 0.5f * std::cos(r * 3.14159265f), falloff);
        tex.SetPixel(x, y, engine::Color(1, 1, 1, a));
      }
  });
}

}  // namespace content::art
