#pragma once
// The scoreboard's line in the chase: what the side batting second must reach and what it still
// needs from the balls it has left.

#include <string>

namespace chase_line {

// "TARGET 19: NEED 7 FROM 5 BALLS" from the first innings' total, the chasing side's runs and
// the legal balls it has left (none below zero).
std::string Text(int firstTotal, int runs, int ballsLeft);

}  // namespace chase_line
