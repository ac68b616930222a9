/*
 * Draws the world into an off-screen framebuffer, then lays that picture over another one with a
 * single textured triangle. Bind builds the program and the target on first use and remakes the
 * target when the size or sample count changes. Present needs a successful Bind first, since it
 * reads the framebuffers and size left by it. A failure in Bind is remembered, so later calls
 * return false at once instead of trying again.
 */
#include "frontend/render/scene_target.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace frontend::render {
namespace {

// One triangle over the whole view, its uv 0..1 across the visible part.
const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

}  // namespace

SceneTarget::~SceneTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::Release() {
  // Without samples both names are the same framebuffer, which must be deleted once. GL ignores
  // the name 0, so a half-made or empty target can be released too.
  if (drawn_ != resolved_) glDeleteFramebuffers(1, &drawn_);
  glDeleteFramebuffers(1, &resolved_);
  GLuint renderbuffers[] = {colour_, depth_};
  glDeleteRenderbuffers(2, renderbuffers);
  glDeleteTextures(1, &texture_);
  drawn_ = resolved_ = colour_ = depth_ = texture_ = 0;
  width_ = height_ = samples_ = 0;
}

bool SceneTarget::Make(int width, int height, int samples) {
  Release();
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // A request of 8 on a device that allows 4 gives samples_ = 4, while wanted_ later keeps the 8.
  samples_ = std::clamp<GLint>(samples, 0, most);

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &resolved_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);

  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Zero samples gives plain storage, which matches the single-sampled texture when that is drawn
  // into directly.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  if (samples_ > 0) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenFramebuffers(1, &drawn_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  } else {
    drawn_ = resolved_;
  }
  // Goes to whichever framebuffer is bound by now: drawn_ with samples, resolved_ without.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) {
    engine::LogError("the scaled drawing target cannot be made; the world is drawn at full size");
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  // The request, not the clamped count: comparing with samples_ would make Bind rebuild the target
  // on each call when more is asked than the device has.
  wanted_ = samples;
  return true;
}

bool SceneTarget::Bind(int width, int height, int samples) {
  if (failed_) return false;
  if (!stretch_.id()) {
    if (!stretch_.Build("stretch", kStretchVertex, kStretchFragment)) {
      failed_ = true;
      return false;
    }
    glGenVertexArrays(1, &vao_);
  }
  if ((width != width_ || height != height_ || samples != wanted_ || !drawn_) && !Make(width, height, samples)) {
    failed_ = true;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
  return true;
}

void SceneTarget::Present(GLuint framebuffer, int width, int height) {
  if (drawn_ != resolved_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // Equal rectangles and GL_NEAREST, because a multisample resolve may not scale; the stretching
    // is left to the triangle.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(stretch_.id());
  glUniform1i(stretch_.Uniform("uPicture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  // No vertex buffer: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), clipped to the
  // view.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth clears obey this mask, so it is turned back on; depth test, blending and culling stay
  // off for the caller to set.
  glDepthMask(GL_TRUE);
}

}  // namespace frontend::render
