#pragma once
// Writes what was drawn into the back buffer as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace frontend::render {

// Reads the current frame's pixels, rows from the top, RGBA with alpha forced to opaque.
std::vector<std::uint8_t> ReadFrame(int width, int height);
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace frontend::render
