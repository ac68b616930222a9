#pragma once
// Small drawing helpers for procedural flags and icons. Shapes are given in units of the
// texture's height (0 at the top, 1 at the bottom) so one design works at any size; a pixel is
// painted when its centre falls inside the shape.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/render/texture.h"

namespace content::art {

class FlagPainter {
 public:
  explicit FlagPainter(engine::Texture& texture) : tex_(texture) {}

  float aspect() const { return static_cast<float>(tex_.width) / tex_.height; }
  void Fill(engine::Color c);
  // Rectangle from (x0, y0) to (x1, y1).
  void Rect(float x0, float y0, float x1, float y1, engine::Color c);
  void Disc(float cx, float cy, float radius, engine::Color c);
  void Ring(float cx, float cy, float inner, float outer, engine::Color c);
  // Any simple polygon (even-odd rule).
  void Polygon(std::initializer_list<engine::Vec2> points, engine::Color c);
  void Star(float cx, float cy, float outer, float inner, int points, engine::Color c);
  // Pixels within `halfWidth` of the segment from a to b.
  void Stroke(engine::Vec2 a, engine::Vec2 b, float halfWidth, engine::Color c);

 private:
  template <class Inside>
  void Paint(Inside inside, engine::Color c);

  engine::Texture& tex_;
};

}  // namespace content::art
