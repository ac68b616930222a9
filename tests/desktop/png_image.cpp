/*
 * Decodes a PNG into a packed RGB buffer and answers questions about its pixels for tests. Load
 * fills the buffer; the other methods only read it, so after a failed load they see a 0 × 0
 * picture.
 */
#include "tests/desktop/png_image.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <unordered_set>

namespace frontend::desktop {

PngImage PngImage::Load(const std::string& path) {
  PngImage img;
  int n = 0;
  // The final 3 makes stb_image convert to RGB whatever the file holds, which the three-byte
  // stride below relies on.
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
  if (!data) return PngImage{};
  img.pixels.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
  stbi_image_free(data);
  return img;
}

Rgb PngImage::At(int x, int y) const {
  // Outside the picture reads as black, so a missing image can look like a dark one unless its
  // size is checked.
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

Centroid PngImage::CentroidOf(const std::function<bool(Rgb)>& match) const {
  Centroid c;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (match(At(x, y))) {
        c.x += x;
        c.y += y;
        ++c.count;
      }
  // Without a match the count stays 0 and the position (0, 0) means nothing.
  if (c.count) {
    c.x /= c.count;
    c.y /= c.count;
  }
  return c;
}

int PngImage::DistinctColours() const {
  std::unordered_set<std::uint32_t> seen;
  for (size_t i = 0; i + 2 < pixels.size(); i += 3)
    seen.insert(static_cast<std::uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  return static_cast<int>(seen.size());
}

}  // namespace frontend::desktop
