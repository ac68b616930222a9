#pragma once
// The sun's shadow map: the depth of the figures, bats, stumps and ball seen from the sun, over a
// square of ground round the point the camera looks at. The square keeps one size and moves in
// whole texels of the map, so the shadows' edges stand still as the camera pans.

#include "frontend/render/gl.h"
#include "frontend/render/gl_program.h"
#include "frontend/render/mat4.h"

namespace frontend::render {

class SunShadow {
 public:
  static constexpr int kSize = 1024;           // texels a side: 5 cm of ground each
  static constexpr float kHalfExtent = 26;     // metres of ground each side of the centre
  static constexpr float kDepthHalfRange = 60; // metres along the sun's rays each side

  SunShadow() = default;
  ~SunShadow();
  SunShadow(const SunShadow&) = delete;
  SunShadow& operator=(const SunShadow&) = delete;

  // False when the device has no depth textures to draw into: the figures keep their blobs.
  bool Init();
  bool ready() const { return fbo_ != 0; }

  // The sun's view for this frame: `toLight` points at the sun, `centre` is where the camera
  // looks on the ground.
  void Aim(engine::Vec3 toLight, engine::Vec3 centre);
  // Binds the map for drawing the casters' depth (with the caster program in use), and back.
  void Begin();
  void End(GLuint framebuffer, int width, int height);

  const Mat4& lightViewProj() const { return light_view_proj_; }
  // World to map coordinates (0..1 across, depth 0..1), for the receivers.
  const Mat4& mapMatrix() const { return map_matrix_; }
  GLuint texture() const { return depth_; }
  GLuint casterProgram() const { return caster_.id(); }
  GLint casterViewProj() const { return caster_view_proj_; }

 private:
  GLuint fbo_ = 0, depth_ = 0;
  GlProgram caster_;
  GLint caster_view_proj_ = -1;
  Mat4 light_view_proj_, map_matrix_;
};

}  // namespace frontend::render
