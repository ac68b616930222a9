#include "engine/math/same_math.h"
#include "frontend/session/shot_choice.h"

#include <cmath>

#include "match/batsman_controller.h"
#include "match/match_rules.h"

namespace frontend::session {
namespace {

// What becomes of a ball that comes down at distance d from the middle (the rope at 69.2): on
// the full beyond the rope a six; in the deep it runs on to the rope or is fielded for two; in
// the ring a single. A fielder within about 5 units takes it before it bounces.
constexpr double kBoundary = 69.2, kFourFrom = 58, kTwoFrom = match_rules::kShortRun,
                 kCatchReach = 5.5;
constexpr int kSamples = 6;  // a grid of kSamples x kSamples landing points per table row

double RunsAt(double d) {
  if (d >= kBoundary) return 6;
  if (d >= kFourFrom) return 4;
  return d > kTwoFrom ? 2 : 1;
}

}  // namespace

ShotOutlook OutlookOf(const std::string& shot, int difficulty,
                      const std::vector<engine::Vec2>& fielders) {
  ShotOutlook o;
  double weight = 0;
  for (int r = 1; r <= 100; ++r) {
    BatsmanController::HitRange range{};
    if (!BatsmanController::RangeFor(shot, BatsmanController::TableFor(r, difficulty), range))
      return o;
    for (int i = 0; i < kSamples; ++i)
      for (int j = 0; j < kSamples; ++j) {
        const double x = range.xMin + (range.xMax - range.xMin) * (i + 0.5) / kSamples;
        const double z = range.zMin + (range.zMax - range.zMin) * (j + 0.5) / kSamples;
        const double d = engine::SameHypot(x, z);
        bool caught = false;
        for (engine::Vec2 f : fielders)
          caught = caught || engine::SameHypot(x - f.x, z - f.y) <= kCatchReach;
        weight += 1;
        if (caught)
          o.catchChance += 1;
        else
          o.runs += RunsAt(d);
      }
  }
  const double notCaught = weight - o.catchChance;
  o.runs = notCaught > 0 ? o.runs / notCaught : 0;
  o.catchChance /= weight;
  return o;
}

}  // namespace frontend::session
