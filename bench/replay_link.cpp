// How long a share link gets: 2-over matches over a table of seeds and difficulties (the first
// match of a fresh store, as `cricket --headless --seed S --overs 2 --difficulty D` plays it),
// and every match of three 6-match runs on one store each (a later match carries the figures
// the store gathered), each recording read back from the store. The link is a 40-character
// address, '#' and the recording's text.
//
//   build/release/bench_replay_link
//
// Counters: link_max and link_mean (characters, as the desktop deflates: zlib at its best),
// link_max_default (the longest, deflated at zlib's default level as a browser's own deflate
// does), raw_max (the longest recording's bytes before packing), inputs_B (its inputs' share),
// steps (its input frames kept), matches (how many were measured).

#include <benchmark/benchmark.h>

#include <zlib.h>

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

// The text's length had it been deflated at zlib's default level: prefix, size, base64url.
double DefaultLevelLength(const frontend::session::MatchRecording& r) {
  const std::string bytes = frontend::session::Encode(r);
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  const double withSize = static_cast<double>(size) + 2;
  return 6 + (withSize * 4 + 2) / 3;
}

void BM_LinkLength(benchmark::State& state) {
  for (auto _ : state) {
    double longest = 0, longestDefault = 0, sum = 0;
    int count = 0;
    frontend::session::MatchRecording worst;
    auto play = [&](int seed, const char* difficulty, int matches) {
      frontend::ParseResult parsed = frontend::ParseOptions(
          {"--headless", "--seed", std::to_string(seed), "--overs", "2", "--difficulty", difficulty,
           "--matches", std::to_string(matches), "--quiet"});
      content::ResetSessionState();
      engine::Prefs::Use(engine::MakeMemoryPrefs());
      engine::Random::InitState(static_cast<std::uint64_t>(seed));
      engine::Engine eng;
      content::RegisterScenes(eng);
      frontend::headless::Run(eng, parsed.options, static_cast<std::uint64_t>(seed));
      for (int id = 1; id <= matches; ++id) {
        const std::string text = MatchReplayStore::Load(id).value_or("");
        std::string error;
        std::optional<frontend::session::MatchRecording> r = frontend::session::FromText(text, error);
        if (!r) {
          state.SkipWithError(("no recording: " + error).c_str());
          return false;
        }
        const double link = static_cast<double>(40 + 1 + text.size());
        if (link > longest) {
          longest = link;
          worst = *r;
        }
        longestDefault = std::max(longestDefault, 40 + 1 + DefaultLevelLength(*r));
        sum += link;
        ++count;
      }
      return true;
    };
    for (const char* difficulty : {"easy", "medium", "hard"})
      for (int seed = 1; seed <= 12; ++seed)
        if (!play(seed, difficulty, 1)) return;
    for (int seed = 1; seed <= 3; ++seed)
      if (!play(seed, "medium", 6)) return;
    frontend::session::MatchRecording noInputs = worst;
    noInputs.steps.resize(1);
    const double raw = static_cast<double>(frontend::session::Encode(worst).size());
    state.counters["link_max"] = longest;
    state.counters["link_max_default"] = longestDefault;
    state.counters["link_mean"] = sum / count;
    state.counters["raw_max"] = raw;
    state.counters["inputs_B"] = raw - static_cast<double>(frontend::session::Encode(noInputs).size());
    state.counters["steps"] = static_cast<double>(worst.steps.size());
    state.counters["matches"] = count;
  }
}
BENCHMARK(BM_LinkLength)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
