#include "frontend/app.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "ads/ad_controller.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/autopilot.h"
#include "frontend/headless/headless_run.h"
#include "frontend/headless/match_recorder.h"
#include "frontend/headless/options.h"

namespace frontend {

int RunApp(int argc, char** argv) {
  ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "cricket: %s\n", parsed.error.c_str());
    return 2;
  }
  Options opt = parsed.options;
  if (opt.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!opt.headless && !desktop::DisplayAvailable()) {
    std::printf("No display here: playing a headless 2-over match instead (see --help).\n");
    opt.headless = true;
    if (!opt.overs) opt.overs = 2;
  }
  engine::StderrLogSink verboseLog;
  if (opt.verbose) engine::SetLogSink(&verboseLog);

  std::uint64_t seed = opt.seed ? *opt.seed
                                : static_cast<std::uint64_t>(
                                      std::chrono::system_clock::now().time_since_epoch().count());
  if (!opt.seed) std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  engine::Random::InitState(seed);
  if (opt.adUnitId) AdController::SetDefaultAdRewardId(*opt.adUnitId);

  // Headless play never touches the player's progress unless a file is named.
  if (opt.prefsPath)
    engine::Prefs::Use(engine::OpenSqlitePrefs(*opt.prefsPath));
  else if (!opt.headless)
    engine::Prefs::Use(engine::OpenSqlitePrefs(engine::DefaultPrefsPath()));
  else
    engine::Prefs::Use(engine::MakeMemoryPrefs());

  engine::Engine eng;
  content::RegisterScenes(eng);
  if (opt.headless) {
    int status = headless::Run(eng, opt, seed);
    engine::SetLogSink(nullptr);
    return status;
  }

  std::unique_ptr<headless::Autopilot> pilot;
  if (opt.autopilot) {
    std::string error;
    pilot = headless::MakeAutopilot(eng, opt, seed, error);
    if (!pilot) {
      std::fprintf(stderr, "cricket: %s\n", error.c_str());
      return 2;
    }
  }
  // With --autopilot and --trace the window writes the headless game's trace of the planned
  // matches and closes after them, so a seeded match can be compared across front ends.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
  std::unique_ptr<headless::MatchRecorder> recorder;
  if (pilot && opt.tracePath) {
    trace.reset(std::fopen(opt.tracePath->c_str(), "w"));
    if (!trace) {
      std::fprintf(stderr, "cricket: option --trace: cannot write '%s'\n", opt.tracePath->c_str());
      return 2;
    }
    recorder = std::make_unique<headless::MatchRecorder>(eng, seed, trace.get(), nullptr, true);
    eng.scenes().onSceneLoaded = [&](int index) { recorder->OnSceneLoaded(index); };
  }
  const int planned = opt.matches;
  auto afterStep = [&] {
    if (!recorder) return;
    recorder->AfterFrame();
    if (recorder->matchesCompleted() >= planned) eng.Quit();
  };
  eng.LoadSceneNow(0);
  int status = desktop::Run(eng, opt, pilot.get(), afterStep);
  if (recorder) recorder->Finish();
  eng.scenes().onSceneLoaded = nullptr;
  engine::SetLogSink(nullptr);
  return status;
}

}  // namespace frontend
