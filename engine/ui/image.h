#pragma once
// An image drawn from a sprite (or a plain colour when it has none), optionally filled only in
// part: the force bar, skill bars, slot backgrounds, page panels.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// A float that stays within [0, 1] whatever is written to it (NaN reads as 0), so a bar can be
// stepped past its ends without the image ever showing more than all or less than nothing.
class UnitFloat {
 public:
  constexpr UnitFloat(float v = 0) : v_(Clamp(v)) {}
  constexpr UnitFloat& operator=(float v) {
    v_ = Clamp(v);
    return *this;
  }
  constexpr UnitFloat& operator+=(float d) { return *this = v_ + d; }
  constexpr UnitFloat& operator-=(float d) { return *this = v_ - d; }
  constexpr operator float() const { return v_; }

 private:
  static constexpr float Clamp(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN -> 0
  float v_;
};

enum class FillMethod { None, Horizontal, Vertical };

class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<Sprite> s, Color c = Color::White())
      : sprite(std::move(s)), color(c) {}

  std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
  Color color = Color::White();    // multiplies the sprite
  bool enabled = true;             // a disabled image is neither drawn nor hit
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;  // 0 fills from the left (bottom), 1 from the right (top)
  UnitFloat fillAmount = 1;
  // An enabled image stops presses from reaching what lies under it (also when transparent):
  // a pop-up's dim background blocks the page below.
  bool raycastTarget = true;

  // The part of the unit square shown by the fill, origin bottom left; the renderer maps it to
  // the rect and to the sprite's uvs.
  UiRect FillFraction() const;
  UiRect FilledRect(const UiRect& full) const;
};

}  // namespace engine
