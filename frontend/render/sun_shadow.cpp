/*
 * Renders the depth of shadow casters, seen along the sun's rays, into a square texture, and keeps
 * the matrix that takes world positions to map coordinates. After one Init, a frame runs Aim,
 * Begin, the caller's instanced draws, then End. Aim comes before Begin because Begin uploads the
 * matrix that Aim computes.
 */
#include "frontend/render/sun_shadow.h"

#include <cmath>

#include "engine/platform/log.h"

namespace frontend::render {
namespace {

using engine::Vec3;

// Only where a caster is: its model matrix from the instance, as the mesh shader takes it.
const char* kCasterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because depth is written without the shader's help and there is no colour to output.
const char* kCasterFragment = R"(
void main() {}
)";

}  // namespace

SunShadow::~SunShadow() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

// False means only that the program did not build. A device that refuses the framebuffer still
// gets true, with fbo_ and depth_ left at 0.
bool SunShadow::Init() {
  if (!caster_.Build("shadow caster", kCasterVertex, kCasterFragment)) return false;
  caster_view_proj_ = caster_.Uniform("uViewProj");
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Compared in the sampler, filtered: four depth tests blended for each tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A tap gives 1, lit, where the compared depth is no farther from the sun than the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::LogError("no shadow map on this device: the figures keep soft blobs under them");
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
  }
  return true;
}

void SunShadow::Aim(Vec3 toLight, Vec3 centre) {
  const Vec3 d = (-toLight).Normalized();  // along the rays
  Vec3 right = Vec3::Cross(Vec3{0, 0, 1}, d);
  // With the sun straight along z the first cross product vanishes, so x stands in: d = (0,0,-1)
  // gives right = (0,1,0).
  if (right.SqrMagnitude() < 1e-6f) right = Vec3::Cross(Vec3{1, 0, 0}, d);
  right = right.Normalized();
  const Vec3 up = Vec3::Cross(d, right).Normalized();
  // Whole texels only: the map's grid stays fixed on the ground as the centre moves.
  const float texel = 2 * kHalfExtent / kSize;
  const float cx = Vec3::Dot(right, centre), cy = Vec3::Dot(up, centre);
  // With a texel of 0.05, say, cx = 1.23 is 24.6 texels, rounds to 25 and moves the centre by 0.02
  // to 1.25. Depth along d is not snapped.
  centre = centre + right * (std::round(cx / texel) * texel - cx) + up * (std::round(cy / texel) * texel - cy);
  // Each row computes dot(axis, p - centre) * scale, so the centre lands on 0 and a point 1/scale
  // along the axis on 1.
  auto row = [&](int r, Vec3 axis, float scale) {
    light_view_proj_.at(r, 0) = axis.x * scale;
    light_view_proj_.at(r, 1) = axis.y * scale;
    light_view_proj_.at(r, 2) = axis.z * scale;
    light_view_proj_.at(r, 3) = -Vec3::Dot(axis, centre) * scale;
  };
  // The rows below fill only the first three; the identity's last row keeps w at 1, a projection
  // without perspective.
  light_view_proj_ = Mat4::Identity();
  row(0, right, 1 / kHalfExtent);
  row(1, up, 1 / kHalfExtent);
  row(2, d, 1 / kDepthHalfRange);
  Mat4 toMap;  // clip -1..1 to map 0..1
  // Stored by columns: each axis becomes 0.5 * v + 0.5, so -1, 0 and 1 turn into 0, 0.5 and 1,
  // depth included.
  toMap.m = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
  map_matrix_ = toMap * light_view_proj_;
}

void SunShadow::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  // Must precede the clear, which would leave the old depths in place with the mask off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Pushed a little away from the sun, so a lit face does not shadow itself in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first number grows with the face's slope to the light, the second is a constant step.
  glPolygonOffset(2, 4);
  glUseProgram(caster_.id());
  glUniformMatrix4fv(caster_view_proj_, 1, GL_FALSE, light_view_proj_.m.data());
}

void SunShadow::End(GLuint framebuffer, int width, int height) {
  // Left on, the offset would also shift the depths of the filled triangles drawn afterwards.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

}  // namespace frontend::render
