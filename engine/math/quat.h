#pragma once
// Rotation as a unit quaternion. Angles in the API are degrees, as scene data gives them.

#include "engine/math/vec3.h"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  // Rotation of `degrees` about `axis` (need not be normalised).
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Rotation by Euler angles in degrees: about z first, then x, then y (so a yaw of y turns a
  // figure on the ground and a pitch of x tilts it).
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward (+z) looks along `forward` with its up as near `up` as possible.
  // A zero forward gives the identity; a forward parallel to `up` keeps a valid rotation.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // Shortest rotation taking direction `from` to direction `to`.
  static Quat FromToRotation(Vec3 from, Vec3 to);

  static Quat Slerp(Quat a, Quat b, float t);  // t clamped to [0, 1], shortest path
  // Turns `from` toward `to` by at most `maxDegrees`, landing exactly on `to` when closer.
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Angle(Quat a, Quat b);  // degrees between two rotations
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Vec3 EulerAngles() const;  // degrees in [0, 360), same order as Euler

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates a vector.
  constexpr Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
