/*
 * Turns two totals and a wicket count into the winning margin's wording, with singular or plural
 * units.
 */
#include "squad/result_margin.h"

#include <algorithm>

namespace result_margin {

namespace {

constexpr int kWicketsInHand = 10;

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string Text(int firstTotal, int secondTotal, int secondWickets) {
  if (firstTotal > secondTotal)
    return "BY " + Counted(firstTotal - secondTotal, "RUN", "RUNS");
  // Two wickets lost gives "BY 8 WICKETS"; the clamp keeps odd counts within 1 to 10.
  if (secondTotal > firstTotal)
    return "BY " + Counted(std::clamp(kWicketsInHand - secondWickets, 1, kWicketsInHand),
                           "WICKET", "WICKETS");
  return "SCORES LEVEL";
}

}  // namespace result_margin
