// The drawing level that holds the frame: slow frames give up the samples and then pixels, room
// wins them back, a hitch moves nothing, and a ground whose full picture is just too slow
// settles instead of pumping.
#include "frontend/render/resolution_scale.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace frontend::render {
namespace {

constexpr double kBudget = 1.0 / 60;

// Feeds `seconds` of frames, each as long as `frame(rs)` says, and returns the levels it passed.
std::vector<int> Play(ResolutionScale& rs, double seconds, const std::function<double(const ResolutionScale&)>& frame) {
  std::vector<int> seen;
  for (double t = 0; t < seconds;) {
    const double f = frame(rs);
    rs.AddFrame(f);
    t += f;
    if (seen.empty() || seen.back() != rs.level()) seen.push_back(rs.level());
  }
  return seen;
}

TEST(ResolutionScale, SlowFramesStepDownToTheLowestAndFastOnesStepBackUp) {
  ResolutionScale rs(kBudget);
  EXPECT_EQ(rs.scale(), 1.0f);
  EXPECT_TRUE(rs.multisampled());
  EXPECT_EQ(Play(rs, 10, [](auto&) { return 0.040; }), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(rs.scale(), 0.6f);
  EXPECT_FALSE(rs.multisampled());
  // Clear room: back up a level at a time, each after its wait.
  EXPECT_EQ(Play(rs, 20, [](auto&) { return 0.006; }), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(rs.scale(), 1.0f);
  EXPECT_TRUE(rs.multisampled());
  EXPECT_EQ(rs.changes(), 6);
}

TEST(ResolutionScale, AHitchOrAPauseMovesNothing) {
  ResolutionScale rs(kBudget);
  // One frame in ten takes 60 ms, the rest keep time; a pause of seconds is not a frame at all.
  int n = 0;
  Play(rs, 20, [&](auto&) { return ++n % 10 == 0 ? 0.060 : kBudget; });
  rs.AddFrame(3.0);
  Play(rs, 5, [](auto&) { return kBudget; });
  EXPECT_EQ(rs.level(), 0);
  EXPECT_EQ(rs.changes(), 0);
}

TEST(ResolutionScale, AtTheEdgeItSettlesOnTheLevelThatHolds) {
  // A display that paces every frame to its refresh: a frame is the budget, or two when the
  // drawing at this level does not fit. Full size does not fit, with or without samples; 0.75
  // does.
  auto paced = [](const ResolutionScale& rs) { return rs.scale() > 0.9f ? 2 * kBudget : kBudget; };
  ResolutionScale rs(kBudget);
  Play(rs, 2, paced);
  EXPECT_EQ(rs.scale(), 0.75f);
  const int settled = rs.changes();
  double atFull = 0;
  for (double t = 0; t < 600;) {
    const double f = paced(rs);
    if (rs.scale() == 1.0f) atFull += f;
    rs.AddFrame(f);
    t += f;
    ASSERT_NE(rs.scale(), 0.6f) << "0.75 holds; it must not go lower";
  }
  // Each try of full size costs one window; the waits between them double, so ten minutes hold
  // a handful of tries, not one every few seconds.
  EXPECT_LE(rs.changes() - settled, 2 * 9);
  EXPECT_LT(atFull / 600, 0.02);
  EXPECT_EQ(rs.scale(), 0.75f);
}

TEST(ResolutionScale, ARaiseThatHoldsIsKept) {
  // Slow for a while (a busy moment), then the drawing fits again at every level.
  ResolutionScale rs(kBudget);
  Play(rs, 3, [](auto&) { return 0.030; });
  EXPECT_EQ(rs.level(), 3);
  const auto seen = Play(rs, 40, [](auto&) { return kBudget; });
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(rs.changes(), 6);
}

}  // namespace
}  // namespace frontend::render
