/*
 * Turns the options, a seed and the roster into a list of match plans, or into an error text with
 * no plans. PlanMatches first resolves the given team names through FindTeam, so that later
 * comparisons can be exact. It then fills each plan, drawing whatever the options leave open.
 */
#include "frontend/session/match_plan.h"

#include <algorithm>
#include <cctype>

#include "frontend/session/pilot_random.h"

namespace frontend::session {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

constexpr int kOvers[] = {2, 5, 10, 20, 50};

}  // namespace

std::string FindTeam(const CricketDetail& roster, const std::string& name) {
  for (const CountryDetail& c : roster.countryAndPlayer)
    if (Lower(c.countryName) == Lower(name)) return c.countryName;
  return "";
}

std::string TeamListText(const CricketDetail& roster) {
  std::string s = "teams:";
  for (const CountryDetail& c : roster.countryAndPlayer) s += " " + c.countryName;
  return s;
}

PlanResult PlanMatches(const Options& options, std::uint64_t seed, const CricketDetail& roster) {
  PlanResult r;
  std::string team, opponent;
  if (options.team) {
    team = FindTeam(roster, *options.team);
    if (team.empty())
      r.error = "option --team: '" + *options.team + "' is not a team of the roster";
  }
  if (r.error.empty() && options.opponent) {
    opponent = FindTeam(roster, *options.opponent);
    if (opponent.empty())
      r.error = "option --opponent: '" + *options.opponent + "' is not a team of the roster";
    else if (opponent == team)
      r.error = "options --team and --opponent name the same team, " + team;
  }
  const int teamCount = static_cast<int>(roster.countryAndPlayer.size());
  // With a single team the redraw loops below would never find a different opponent.
  if (r.error.empty() && teamCount < 2) r.error = "the roster has fewer than two teams";
  if (!r.error.empty()) {
    r.error += "\n" + TeamListText(roster);
    return r;
  }

  // The plans draw from a stream of their own, so the plan of match k does not depend on how
  // the autopilot played matches 1 to k-1.
  PilotRandom rng(seed ^ 0x5DEECE66Dull);
  auto teamAt = [&](int i) { return roster.countryAndPlayer[static_cast<size_t>(i)].countryName; };
  for (int m = 0; m < options.matches; ++m) {
    MatchPlan p;
    // Range leaves out its upper bound: Range(0, 5) gives an index from 0 to 4 into kOvers, and
    // Range(1, 4) gives 1 to 3. A given option skips its draw, so setting one shifts the later
    // draws of the same seed.
    p.overs = options.overs ? *options.overs : kOvers[rng.Range(0, 5)];
    p.difficulty = options.difficulty ? *options.difficulty : rng.Range(1, 4);
    p.matchType = options.matchType ? *options.matchType : rng.Range(1, 4);
    p.stadium = options.stadium ? *options.stadium : rng.Range(1, 4);
    p.team = team;
    p.opponent = opponent;
    // When both sides are open, p.opponent is still empty, so the first team drawn stands and the
    // opponent is redrawn until it differs.
    if (p.team.empty()) {
      do p.team = teamAt(rng.Range(0, teamCount));
      while (p.team == p.opponent);
    }
    if (p.opponent.empty()) {
      do p.opponent = teamAt(rng.Range(0, teamCount));
      while (p.opponent == p.team);
    }
    p.call = rng.Chance(0.5) ? "Heads" : "Tails";
    p.choice = rng.Chance(0.5) ? "Bat" : "Bowl";
    r.plans.push_back(p);
  }
  return r;
}

}  // namespace frontend::session
