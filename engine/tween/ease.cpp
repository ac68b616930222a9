/*
 * Maps a share of time to a share of the way, and translates between curves and their names.
 * Evaluate cleans the input and passes it to EvaluateD, which computes in doubles and relies on t
 * being within [0, 1]. The names sit in a table indexed by the enum's value, so a new curve must
 * take the same place in both lists. ParseEase reports an unknown name to its caller, while
 * EaseFromName logs it and carries on with Linear.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // overshoot of the Back curves, about 10 %
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas of equal curvature, which meet at height 1 where t is 1/2.75, 2/2.75 and
// 2.5/2.75. The added constants are the low points of the later bounces: at t = 2/2.75 the second
// gives 0.25 + 0.75 = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double InOutPow(double t, int p) {
  // The factor makes the first half arrive at 0.5: for p = 3, 4 * 0.125. The second half is the
  // first one turned about the midpoint, so t = 0.75 with p = 2 gives 0.875.
  return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// The curves side by side, one line each where they fit.
// clang-format off
double EvaluateD(Ease e, double t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOutQuad: return InOutPow(t, 2);
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseOutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::EaseInOutCubic: return InOutPow(t, 3);
    case Ease::EaseInQuart: return std::pow(t, 4);
    case Ease::EaseOutQuart: return 1 - std::pow(1 - t, 4);
    case Ease::EaseInOutQuart: return InOutPow(t, 4);
    case Ease::EaseInQuint: return std::pow(t, 5);
    case Ease::EaseOutQuint: return 1 - std::pow(1 - t, 5);
    case Ease::EaseInOutQuint: return InOutPow(t, 5);
    case Ease::EaseInSine: return 1 - std::cos(t * kPiD / 2);
    case Ease::EaseOutSine: return std::sin(t * kPiD / 2);
    case Ease::EaseInOutSine: return -(std::cos(kPiD * t) - 1) / 2;
    // The power alone would give about 0.001 at t = 0, so the end is pinned; EaseOutExpo does the
    // same at t = 1.
    case Ease::EaseInExpo: return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::EaseOutExpo: return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::EaseInOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    // Beyond t = 1 the root would be of a negative number, one reason Evaluate clamps first.
    case Ease::EaseInCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::EaseInOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    // Dips below 0 before rising: t = 0.5 gives about -0.088. EaseOutBack mirrors this and reaches
    // about 1.088 there.
    case Ease::EaseInBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::EaseOutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::EaseInOutBack:
      return t < 0.5
                 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::EaseInElastic:
      // The formula alone leaves about -0.0005 at t = 0, so both ends are returned as they are.
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPiD / 3));
    case Ease::EaseOutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPiD / 3)) + 1;
    case Ease::EaseInOutElastic: {
      if (t <= 0 || t >= 1) return t;
      double s = std::sin((20 * t - 11.125) * (2 * kPiD / 4.5));
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : (std::pow(2, -20 * t + 10) * s) / 2 + 1;
    }
    case Ease::EaseInBounce: return 1 - OutBounce(1 - t);
    case Ease::EaseOutBounce: return OutBounce(t);
    case Ease::EaseInOutBounce:
      // Each half plays a bounce at double speed and half height; t = 0.25 gives (1 - 0.765625) /
      // 2, about 0.117.
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached by a value outside the enum, which then moves linearly, matching the fallback in
  // EaseName.
  return t;
}
// clang-format on

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
};
// clang-format on

bool EqualNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // NaN needs its own test, since clamp would let it through.
  double c = std::isnan(t) ? 0.0 : std::clamp(static_cast<double>(t), 0.0, 1.0);
  return static_cast<float>(EvaluateD(ease, c));
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : std::string_view("linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (EqualNoCase(name, kNames[static_cast<size_t>(i)])) return static_cast<Ease>(i);
  return std::nullopt;
}

Ease EaseFromName(std::string_view name) {
  if (auto e = ParseEase(name)) return *e;
  LogError("Unknown easing curve " + std::string(name) + ", using linear");
  return Ease::Linear;
}

}  // namespace engine
