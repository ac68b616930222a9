#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamping comes first, so 1.5 gives 255 instead of wrapping; 0.5 rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

std::shared_ptr<Texture> Texture::Painted(std::string name, int w, int h, Painter paint) {
  auto t = std::make_shared<Texture>(std::move(name), w, h);
  t->pending_ = std::move(paint);
  return t;
}

void Texture::PaintPending() const {
  if (!pending_) return;
  // Taken out first: the painter draws through SetPixel, which must not paint again.
  Painter paint = std::move(pending_);
  pending_ = nullptr;
  // Every texture is made non-const (make_shared above or by its owner), so it may be drawn on.
  paint(const_cast<Texture&>(*this));
}

const std::vector<std::uint8_t>& Texture::rgba() const {
  PaintPending();
  return rgba_;
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  PaintPending();  // drawing over a picture not yet painted draws over the picture
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  rgba_[i] = ToByte(c.r);
  rgba_[i + 1] = ToByte(c.g);
  rgba_[i + 2] = ToByte(c.b);
  rgba_[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  PaintPending();
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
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
