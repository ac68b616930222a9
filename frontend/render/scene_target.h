#pragma once
// An off-screen picture of the 3D world at a reduced drawing scale: drawn multisampled when the
// device can, resolved into a texture, then stretched over the whole drawable, on which the UI is
// drawn after at full size. (Stretched by drawing, not blitting: a multisampled drawable, as a
// WebGL canvas with antialiasing is, takes no blit.)

#include "frontend/render/gl.h"
#include "frontend/render/gl_program.h"

namespace frontend::render {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds a `width` × `height` target of `samples` a pixel (0: plain) for drawing, made or
  // remade when either changes. False when the device cannot make one: then draw straight into
  // the drawable.
  bool Bind(int width, int height, int samples);
  // Resolves the samples and stretches the picture over `framebuffer`'s `width` × `height`,
  // leaving that framebuffer bound.
  void Present(GLuint framebuffer, int width, int height);

 private:
  bool Make(int width, int height, int samples);
  void Release();

  int width_ = 0, height_ = 0, samples_ = 0, wanted_ = -1;
  bool failed_ = false;
  GlProgram stretch_;
  GLuint vao_ = 0;
  GLuint drawn_ = 0, resolved_ = 0;  // framebuffers; drawn_ is resolved_ with no samples
  GLuint colour_ = 0, depth_ = 0;    // renderbuffers
  GLuint texture_ = 0;
};

}  // namespace frontend::render
