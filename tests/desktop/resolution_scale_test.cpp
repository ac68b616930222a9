// The drawing scale that holds the frame: slow frames step it down, room steps it back up, a
// hitch moves nothing, and a ground whose full scale is just too slow settles instead of pumping.
#include "frontend/render/resolution_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace frontend::render {
namespace {

constexpr double kBudget = 1.0 / 60;

// Feeds `seconds` of frames, each as long as `frame(scale)` says, and returns the scales seen.
std::vector<float> Play(ResolutionScale& rs, double seconds, const std::function<double(float)>& frame) {
  std::vector<float> seen;
  for (double t = 0; t < seconds;) {
    const double f = frame(rs.scale());
    rs.AddFrame(f);
    t += f;
    if (seen.empty() || seen.back() != rs.scale()) seen.push_back(rs.scale());
  }
  return seen;
}

TEST(ResolutionScale, SlowFramesStepDownToTheLowestAndFastOnesStepBackUp) {
  ResolutionScale rs(kBudget);
  EXPECT_EQ(rs.scale(), 1.0f);
  EXPECT_EQ(Play(rs, 10, [](float) { return 0.040; }), (std::vector<float>{1.0f, 0.75f, 0.6f}));
  EXPECT_EQ(rs.scale(), 0.6f);
  // Clear room: back up a scale at a time, each after its wait.
  EXPECT_EQ(Play(rs, 10, [](float) { return 0.006; }), (std::vector<float>{0.6f, 0.75f, 1.0f}));
  EXPECT_EQ(rs.scale(), 1.0f);
  EXPECT_EQ(rs.changes(), 4);
}

TEST(ResolutionScale, AHitchOrAPauseMovesNothing) {
  ResolutionScale rs(kBudget);
  // One frame in ten takes 60 ms, the rest keep time; a pause of seconds is not a frame at all.
  int n = 0;
  Play(rs, 20, [&](float) { return ++n % 10 == 0 ? 0.060 : kBudget; });
  rs.AddFrame(3.0);
  Play(rs, 5, [](float) { return kBudget; });
  EXPECT_EQ(rs.scale(), 1.0f);
  EXPECT_EQ(rs.changes(), 0);
}

TEST(ResolutionScale, AtTheEdgeItSettlesOnTheScaleThatHolds) {
  // A display that paces every frame to its refresh: a frame is the budget, or two when the
  // drawing at this scale does not fit. Full scale does not fit, 0.75 does.
  auto paced = [](float scale) { return scale > 0.9f ? 2 * kBudget : kBudget; };
  ResolutionScale rs(kBudget);
  Play(rs, 1, paced);
  EXPECT_EQ(rs.scale(), 0.75f);
  const int afterFirstSecond = rs.changes();
  double atFull = 0;
  for (double t = 0; t < 600;) {
    const double f = paced(rs.scale());
    if (rs.scale() == 1.0f) atFull += f;
    rs.AddFrame(f);
    t += f;
    ASSERT_NE(rs.scale(), 0.6f) << "0.75 holds; it must not go lower";
  }
  // Each try of full scale costs one window; the waits between them double, so ten minutes hold
  // a handful of tries, not one every few seconds.
  EXPECT_LE(rs.changes() - afterFirstSecond, 2 * 9);
  EXPECT_LT(atFull / 600, 0.02);
  EXPECT_EQ(rs.scale(), 0.75f);
}

TEST(ResolutionScale, ARaiseThatHoldsIsKept) {
  // Slow for a while (a busy moment), then the drawing fits again at every scale.
  ResolutionScale rs(kBudget);
  Play(rs, 2, [](float) { return 0.030; });
  EXPECT_EQ(rs.scale(), 0.6f);
  const auto seen = Play(rs, 30, [](float) { return kBudget; });
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(rs.changes(), 4);
}

}  // namespace
}  // namespace frontend::render
