// A tournament's first round of the other sides' matches at 20 overs, played headless as the
// tournament plays them when the player reaches them (the player's own match left out): the
// wall time of the round, and of each match in it.
//
//   build/release/bench_tournament_round
//
// Counters: matches (the other sides' matches of the round), per_match_s, ended (1 when every
// match reached its result).

#include <benchmark/benchmark.h>

#include <chrono>

#include "content/roster/roster.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/session/tournament_match.h"
#include "match_state/tournament.h"

namespace {

void BM_TournamentRound20Overs(benchmark::State& state) {
  std::vector<std::string> teams;
  for (const CountryDetail& c : content::MakeRoster().countryAndPlayer) teams.push_back(c.countryName);
  int matches = 0;
  bool ended = true;
  double wall = 0;
  for (auto _ : state) {
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    Tournament t = NewTournament("India", 20, 2, 1, teams);
    matches = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int n : RoundFixtures(t, 1)) {
      if (t.Involves(t.fixtures[static_cast<size_t>(n)])) continue;
      ended &= frontend::session::PlayFixture(t, n, nullptr);
      ++matches;
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
  }
  state.counters["matches"] = matches;
  state.counters["per_match_s"] = matches ? wall / matches : 0;
  state.counters["ended"] = ended ? 1 : 0;
}
BENCHMARK(BM_TournamentRound20Overs)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
