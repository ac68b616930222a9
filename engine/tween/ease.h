#pragma once
// The standard easing equations, mapping the share of a tween's time that has passed, t in
// [0, 1], to the share of the way covered. Every curve gives 0 at t = 0 and 1 at t = 1; Back and
// Elastic overshoot in between.

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
  Linear,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::EaseInOutBounce) + 1;

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// The curve's standard name: "linear", "easeInCirc", "easeOutSine", ...
std::string_view EaseName(Ease ease);
// By standard name, ignoring case; nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// By standard name; an unknown name is a logged error and gives Linear.
Ease EaseFromName(std::string_view name);

}  // namespace engine
