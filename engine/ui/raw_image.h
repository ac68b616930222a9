#pragma once
// An image drawn straight from a texture: flags, the over history's symbols.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RawImage : public Component {
 public:
  RawImage() = default;
  explicit RawImage(std::shared_ptr<Texture> t) : texture(std::move(t)) {}

  std::shared_ptr<Texture> texture;  // none: a plain rectangle of `color`
  Color color = Color::White();
  bool enabled = true;
  UiRect uvRect{{0, 0}, {1, 1}};  // window of the texture shown, in texture units
  bool raycastTarget = true;      // blocks presses like an Image
};

}  // namespace engine
