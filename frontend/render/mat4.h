#pragma once
// Column-major 4×4 matrices as OpenGL takes them, and the camera's view and projection.
//
// The world is left-handed (y up, +z forward, +x right when looking along +z), OpenGL's eye space
// is right-handed looking along -z. The view matrix maps the camera's right/up/forward to eye
// x/y/-z, which mirrors z once; triangles wound counter-clockwise seen from outside in world
// space therefore come out clockwise on screen, and the renderer sets its front face to match.

#include <array>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace frontend::render {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

  static Mat4 Identity() { return {}; }
  // Translation, then rotation, then scale, as a node's local transform composes.
  static Mat4 TRS(engine::Vec3 t, engine::Quat r, engine::Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  // Eye space of a camera at `position` turned by `rotation`, mirrored into OpenGL's convention.
  static Mat4 View(engine::Vec3 position, engine::Quat rotation);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  engine::Vec3 TransformPoint(engine::Vec3 p) const;
  engine::Vec3 TransformVector(engine::Vec3 v) const;
  // Inverse-transpose of the upper 3×3, for normals under non-uniform scale: 9 floats, columns.
  std::array<float, 9> NormalMatrix() const;
};

}  // namespace frontend::render
