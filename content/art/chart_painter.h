#pragma once
// Drawing for the match pictures (wagon wheel, run-rate worm): smooth lines, rings and dots
// blended into a texture, in pixels from its top-left corner. Unlike the flag painter it
// touches only the pixels near each shape and shades the edges, so a picture of a few hundred
// pixels with dozens of lines paints in a moment and reads well when scaled.

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/render/texture.h"

namespace content::art {

class ChartPainter {
 public:
  explicit ChartPainter(engine::Texture& texture) : tex_(texture) {}
  ~ChartPainter() { ++tex_.version; }  // the renderer uploads the picture again

  int width() const { return tex_.width; }
  int height() const { return tex_.height; }
  void Fill(engine::Color c);
  void Rect(float x0, float y0, float x1, float y1, engine::Color c);
  // A segment `width` pixels wide with round ends.
  void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c);
  // The segment drawn in dashes of `dash` pixels with gaps as long.
  void DashedLine(engine::Vec2 a, engine::Vec2 b, float width, float dash, engine::Color c);
  void Disc(engine::Vec2 centre, float radius, engine::Color c);
  void Ring(engine::Vec2 centre, float radius, float width, engine::Color c);
  void DashedRing(engine::Vec2 centre, float radius, float width, int dashes, engine::Color c);

 private:
  // Blends `c` into every pixel within the box, by the coverage `cover` gives its centre
  // (a signed distance in pixels: negative inside, 0 on the edge).
  template <class Distance>
  void Shade(float x0, float y0, float x1, float y1, engine::Color c, Distance distance);

  engine::Texture& tex_;
};

}  // namespace content::art
