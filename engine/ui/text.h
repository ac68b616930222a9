#pragma once
// A text label: the scoreboard's names and figures, page captions, pop-up lines.

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace engine {

// Where the text sits in its rect: vertical × horizontal.
// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

// The anchor as a point of the rect: (0, 0) bottom left, (1, 1) top right.
constexpr Vec2 TextAnchorPoint(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string s) : text(std::move(s)) {}

  std::string text;
  Color color = Color::Black();
  float fontSize = 24;  // canvas units, the height of a line
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool enabled = true;
  // Labels let presses through to what lies under them unless told otherwise.
  bool raycastTarget = false;
};

}  // namespace engine
