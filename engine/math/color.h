/*
 * A small colour value usable in constant expressions, whose multiplication and interpolation
 * treat alpha like the other channels. Components are stored as given; only the blend factor of
 * Lerp is clamped.
 */
#pragma once
// Linear RGBA colour with components in [0, 1].

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0xRRGGBB, the way kit and flag colours are written in content.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    // Each byte is divided by 255, so 0xFF8000 gives red 1, green 128 / 255 or about 0.502, and
    // blue 0. Bits above the lowest 24 are masked off.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static constexpr Color Lerp(Color p, Color q, float t) {
    // Keeps the result between the two colours: a t of 1.5 counts as 1 and gives q.
    t = std::clamp(t, 0.0f, 1.0f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
