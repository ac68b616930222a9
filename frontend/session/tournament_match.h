#pragma once
// One match of a tournament played to its end on an engine of its own with no window, both
// sides by the computer (the autopilot plays the side named first at the tournament's skill),
// from the team sheet on as the menu would have left it. The engine running when it is called,
// if any, is set aside and every static the scenes keep is put back after, so the window or
// the browser can play the other sides' matches while its menu waits.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "match_state/match_record.h"
#include "match_state/tournament.h"
#include "match_state/tournament_rules.h"

namespace frontend::session {

struct AsideMatch {
  std::string team, opponent;  // the autopilot's side and the computer's
  bool teamBats = true;        // the toss: `team` bats first
  int overs = 2, difficulty = 1, stadium = 1;
  double skill = 0.7;
  std::uint64_t seed = 0;
  std::FILE* trace = nullptr;  // the match's trace lines, when given
  bool keepReplay = false;     // the player's own match: kept as a replay like any other
};

// The match's finished record from the store in use, or none when it did not reach its end.
// The game's random sequence is left as it was found.
std::optional<MatchRecord> PlayMatchAside(const AsideMatch& match);

// Plays another sides' fixture `number` of `t` aside, in a memory store of its own thrown away
// after (the player's coins, records and settings never see it), and records it. The player's
// own fixture is played here too when `t` is played by the autopilot (headless): then in the
// store in use, so it reaches the match records like any other. `trace`, when given, gets the
// match's trace between a line naming the fixture and one with its result.
bool PlayFixture(Tournament& t, int number, std::FILE* trace);

// Lets the menu's tournament page play the other sides' matches this way (every front end calls
// it once before the menu shows).
void InstallTournamentPlayer();

}  // namespace frontend::session
