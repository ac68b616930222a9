#pragma once
// 3D vector in world units (1 unit = 1 metre). The world is y-up; the pitch runs along z.

#include <algorithm>
#include <cmath>

#include "engine/math/same_math.h"

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// 0 at u = 0 to 1 at u = 1, easing in and out; clamped outside.
constexpr float SmoothStep01(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > 1e-6f ? *this / m : Vec3{};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = normal.SqrMagnitude();
    return n2 < 1e-12f ? v : v - normal * (Dot(v, normal) / n2);
  }

  // Unsigned angle between two directions, in degrees (0 when either is zero). From sine and
  // cosine together, so a small angle keeps its precision (acos of a near-1 dot loses it).
  static float Angle(Vec3 a, Vec3 b) {
    if (a.SqrMagnitude() < 1e-12f || b.SqrMagnitude() < 1e-12f) return 0;
    return engine::SameAtan2(Cross(a, b).Magnitude(), Dot(a, b)) * kRad2Deg;
  }

  // Steps from `current` toward `target` by at most `maxDistance`, landing exactly on it when closer.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDistance || m < 1e-9f) return target;
    return current + d / m * maxDistance;
  }

  // Spherical interpolation of directions: the direction turns along the great circle and the
  // length is interpolated linearly. t is clamped to [0, 1].
  static Vec3 Slerp(Vec3 a, Vec3 b, float t);

  // Turns `current` toward `target` by at most `maxRadians` and changes its length by at most
  // `maxMagnitudeDelta`, landing exactly on the target when closer.
  static Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta);
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace engine
