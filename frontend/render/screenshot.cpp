/*
 * Copies the bound framebuffer into memory and encodes such pixels as a PNG, so a capture calls
 * ReadFrame while the picture is still there, then WritePng with the same size.
 */
#include "frontend/render/screenshot.h"

#include "frontend/render/gl.h"
#include <stb/stb_image_write.h>

#include <cstring>

namespace frontend::render {

std::vector<std::uint8_t> ReadFrame(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; a picture's at the top.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(pixels.size());
  // With height 3, output row 0 takes GL row 2, and output row 2 takes GL row 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(height - 1 - y) * row], row);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  return flipped;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace frontend::render
