#pragma once
// Reads a PNG the game wrote, for checks on what a frame showed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace frontend::desktop {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct Centroid {
  double x = 0, y = 0;
  int count = 0;
};

struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // RGB, rows from the top

  static PngImage Load(const std::string& path);  // empty on failure
  Rgb At(int x, int y) const;                     // x from the left, y from the top
  Centroid CentroidOf(const std::function<bool(Rgb)>& match) const;
  int DistinctColours() const;
};

}  // namespace frontend::desktop
