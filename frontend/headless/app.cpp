/*
 * Parses the command line, seeds the random generator, picks a prefs store and steps the first
 * scene at a fixed rate until it quits or its time is up. The seed and the store are set before
 * the engine exists, so they are in place when the scene loads.
 */
#include "frontend/headless/app.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/options.h"

namespace frontend {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;  // headless runs at a fixed 60 frames a second
// In game time, not real time: at 1/60 s a step this is about 240 steps, run without waiting
// between them.
constexpr double kLoaderSeconds = 4.0;          // the loader's stretch, until more scenes exist

}  // namespace

int RunApp(int argc, char** argv) {
  ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "cricket: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  // The test is for a seed being given, not for its value, so a given 0 is used too.
  std::uint64_t seed = opt.seed ? *opt.seed
                                : static_cast<std::uint64_t>(
                                      std::chrono::system_clock::now().time_since_epoch().count());
  engine::Random::InitState(seed);
  // Printed so that a run seeded from the clock can be repeated with the same seed.
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));

  // Headless play never touches the player's progress unless a file is named.
  if (opt.prefsPath)
    engine::Prefs::Use(engine::OpenSqlitePrefs(*opt.prefsPath));
  else if (!opt.headless)
    engine::Prefs::Use(engine::OpenSqlitePrefs(engine::DefaultPrefsPath()));
  else
    engine::Prefs::Use(engine::MakeMemoryPrefs());

  engine::Engine eng;
  content::RegisterScenes(eng);
  eng.LoadSceneNow(0);
  while (!eng.quitRequested() && eng.time() < kLoaderSeconds) eng.Step(kFrameSeconds);
  std::printf("loader scene ran %.2f s of game time in %lld frames\n", eng.time(), eng.frameCount());
  return 0;
}

}  // namespace frontend
