// The fixed logic step: the same game time per real second on a 50, 60, 120 or 144 Hz display,
// a jittery 60 Hz display taking exactly one step a frame, and a stall capped.
#include "frontend/render/fixed_step_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace frontend::render {
namespace {

struct Display {
  double hz;
  int stepsInTenSeconds;  // 600, give or take the step the accumulator still holds
};

class FixedStepClockRates : public ::testing::TestWithParam<Display> {};

TEST_P(FixedStepClockRates, SixtyStepsASecondWhateverTheDisplay) {
  FixedStepClock clock;
  const double frame = 1.0 / GetParam().hz;
  int steps = 0, most = 0;
  const int frames = static_cast<int>(std::lround(10 * GetParam().hz));
  for (int i = 0; i < frames; ++i) {
    int n = clock.Advance(frame);
    steps += n;
    most = std::max(most, n);
  }
  EXPECT_NEAR(steps, GetParam().stepsInTenSeconds, 1);
  // Never a burst: at most the steps one frame's time holds, plus one.
  EXPECT_LE(most, static_cast<int>(std::ceil(frame / FixedStepClock::kStepSeconds)) + 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, FixedStepClockRates,
                         ::testing::Values(Display{50, 600}, Display{60, 600}, Display{75, 600},
                                           Display{120, 600}, Display{144, 600}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.hz)) + "Hz"; });

TEST(FixedStepClock, AJitteryDisplayAtSixtyTakesOneStepEveryFrame) {
  FixedStepClock clock;
  // Frames a millisecond early or late, as a compositor delivers them.
  const std::vector<double> frames = {0.0157, 0.0177, 0.0160, 0.0173, 0.0166, 0.0168, 0.0159, 0.0175};
  for (int round = 0; round < 50; ++round)
    for (double f : frames) ASSERT_EQ(clock.Advance(f), 1) << "round " << round << ", frame " << f;
}

TEST(FixedStepClock, AStallCatchesUpAtMostATenthOfASecond) {
  FixedStepClock clock;
  EXPECT_EQ(clock.Advance(5.0), 6);
  EXPECT_EQ(clock.Advance(1.0 / 60), 1);
  EXPECT_EQ(clock.Advance(-1), 0) << "a clock that went backwards owes nothing";
}

}  // namespace
}  // namespace frontend::render
