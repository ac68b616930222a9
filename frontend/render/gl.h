#pragma once
// The OpenGL the renderer draws with: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL 2 in the browser) when the build defines CRICKET_GLES. Everything that differs between
// the two goes through the helpers below, so the renderer's code is one for both.

#if defined(CRICKET_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace frontend::render {

// Whether the current context is desktop OpenGL rather than OpenGL ES.
inline bool IsDesktopGl() {
#if defined(CRICKET_GLES)
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// The first line of every shader: the renderer's shaders are written once in the common subset
// of GLSL 3.30 and GLSL ES 3.00, and ES needs its default precisions said.
inline const char* ShaderVersionLine() {
  return IsDesktopGl() ? "#version 330 core\n"
                       : "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
}

// glDepthRange takes doubles on the desktop; ES only has the float form.
inline void DepthRange(float nearValue, float farValue) {
#if defined(CRICKET_GLES)
  glDepthRangef(nearValue, farValue);
#else
  if (epoxy_is_desktop_gl())
    glDepthRange(nearValue, farValue);
  else
    glDepthRangef(nearValue, farValue);
#endif
}

}  // namespace frontend::render
