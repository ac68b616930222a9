/*
 * Converts between colours with channels from 0 to 1 and RGBA bytes, ignoring writes and returning
 * clear for reads outside the texture, and wraps a whole texture as a sprite.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamping comes first, so 1.5 gives 255 instead of wrapping; 0.5 rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  rgba[i] = ToByte(c.r);
  rgba[i + 1] = ToByte(c.g);
  rgba[i + 2] = ToByte(c.b);
  rgba[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

void Texture::Fill(Color c) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(x, y, c);
  // SetPixel leaves the version alone, so code that draws pixel by pixel must raise it itself.
  ++version;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> tex, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = name.empty() && tex ? tex->name : std::move(name);
  if (tex) {
    s->width = tex->width;
    s->height = tex->height;
  }
  // Moved last, because the name and size above are still read from `tex`.
  s->texture = std::move(tex);
  return s;
}

}  // namespace engine
