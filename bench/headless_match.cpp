// One seeded 20-over match played headless from the loader to the claimed result, as
// `cricket --headless --overs 20 --seed 1 --quiet` plays it: game time against wall time, and
// the peak memory of the process.
//
//   build/release/bench_headless_match
//
// Counters: game_s (seconds of game time the match took, unscaled), x_realtime (game seconds
// per wall second, one core), frames, peak_MB (the process's peak resident set), ended (1 when
// the match reached its result).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"

namespace {

void BM_HeadlessMatch20Overs(benchmark::State& state) {
  frontend::ParseResult parsed = frontend::ParseOptions(
      {"--headless", "--seed", "1", "--overs", "20", "--team", "India", "--opponent", "Australia",
       "--stadium", "1", "--difficulty", "medium", "--match-type", "1", "--quiet"});
  double gameSeconds = 0, wallSeconds = 0;
  long long frames = 0;
  int status = -1;
  for (auto _ : state) {
    content::ResetSessionState();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Random::InitState(1);
    const auto start = std::chrono::steady_clock::now();
    {
      engine::Engine eng;
      content::RegisterScenes(eng);
      status = frontend::headless::Run(eng, parsed.options, 1);
      gameSeconds = eng.unscaledTime();
      frames = eng.frameCount();
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wallSeconds);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["game_s"] = gameSeconds;
  state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["ended"] = status == 0 ? 1 : 0;
}
BENCHMARK(BM_HeadlessMatch20Overs)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
