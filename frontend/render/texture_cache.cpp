/*
 * Keeps one GL texture per engine texture, keyed by its address. Get answers from the stored copy
 * while the version matches and otherwise uploads the pixels; Sweep drops copies whose weak
 * pointer has expired. Construction, uploads and deletion all call GL, so a context must be
 * current for each.
 */
#include "frontend/render/texture_cache.h"

#include <cstdint>

namespace frontend::render {

GLuint CreateTexture(int width, int height, const void* rgba, bool smooth, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

TextureCache::TextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, white, false, true);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
  // A 2×2 texture needs 16 bytes; with fewer, the upload would read past the buffer.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba().size() < static_cast<size_t>(texture->width) * texture->height * 4)
    return white_;
  Entry& e = entries_[texture.get()];
  // Same address, different texture: the old one died and its memory was reused.
  if (e.id && e.texture.lock() != texture) {
    glDeleteTextures(1, &e.id);
    // The zeroed id sends the newcomer down the creation path, which sets its own filter.
    e = Entry{};
  }
  // A hit returns without binding, while an upload leaves the texture bound, so callers can't rely
  // on the binding.
  if (e.id && e.version == texture->version) return e.id;
  if (!e.id) {
    e.id = CreateTexture(texture->width, texture->height, texture->rgba().data(), texture->smooth, true);
  } else {
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Respecifies the whole image, so the size may change between versions.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->rgba().data());
  }
  // Follows both upload paths, since new pixels leave the smaller levels stale.
  if (texture->smooth) {
    // Crowd sheets and boards are seen small and far off: mipmaps keep them from shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  e.texture = texture;
  e.version = texture->version;
  ++uploads_;
  return e.id;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace frontend::render
