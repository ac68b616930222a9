/*
 * Works out which part of an image its fill shows, first within the unit square, then scaled into
 * a given rect.
 */
#include "engine/ui/image.h"

namespace engine {

UiRect Image::FillFraction() const {
  float f = fillAmount;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // With f = 0.25 and origin 1, the part starts at 0.75 and is 0.25 wide.
      return {{fillOrigin == 1 ? 1 - f : 0, 0}, {f, 1}};
    case FillMethod::Vertical:
      return {{0, fillOrigin == 1 ? 1 - f : 0}, {1, f}};
    case FillMethod::None:
      break;
  }
  return {{0, 0}, {1, 1}};
}

UiRect Image::FilledRect(const UiRect& full) const {
  UiRect part = FillFraction();
  return {{full.min.x + part.min.x * full.size.x, full.min.y + part.min.y * full.size.y},
          {part.size.x * full.size.x, part.size.y * full.size.y}};
}

}  // namespace engine
