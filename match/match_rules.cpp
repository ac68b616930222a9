#include "match/match_rules.h"

namespace match_rules {

int RunsByDistance(float distance) {
  return distance > kShortRun ? 2 : 1;
}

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

float NeedleFor(float d, float L) {
  float y = L > 0 ? kNeedleTop - (d / L) * kNeedleTop : 0;
  if (y >= kNeedleTop) y = kNeedleTop;
  if (y <= 0) y = 0;
  return y;
}

engine::Vec2 HitWindowOnNeedle(float zoneFar, float zoneNear, float openTime, float contactTime,
                               engine::Vec2 pace, float stumpDistance) {
  // A swipe with the ball d units out hits when the ball reaches the zone by the contact frame
  // (d <= zoneFar + contactTime * v) and has not passed it when the zone opens
  // (d >= zoneNear + openTime * v); for every pace, the slowest ball bounds the first and the
  // fastest the second.
  const float latestFar = zoneFar + contactTime * pace.x;
  const float earliestNear = zoneNear + openTime * pace.y;
  return {NeedleFor(latestFar, stumpDistance), NeedleFor(earliestNear, stumpDistance)};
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
