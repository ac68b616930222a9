#pragma once
// Pixel data the game hands to a renderer: textures (RGBA8, rows from the top), sprites (a
// rectangle of a texture) and materials (colour, texture, offset and tiling). content/ draws
// the pixels procedurally; the desktop renderer uploads a texture again when its version grows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace engine {

struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top
  bool smooth = true;              // linear filtering; false for pixel art
  int version = 0;                 // bump after changing the pixels

  Texture(std::string n, int w, int h)
      : name(std::move(n)), width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  // Rectangle in the texture's pixels, origin top-left; the whole texture when empty.
  int x = 0, y = 0, width = 0, height = 0;

  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> tex, std::string name = {});
};

struct Material {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  // none: plain colour
  Vec2 textureOffset;                // in texture units, as the crowd's sheet scrolls it
  Vec2 textureScale{1, 1};
  bool unlit = false;                // skies, crowd sheets and markers ignore the light

  static std::shared_ptr<Material> Colored(std::string name, Color c) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = c;
    return m;
  }
};

}  // namespace engine
