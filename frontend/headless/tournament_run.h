#pragma once
// `cricket --headless --tournament`: a whole tournament played by the autopilot, the player's
// matches in the player's store (so they reach the match records like any other) and every
// other in a store of its own. Each match is seeded from the tournament's seed and its number,
// so a match cut short and played again comes out the same, and a tournament resumed gives the
// table an unbroken one gives.

#include <cstdint>

#include "frontend/session/options.h"

namespace frontend::headless {

// Resumes the tournament in the store, or draws a new one from the options and `seed`, plays it
// to the end and prints each result, the points tables and the bracket. The exit status as
// headless::Run gives it.
int RunTournament(const frontend::Options& options, std::uint64_t seed);

}  // namespace frontend::headless
