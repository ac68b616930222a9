#pragma once
// Component-wise comparisons for the math tests.

#include <gtest/gtest.h>

#include "engine/math/quat.h"

namespace math_test {

inline ::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b, float tol = 1e-5f) {
  engine::Vec3 d = a - b;
  if (std::fabs(d.x) <= tol && std::fabs(d.y) <= tol && std::fabs(d.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation: q and -q are one rotation, so compare up to sign.
inline ::testing::AssertionResult SameRotation(engine::Quat a, engine::Quat b, float tol = 1e-5f) {
  float d = std::fabs(engine::Quat::Dot(a, b));
  if (1 - d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
         << b.y << ", " << b.z << ", " << b.w << ")";
}

}  // namespace math_test
