#pragma once
// The match's own rules that are pure functions of their arguments: the runs of a ball fielded
// inside the rope, the computer's forced no balls, the force bar's no-ball level, the timing
// needle, and the scoreboard's symbols and short names. The match controller applies them;
// tests/match/rules_test.cpp holds each one to its table.

#include <string>

namespace match_rules {

// Distances of the ball from the centre of the ground, in world units (the rope is at 69.2).
inline constexpr float kShortRun = 42;            // a ball fielded farther out is worth 2, else 1
inline constexpr float kAutoReturn = 70;          // past the rope: the ball comes back by itself
inline constexpr float kAutoReturnValid = 69.5f;  // and is thrown back only from beyond this
inline constexpr float kEveryFrameBeyond = 8;     // past the rope + 8 it is checked every frame

// Runs of a ball fielded inside the rope, by its distance from the centre.
int RunsByDistance(float distance);

// Whether the computer's draw r (0..100) of a no ball forces one at this difficulty (1 EASY,
// 2 MEDIUM, 3 HARD); any other difficulty forces none.
bool IsForcedNoBallDraw(int r, int difficulty);

// The force bar's fill at and above which a delivery is a no ball (the red line on the bar).
inline constexpr float kNoBallLevel = 0.885f;
inline bool IsNoBallLevel(float barLevel) {
  return barLevel >= kNoBallLevel;
}

// The timing needle: canvas units it climbs, from 0 with the ball at the bowler's stumps to the
// top with the ball at the batsman's.
inline constexpr float kNeedleTop = 477;
float NeedleFor(float distanceToBatsman, float stumpDistance);

// The over history's symbol of a cell's text: "0".."6" are 0..6, "Out" 7, "NB" 8, anything
// else the blank 9.
int SymbolIndexOf(const std::string& val);
std::string ShortName(const std::string& name);        // 10 characters and ".."
std::string ShortCountry(const std::string& country);  // first three characters

}  // namespace match_rules
