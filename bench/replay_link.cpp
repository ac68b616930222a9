// How long a share link gets: 2-over matches over a table of seeds and difficulties, each played
// headless as `cricket --headless --seed S --overs 2 --difficulty D` plays it, its recording
// read back from the store. The link is a 40-character address, '#' and the recording's text.
//
//   build/release/bench_replay_link
//
// Counters: link_max and link_mean (characters), raw_max (the longest recording's bytes before
// packing), store_B and inputs_B (of the longest: its bytes without the inputs, and the
// inputs' share), steps (the longest's input frames kept).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_recording.h"
#include "match_state/match_replay_store.h"

namespace {

void BM_LinkLength(benchmark::State& state) {
  for (auto _ : state) {
    double longest = 0, sum = 0;
    int count = 0;
    frontend::session::MatchRecording worst;
    for (const char* difficulty : {"easy", "medium", "hard"}) {
      for (int seed = 1; seed <= 12; ++seed) {
        frontend::ParseResult parsed = frontend::ParseOptions(
            {"--headless", "--seed", std::to_string(seed), "--overs", "2", "--difficulty",
             difficulty, "--quiet"});
        content::ResetSessionState();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        engine::Engine eng;
        content::RegisterScenes(eng);
        frontend::headless::Run(eng, parsed.options, static_cast<std::uint64_t>(seed));
        const std::string text = MatchReplayStore::Load(1).value_or("");
        std::string error;
        std::optional<frontend::session::MatchRecording> r = frontend::session::FromText(text, error);
        if (!r) {
          state.SkipWithError(("no recording: " + error).c_str());
          return;
        }
        const double link = static_cast<double>(40 + 1 + text.size());
        if (link > longest) {
          longest = link;
          worst = *r;
        }
        sum += link;
        ++count;
      }
    }
    frontend::session::MatchRecording noInputs = worst;
    noInputs.steps.resize(1);
    const double raw = static_cast<double>(frontend::session::Encode(worst).size());
    const double store = static_cast<double>(frontend::session::Encode(noInputs).size());
    state.counters["link_max"] = longest;
    state.counters["link_mean"] = sum / count;
    state.counters["raw_max"] = raw;
    state.counters["store_B"] = store;
    state.counters["inputs_B"] = raw - store;
    state.counters["steps"] = static_cast<double>(worst.steps.size());
  }
}
BENCHMARK(BM_LinkLength)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
