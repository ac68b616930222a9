#pragma once
// Shader programs. Sources are written once in the common subset of GLSL 3.30 and GLSL ES 3.00
// (explicit attribute locations, `in`/`out`, `texture`), and get the version line of the running
// context, so the same renderer can serve a phone or browser build.

#include "frontend/render/gl.h"

#include <string>

namespace frontend::render {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure logs the compiler's message and returns false.
  bool Build(const char* name, const char* vertexBody, const char* fragmentBody);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace frontend::render
