#pragma once
// Pixel data the game hands to a renderer: textures (RGBA8, rows from the top), sprites (a
// rectangle of a texture) and materials (colour, texture, offset and tiling). content/ draws
// the pixels procedurally; the desktop renderer uploads a texture again when its version grows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace engine {

struct Texture {
  using Painter = std::function<void(Texture&)>;

  std::string name;
  int width = 0, height = 0;
  bool smooth = true;              // linear filtering; false for pixel art
  int version = 0;                 // bump after changing the pixels

  Texture(std::string n, int w, int h)
      : name(std::move(n)), width(w), height(h), rgba_(static_cast<size_t>(w) * h * 4, 0) {}
  // A picture painted when its pixels are first read, not when the scene is built: a match
  // played aside or in a terminal builds every stand's crowd and every symbol but never looks
  // at one. `paint` must depend on what it captured alone (it may run much later, or never).
  static std::shared_ptr<Texture> Painted(std::string name, int w, int h, Painter paint);

  // width * height * 4 bytes, first row at the top; paints a pending picture first.
  const std::vector<std::uint8_t>& rgba() const;
  bool painted() const { return !pending_; }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);

 private:
  void PaintPending() const;

  mutable std::vector<std::uint8_t> rgba_;
  mutable Painter pending_;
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
