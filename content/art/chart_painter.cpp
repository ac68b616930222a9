/*
 * Draws smooth-edged shapes from signed distances. Each shape hands Shade a bounding box and a
 * function giving a point's distance to its edge, and Shade turns that into coverage and blends
 * the colour over what is there. Dashed lines and rings are loops over Line. The destructor raises
 * the texture's version, so a painter should go out of scope before its picture is shown.
 */
#include "content/art/chart_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::art {

using engine::Color;
using engine::Vec2;

namespace {

float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies, held to 0..1 so that points past an end
  // measure to that end, which rounds the caps. Equal ends give t = 0 and the distance to a dot.
  const float t =
      len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

}  // namespace

template <class Distance>
void ChartPainter::Shade(float x0, float y0, float x1, float y1, Color c, Distance distance) {
  // One pixel more on each side takes in the half-covered rim outside the shape; the clamp to the
  // texture lets shapes hang over its border.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(tex_.width - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(tex_.height - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      // A pixel half inside the edge is half covered.
      const float cover = std::clamp(0.5f - distance(Vec2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      if (cover <= 0) continue;
      const float a = c.a * cover;
      const Color under = tex_.GetPixel(x, y);
      tex_.SetPixel(x, y,
                    Color{c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a),
                          c.b * a + under.b * (1 - a), a + under.a * (1 - a)});
    }
}

void ChartPainter::Fill(Color c) {
  tex_.Fill(c);
}

void ChartPainter::Rect(float x0, float y0, float x1, float y1, Color c) {
  Shade(x0, y0, x1, y1, c, [&](Vec2 p) {
    return std::max(std::max(x0 - p.x, p.x - x1), std::max(y0 - p.y, p.y - y1));
  });
}

void ChartPainter::Line(Vec2 a, Vec2 b, float width, Color c) {
  const float r = width / 2;
  Shade(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
        std::max(a.y, b.y) + r, c, [&](Vec2 p) { return SegmentDistance(a, b, p) - r; });
}

void ChartPainter::DashedLine(Vec2 a, Vec2 b, float width, float dash, Color c) {
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  if (length <= 0 || dash <= 0) return;
  // A length of 45 with dashes of 10 paints 0-10, 20-30 and 40-45, the last one cut at the end.
  for (float from = 0; from < length; from += 2 * dash) {
    const float to = std::min(length, from + dash);
    Line({a.x + (b.x - a.x) * from / length, a.y + (b.y - a.y) * from / length},
         {a.x + (b.x - a.x) * to / length, a.y + (b.y - a.y) * to / length}, width, c);
  }
}

void ChartPainter::Disc(Vec2 centre, float radius, Color c) {
  Shade(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c,
        [&](Vec2 p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; });
}

void ChartPainter::Ring(Vec2 centre, float radius, float width, Color c) {
  const float outer = radius + width / 2;
  Shade(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, c, [&](Vec2 p) {
    return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
  });
}

void ChartPainter::DashedRing(Vec2 centre, float radius, float width, int dashes, Color c) {
  // Twelve dashes give steps of 30 degrees, 15 of them painted. The max keeps the division valid
  // for 0 dashes, when the loop draws nothing.
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(std::max(1, dashes));
  for (int i = 0; i < dashes; ++i) {
    // Each dash is a short chord: half of its step, the rest a gap.
    const float a0 = step * i, a1 = a0 + step / 2;
    Line({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
         {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, width, c);
  }
}

}  // namespace content::art
