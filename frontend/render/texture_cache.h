#pragma once
// GPU copies of the game's textures, uploaded on first use and again when a texture's version
// grows (the crowd sheet and flags are painted at run time). A copy whose texture is gone is
// freed at the next Sweep.

#include "frontend/render/gl.h"

#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

namespace frontend::render {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture for `texture`, or a 1×1 white one for none.
  GLuint Get(const std::shared_ptr<engine::Texture>& texture);
  GLuint white() const { return white_; }
  // Frees copies of textures nobody holds any more; call once a frame.
  void Sweep();
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> texture;
    GLuint id = 0;
    int version = -1;
  };
  std::unordered_map<const engine::Texture*, Entry> entries_;
  GLuint white_ = 0;
  int uploads_ = 0;
};

// Creates a texture from RGBA8 rows (first row first) with clamped or repeating edges.
GLuint CreateTexture(int width, int height, const void* rgba, bool smooth, bool repeat);

}  // namespace frontend::render
