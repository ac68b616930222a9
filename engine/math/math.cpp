/*
 * Turns and blends directions and rotations, with sines, cosines and their inverses taken from the
 * Same functions so that results repeat across platforms. AngleAxis is the base: Euler chains
 * three of them, and FromToRotation and the vector Slerp use it for opposite directions, where
 * their usual formula breaks down. Both RotateTowards functions measure the angle first, then pass
 * the allowed share of it to Slerp. Nothing here keeps state, and inputs with no usable direction
 * get a fallback instead of a division by zero.
 */
#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/same_math.h"

namespace engine {

Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float la = a.Magnitude(), lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  // Rounding can push the dot of two unit vectors just past 1, where acos gives NaN.
  float cosTheta = std::clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = engine::SameAcos(cosTheta);
  float len = la + (lb - la) * t;
  if (theta < 1e-5f) return LerpUnclamped(na, nb, t).Normalized() * len;
  Vec3 dir;
  // Near 180 degrees sin(theta) is close to 0, so the weights below would blow up and the plane of
  // the turn is undefined.
  if (kPi - theta < 1e-4f) {
    // Opposite directions: turn about any axis perpendicular to a.
    Vec3 axis = Cross(na, Vec3::Up());
    if (axis.SqrMagnitude() < 1e-8f) axis = Cross(na, Vec3::Right());
    dir = Quat::AngleAxis(theta * t * kRad2Deg, axis) * na;
  } else {
    float s = engine::SameSin(theta);
    // For directions 90 degrees apart and t = 0.5 both weights are sin 45 / sin 90, about 0.707,
    // which gives the unit diagonal.
    dir = na * (engine::SameSin((1 - t) * theta) / s) + nb * (engine::SameSin(t * theta) / s);
  }
  return dir.Normalized() * len;
}

Vec3 Vec3::RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta) {
  float lc = current.Magnitude(), lt = target.Magnitude();
  if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  float angle = Angle(current, target) * kDeg2Rad;
  bool lengthArrives = std::fabs(lt - lc) <= maxMagnitudeDelta;
  if (angle <= maxRadians && lengthArrives) return target;  // exactly, not rebuilt from its parts
  // From length 2 toward 5 with a delta of 1 this gives 3; turn and length are limited
  // independently.
  float len = lengthArrives ? lt : lc + (lt > lc ? maxMagnitudeDelta : -maxMagnitudeDelta);
  if (angle <= maxRadians) return target / lt * len;
  return Slerp(current / lc, target / lt, maxRadians / angle).Normalized() * len;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0) return Identity();
  float half = degrees * kDeg2Rad * 0.5f;
  // The quaternion stores the half angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
  float s = engine::SameSin(half);
  return {n.x * s, n.y * s, n.z * s, engine::SameCos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts on a vector first, so swapping factors changes the rotation.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vec3 r = Vec3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Looking straight along `up`: any right-hand side will do; pick one that is stable.
    r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f);
    // Turns the side vector a quarter about f: looking straight up, r goes from +z to +x.
    r = Vec3::Cross(f, r);
  }
  r = r.Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component that is large enough in its case, so s stays
  // well away from 0.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return Identity();
  float d = Vec3::Dot(a, b);
  if (d < -0.999999f) {
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // Cross has length sin(a) and 1 + d is 1 + cos(a), in the ratio of the half angle's sine to its
  // cosine, so normalising suffices without any trigonometry.
  return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the short way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Under about 3.6 degrees of turn the sine divisor gets small, and a normalised straight blend
  // is practically the same.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = engine::SameAcos(d);
  float s = engine::SameSin(theta);
  float wa = engine::SameSin((1 - t) * theta) / s, wb = engine::SameSin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // The rotation from a to b, its angle from sine and cosine of the half angle: acos of a
  // near-1 dot would read every turn under about 0.2 degrees as none.
  Quat d = a.Normalized().Inverse() * b.Normalized();
  float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The absolute w treats q and -q alike, keeping the result within 0 to 180.
  return 2.0f * engine::SameAtan2(s, std::fabs(d.w)) * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  return Slerp(from, to, maxDegrees / angle);
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinX = 2 * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // At a pitch of 90 degrees up or down, y and z turn about the same axis, so y takes the whole
  // turn: Euler(90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(kPi / 2, sinX);
    ey = 2 * engine::SameAtan2(q.y, q.w);
    ez = 0;
  } else {
    ex = engine::SameAsin(sinX);
    ey = engine::SameAtan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    ez = engine::SameAtan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float r) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    float d = std::fmod(r * kRad2Deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
