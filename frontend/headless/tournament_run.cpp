/*
 * Plays a tournament to its end, one fixture after another, and prints each result, then the
 * standings and the bracket. An unfinished tournament in the store is taken up again; otherwise a
 * new one is made from the options and the seed. The status is 0 at the end, 2 for a bad option or
 * trace file and 3 for a match that did not finish.
 */
#include "frontend/headless/tournament_run.h"

#include <chrono>
#include <memory>
#include <cstdio>
#include <optional>
#include <vector>

#include "content/roster/roster.h"
#include "frontend/session/match_plan.h"
#include "frontend/session/tournament_match.h"
#include "match_state/tournament_store.h"

namespace frontend::headless {

using session::PlayFixture;

// When a tournament is resumed, its own team, overs and difficulty hold, and the options for them
// and the seed go unread here.
int RunTournament(const frontend::Options& options, std::uint64_t seed) {
  const CricketDetail roster = content::MakeRoster();
  std::vector<std::string> teams;
  for (const CountryDetail& c : roster.countryAndPlayer) teams.push_back(c.countryName);

  std::optional<Tournament> t = TournamentStore::Load();
  // A finished tournament is dropped, so this run starts a new one.
  if (t && Finished(*t)) t.reset();
  if (t) {
    std::printf("resuming the tournament of %s, %d overs, at match %d of %d\n", t->team.c_str(),
                t->overs, NextFixture(*t).value_or(0) + 1, kTournamentFixtures);
  } else {
    const int overs = options.overs.value_or(2);
    if (overs != 2 && overs != 5 && overs != 10 && overs != 20) {
      std::fprintf(stderr, "cricket: option --overs: a tournament is of 2, 5, 10 or 20 overs\n");
      return 2;
    }
    // Without a team option the seed picks one: with ten teams, seed 23 gives index 3, the fourth
    // in roster order.
    std::string team = options.team ? session::FindTeam(roster, *options.team)
                                    : teams[static_cast<size_t>(seed % teams.size())];
    if (team.empty()) {
      std::fprintf(stderr, "cricket: option --team: '%s' is not a team of the roster\n%s\n",
                   options.team->c_str(), session::TeamListText(roster).c_str());
      return 2;
    }
    t = NewTournament(team, overs, options.difficulty.value_or(2), seed, teams);
    // No fixtures means the draw could not be made; this is checked before the tournament is
    // handed to the store.
    if (t->fixtures.empty()) {
      std::fprintf(stderr, "cricket: a tournament needs ten teams in the roster\n");
      return 2;
    }
    TournamentStore::Begin(*t);
    std::printf("tournament of %s, %d overs, %s\n", t->team.c_str(), t->overs,
                t->difficulty == 1 ? "easy" : t->difficulty == 2 ? "medium" : "hard");
    for (int g = 0; g < 2; ++g) {
      std::printf("%s:", StageName(g == 0 ? "A" : "B").c_str());
      for (const std::string& s : t->groups[static_cast<size_t>(g)]) std::printf(" %s", s.c_str());
      std::printf("\n");
    }
  }

  // Closes the trace on every return; while the pointer is null, fclose is not called.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
  if (options.tracePath) {
    // Mode "w" empties the file, so the trace of a resumed tournament holds only the matches of
    // this run.
    trace.reset(std::fopen(options.tracePath->c_str(), "w"));
    if (!trace) {
      std::fprintf(stderr, "cricket: option --trace: cannot write '%s'\n",
                   options.tracePath->c_str());
      return 2;
    }
  }
  // NextFixture is asked again after every match, so the loop moves on only because PlayFixture
  // works on *t itself.
  while (const std::optional<int> next = NextFixture(*t)) {
    const auto start = std::chrono::steady_clock::now();
    if (!PlayFixture(*t, *next, trace.get())) {
      std::fprintf(stderr, "cricket: tournament match %d did not reach its end\n", *next + 1);
      return 3;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read after the match, when the fixture has its result. Fixtures count from 0 and are printed
    // from 1.
    const TournamentFixture& f = t->fixtures[static_cast<size_t>(*next)];
    std::printf("match %d/%d, %s%s: %s\n", *next + 1, kTournamentFixtures, StageName(f.stage).c_str(),
                t->Involves(f) ? " (yours)" : "", ResultLine(f, t->overs).c_str());
    if (options.verbose) std::printf("  %.2f s\n", seconds);
    // Shows each result at once, even when the output goes to a pipe or a file.
    std::fflush(stdout);
  }
  std::printf("\n%s\n%s\n%s", StandingsText(*t, 0).c_str(), StandingsText(*t, 1).c_str(),
              BracketText(*t).c_str());
  std::printf("tournaments won: %d\n", TournamentStore::TournamentsWon());
  std::fflush(stdout);
  return 0;
}

}  // namespace frontend::headless
