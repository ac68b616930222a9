#pragma once
// An axis-aligned rectangle: a UI element's area in canvas units or in screen pixels (both with
// the origin at the bottom left, y up), or a texture's uv window.

#include "engine/math/vec2.h"

namespace engine {

struct UiRect {
  Vec2 min;   // bottom-left corner
  Vec2 size;  // width and height, never negative

  constexpr Vec2 max() const { return min + size; }
  constexpr Vec2 center() const { return min + size * 0.5f; }
  // Half-open, so a rect of zero size (a panel scaled to nothing) contains no point.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
