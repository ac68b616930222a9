/*
 * Paints hard-edged shapes by asking, for each pixel of the texture, whether its centre lies
 * inside. Every shape except Fill reduces to such a test handed to Paint, which sets matching
 * pixels without blending, so the order of calls decides what stays visible. The cost is a full
 * pass over the texture per shape, however small the shape.
 */
#include "content/art/flag_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::art {

using engine::Color;
using engine::Vec2;

namespace {

bool InPolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    // Counts the edges crossed by a ray going right from p; an odd count means inside. The first
    // test also skips level edges, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
  float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

template <class Inside>
void FlagPainter::Paint(Inside inside, Color c) {
  // Both axes divide by the height, which keeps circles round: on a 96 × 64 texture the last
  // column's centre is at 95.5 / 64, about 1.49.
  const float unit = static_cast<float>(tex_.height);
  for (int y = 0; y < tex_.height; ++y)
    for (int x = 0; x < tex_.width; ++x)
      if (inside(Vec2{(x + 0.5f) / unit, (y + 0.5f) / unit})) tex_.SetPixel(x, y, c);
  ++tex_.version;
}

void FlagPainter::Fill(Color c) {
  tex_.Fill(c);
}

void FlagPainter::Rect(float x0, float y0, float x1, float y1, Color c) {
  Paint([&](Vec2 p) { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }, c);
}

void FlagPainter::Disc(float cx, float cy, float radius, Color c) {
  Paint([&](Vec2 p) { return std::hypot(p.x - cx, p.y - cy) <= radius; }, c);
}

void FlagPainter::Ring(float cx, float cy, float inner, float outer, Color c) {
  Paint(
      [&](Vec2 p) {
        float d = std::hypot(p.x - cx, p.y - cy);
        return d >= inner && d <= outer;
      },
      c);
}

void FlagPainter::Polygon(std::initializer_list<Vec2> points, Color c) {
  std::vector<Vec2> poly(points);
  Paint([&](Vec2 p) { return InPolygon(poly, p); }, c);
}

void FlagPainter::Star(float cx, float cy, float outer, float inner, int points, Color c) {
  std::vector<Vec2> poly;
  // Outer and inner corners alternate: five points make ten corners 36 degrees apart, from -90
  // degrees, which is up because y grows downwards.
  for (int i = 0; i < points * 2; ++i) {
    // First point straight up.
    float angle = std::numbers::pi_v<float> * (i / static_cast<float>(points) - 0.5f);
    float r = i % 2 == 0 ? outer : inner;
    poly.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  Paint([&](Vec2 p) { return InPolygon(poly, p); }, c);
}

void FlagPainter::Stroke(Vec2 a, Vec2 b, float halfWidth, Color c) {
  Paint([&](Vec2 p) { return SegmentDistance(a, b, p) <= halfWidth; }, c);
}

}  // namespace content::art
