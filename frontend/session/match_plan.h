#pragma once
// What the autopilot sets up in the menu for each match: the choices given on the command line,
// and for the others a draw from the seed.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/session/options.h"
#include "match_state/cricket_detail.h"

namespace frontend::session {

struct MatchPlan {
  int overs = 2;
  int difficulty = 1;          // 1 easy, 2 medium, 3 hard
  int matchType = 1;           // 1 to 3
  int stadium = 1;             // 1 to 3
  std::string team;            // the player's side, spelled as the roster spells it
  std::string opponent;        // the computer's side
  std::string call = "Heads";  // the toss call: "Heads" or "Tails"
  std::string choice = "Bat";  // what to do on a won toss: "Bat" or "Bowl"
};

struct PlanResult {
  std::vector<MatchPlan> plans;
  std::string error;  // several lines: what is wrong and the teams to choose from
};

// The roster's spelling of `name` compared without regard to case, or "" when no team has it.
std::string FindTeam(const CricketDetail& roster, const std::string& name);
std::string TeamListText(const CricketDetail& roster);

// One plan per match. An unknown team, or the same team on both sides, is an error.
PlanResult PlanMatches(const Options& options, std::uint64_t seed, const CricketDetail& roster);

}  // namespace frontend::session
