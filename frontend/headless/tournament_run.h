#pragma once
// A tournament's matches played on the game's own engine with no window: the player's in the
// player's store (so they reach the match records like any other), every other in a memory
// store of its own thrown away after, so the player's coins and records never see it. Each
// match is seeded from the tournament's seed and its number, so a match cut short and played
// again comes out the same, and a tournament resumed gives the table an unbroken one gives.

#include <cstdint>
#include <cstdio>
#include <string>

#include "frontend/session/options.h"
#include "match_state/tournament.h"

namespace frontend::headless {

// Rules of the tournament's matches: no entry fee and no stadium price; the group matches at
// the first ground, the semi-finals at the second, the final under the lights of the third.
int TournamentStadium(const TournamentFixture& f);
// How well the autopilot plays a side, by the tournament's difficulty: the computer's sides
// are as good as the difficulty it sets.
double TournamentSkill(int difficulty);
// The seed of fixture `number`'s match.
std::uint64_t FixtureSeed(const Tournament& t, int number);
// Coins for the player's side winning the cup, on top of each match's own reward.
inline constexpr int kCupPrize = 1000;

// Plays fixture `number` of `t` headless and records its result in `t` and in the store.
// `trace`, when given, gets the match's trace between a line naming the fixture and one with
// its result. False when the match did not reach its end.
bool PlayFixture(Tournament& t, int number, std::FILE* trace);

// `cricket --headless --tournament`: resumes the tournament in the store, or draws a new one
// from the options and `seed`, plays it to the end with the autopilot and prints each result,
// the points tables and the bracket. The exit status as headless::Run gives it.
int RunTournament(const frontend::Options& options, std::uint64_t seed);

}  // namespace frontend::headless
