/*
 * Pure lookups and text trims for scoring: every result follows from the arguments alone, so call
 * order does not matter.
 */
#include "match/match_rules.h"

namespace match_rules {

int RunsByDistance(float distance) {
  return distance > kShortRun ? 2 : 1;
}

// Both ends count: at difficulty 3, draws 50 to 54 force one.
bool IsForcedNoBallDraw(int r, int difficulty) {
  int top;
  switch (difficulty) {
    case 3:
      top = 54;
      break;
    case 2:
      top = 58;
      break;
    case 1:
      top = 62;
      break;
    default:
      return false;
  }
  return r >= 50 && r <= top;
}

// The needle falls linearly with distance: d 5 of L 20 gives 477 - 119.25 = 357.75. A non-positive
// L gives 0.
float NeedleFor(float d, float L) {
  float y = L > 0 ? kNeedleTop - (d / L) * kNeedleTop : 0;
  if (y >= kNeedleTop) y = kNeedleTop;
  if (y <= 0) y = 0;
  return y;
}

int SymbolIndexOf(const std::string& val) {
  static const char* kTexts[] = {"0", "1", "2", "3", "4", "5", "6", "Out", "NB"};
  for (int i = 0; i < 9; ++i)
    if (val == kTexts[i]) return i;
  return 9;
}

std::string ShortName(const std::string& name) {
  return name.size() > 10 ? name.substr(0, 10) + ".." : name;
}

// Names shorter than three characters are shown whole.
std::string ShortCountry(const std::string& country) {
  return country.substr(0, 3);
}

}  // namespace match_rules
