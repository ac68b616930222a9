/*
 * Checks the easing curves as plain functions of time, then the lookup from names to curves.
 * Hand-worked values pin down the shape of some curves, while loops over the whole enum check what
 * holds for each of them: the two ends, the clamping of time and a name that parses back to its
 * curve.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace engine {
namespace {

TEST(Ease, HandComputedValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The in-out quad is sampled on both sides of its middle: 2 * 0.25^2 = 0.125, then 1 - 2 *
  // 0.25^2 = 0.875. The in bounce is the out bounce mirrored: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::EaseInCirc, 0.5f, 0.1339746f},   // 1 - sqrt(1 - 0.25)
      {Ease::EaseOutSine, 0.5f, 0.7071068f},  // sin(pi / 4)
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::EaseInQuad, 0.5f, 0.25f},
      {Ease::EaseOutCubic, 0.5f, 0.875f},
      {Ease::EaseInOutQuad, 0.25f, 0.125f},
      {Ease::EaseInOutQuad, 0.75f, 0.875f},
      {Ease::EaseInSine, 0.5f, 0.2928932f},  // 1 - cos(pi / 4)
      {Ease::EaseOutCirc, 0.5f, 0.8660254f},
      {Ease::EaseInExpo, 0.5f, 0.03125f},     // 2^-5
      {Ease::EaseInBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4
      {Ease::EaseOutBounce, 0.5f, 0.765625f},
      {Ease::EaseInBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsTime) {
  for (int i = 0; i < kEaseCount; ++i) {
    // The cast relies on the enum running from 0 to kEaseCount - 1 without gaps.
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6) << EaseName(e);
    EXPECT_FLOAT_EQ(Evaluate(e, -3), Evaluate(e, 0)) << EaseName(e);
    EXPECT_FLOAT_EQ(Evaluate(e, 7), Evaluate(e, 1)) << EaseName(e);
  }
}

TEST(Ease, StandardNames) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
  }
  EXPECT_EQ(EaseFromName("easeInCirc"), Ease::EaseInCirc);
  EXPECT_EQ(EaseFromName("easeOutSine"), Ease::EaseOutSine);
  EXPECT_EQ(EaseFromName("EASEOUTSINE"), Ease::EaseOutSine);

  // An unknown name falls back to Linear and logs an error, so the capture must exist before that
  // lookup. ParseEase reports failure through an empty optional instead.
  ScopedLogCapture log;
  EXPECT_EQ(EaseFromName("easeSideways"), Ease::Linear);
  EXPECT_TRUE(log.sink.HasErrors());
  EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace engine
