/*
 * Builds the chase line from three plain numbers; a side past its target, or out of balls, reads
 * 0, never a negative number.
 */
#include "match/chase_line.h"

#include <algorithm>

namespace chase_line {

std::string Text(int firstTotal, int runs, int ballsLeft) {
  const int target = firstTotal + 1;
  const int need = std::max(0, target - runs);
  const int left = std::max(0, ballsLeft);
  return "TARGET " + std::to_string(target) + ": NEED " + std::to_string(need) + " FROM " +
         std::to_string(left) + (left == 1 ? " BALL" : " BALLS");
}

}  // namespace chase_line
