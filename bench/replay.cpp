// What a match's recording costs and how fast a replay finds its moments: a seeded 2-over and
// 20-over match played headless as `cricket --headless --seed 1 --overs N` plays it, its
// recording read back from the store, then replayed and skipped from wicket to boundary.
//
//   build/release/bench_replay
//
// Counters: raw_B (the recording's bytes), text_B (as kept and shared: deflated, base64url),
// link_chars (a share link on a 40-character address: address, '#', text), steps (input frames
// kept), skip_first_ms (wall time to step, without drawing, from the start to the run-up of the
// first wicket, four or six), skip_mean_ms and skip_max_ms (from each such moment to the next),
// moments, ended (1 when the replay came to the recorded result).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_recording.h"
#include "match_state/match_replay_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Replay(benchmark::State& state) {
  const std::string overs = std::to_string(state.range(0));
  frontend::ParseResult parsed = frontend::ParseOptions(
      {"--headless", "--seed", "1", "--overs", overs, "--team", "India", "--opponent", "Australia",
       "--stadium", "1", "--difficulty", "medium", "--match-type", "1", "--quiet"});
  for (auto _ : state) {
    content::ResetSessionState();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Random::InitState(1);
    engine::Engine eng;
    content::RegisterScenes(eng);
    frontend::headless::Run(eng, parsed.options, 1);
    const std::string text = MatchReplayStore::Load(1).value_or("");
    std::string error;
    std::optional<frontend::session::MatchRecording> r = frontend::session::FromText(text, error);
    if (!r) {
      state.SkipWithError(("no recording: " + error).c_str());
      return;
    }
    state.counters["raw_B"] = static_cast<double>(frontend::session::Encode(*r).size());
    state.counters["text_B"] = static_cast<double>(text.size());
    state.counters["link_chars"] = static_cast<double>(40 + 1 + text.size());
    state.counters["steps"] = static_cast<double>(r->steps.size());
    state.counters["moments"] = static_cast<double>(r->highlights.size());

    frontend::session::ReplayPlayer player(eng, *r);
    player.Start();
    eng.SetInputSource(&player);
    auto start = Clock::now();
    player.SkipToNextHighlight();
    state.counters["skip_first_ms"] = MsSince(start);
    double total = 0, worst = 0;
    int skips = 0;
    while (player.NextHighlight()) {
      // Past the moment's own run-up, then on to the next one's.
      for (int i = 0; i < 60 * 5 && !player.done(); ++i) eng.Step(player.kFrameSeconds);
      if (!player.NextHighlight()) break;
      start = Clock::now();
      player.SkipToNextHighlight();
      const double ms = MsSince(start);
      total += ms;
      worst = std::max(worst, ms);
      ++skips;
    }
    while (!player.done()) eng.Step(player.kFrameSeconds);
    state.counters["skip_mean_ms"] = skips ? total / skips : 0;
    state.counters["skip_max_ms"] = worst;
    state.counters["ended"] = player.Verdict().empty() ? 1 : 0;
    player.Stop();
  }
}
BENCHMARK(BM_Replay)->Arg(2)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
