#pragma once
// The float functions the game's logic calls, the same to the last bit on the desktop and in the
// browser. The two C libraries' own float functions (sinf, tanf, atan2f ...) now and then differ
// in the last bit, and a ball launched that much steeper ends its delivery a frame sooner, so a
// replay recorded on one plays another match on the other. Each function here works in double
// and rounds once to float: the libraries' double results differ by at most a unit in the 53rd
// bit, which a rounding to float's 24 bits carries through about once in half a billion calls.

#include <cmath>

namespace engine {

inline float SameSin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float SameCos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float SameTan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float SameAsin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
inline float SameAcos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
inline float SameAtan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float SameExp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }
inline float SamePow(float x, float y) {
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}
// A square root is exact in both (IEEE), so the length of (x, y) needs no library's hypot.
inline float SameHypot(float x, float y) {
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
inline double SameHypot(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace engine
