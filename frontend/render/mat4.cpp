#include "frontend/render/mat4.h"

#include <cmath>

namespace frontend::render {

using engine::Quat;
using engine::Vec3;

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Vec3 x = r * Vec3{s.x, 0, 0};
  Vec3 y = r * Vec3{0, s.y, 0};
  Vec3 z = r * Vec3{0, 0, s.z};
  Mat4 out;
  out.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  return out;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovYDegrees * engine::kDeg2Rad * 0.5f);
  Mat4 out;
  out.m = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
  return out;
}

Mat4 Mat4::View(Vec3 p, Quat rotation) {
  Vec3 r = rotation * Vec3::Right();
  Vec3 u = rotation * Vec3::Up();
  Vec3 f = rotation * Vec3::Forward();
  // Rows: right, up, -forward; the minus is the mirror from the left-handed world.
  Mat4 out;
  out.m = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0,
           -Vec3::Dot(r, p), -Vec3::Dot(u, p), Vec3::Dot(f, p), 1};
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(r, k) * o.at(k, c);
      out.at(r, c) = s;
    }
  return out;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  return {v.x, v.y, v.z};
}

Vec3 Mat4::TransformVector(Vec3 p) const {
  Vec4 v = *this * Vec4{p.x, p.y, p.z, 0};
  return {v.x, v.y, v.z};
}

std::array<float, 9> Mat4::NormalMatrix() const {
  float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // A node scaled to nothing has no inverse; any normal will do for what draws as a point.
  float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The inverse's transpose is the cofactor matrix over the determinant.
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  // Column-major: column j holds row entries (0..2, j) of the cofactor matrix.
  return {A * inv, D * inv, G * inv, B * inv, E * inv, H * inv, C * inv, F * inv, I * inv};
}

}  // namespace frontend::render
