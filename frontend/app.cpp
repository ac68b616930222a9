#include "frontend/app.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "ads/ad_controller.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/headless/tournament_run.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/moment_watch.h"
#include "frontend/session/options.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_recorder.h"
#include "frontend/session/replay_session.h"
#include "frontend/session/tournament_match.h"
#include "match_state/daily_challenge_store.h"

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
  // A challenge replays from its day unless a seed is given.
  if (opt.challenge && !opt.seed) opt.seed = seed = daily_challenge::SeedOf(*opt.challenge);
  if (opt.challenge) DailyChallengeStore::linkedDate = *opt.challenge;
  // A replay plays its recorded match: its seed is the recording's.
  if (!opt.seed && !opt.replay && !opt.exportReplayId)
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  engine::Random::InitState(seed);
  if (opt.adUnitId) AdController::SetDefaultAdRewardId(*opt.adUnitId);

  // Headless play never touches the player's progress unless a file is named; a replay reads
  // the player's recordings (and plays on a copy).
  const bool readsReplays = opt.replay || opt.exportReplayId;
  if (opt.prefsPath)
    engine::Prefs::Use(engine::OpenSqlitePrefs(*opt.prefsPath));
  else if (!opt.headless || readsReplays)
    engine::Prefs::Use(engine::OpenSqlitePrefs(engine::DefaultPrefsPath()));
  else
    engine::Prefs::Use(engine::MakeMemoryPrefs());

  if (opt.headless && opt.tournament) {
    int status = headless::RunTournament(opt, seed);
    engine::SetLogSink(nullptr);
    return status;
  }
  if (opt.exportReplayId) {
    std::string error;
    std::optional<std::string> text = session::ExportRecording(*opt.exportReplayId, error);
    std::FILE* out = text ? std::fopen(opt.exportReplayPath->c_str(), "w") : nullptr;
    if (text && !out) error = "cannot write '" + *opt.exportReplayPath + "'";
    if (!out) {
      std::fprintf(stderr, "cricket: option --export-replay: %s\n", error.c_str());
      return 2;
    }
    std::fprintf(out, "%s\n", text->c_str());
    std::fclose(out);
    return 0;
  }

  engine::Engine eng;
  content::RegisterScenes(eng);
  session::InstallTournamentPlayer();
  if (opt.headless && opt.replay) {
    int status = headless::RunReplay(eng, opt);
    engine::SetLogSink(nullptr);
    return status;
  }
  if (opt.headless) {
    int status = headless::Run(eng, opt, seed);
    engine::SetLogSink(nullptr);
    return status;
  }

  std::unique_ptr<session::Autopilot> pilot;
  if (opt.autopilot) {
    std::string error;
    pilot = session::MakeAutopilot(eng, opt, seed, error);
    if (!pilot) {
      std::fprintf(stderr, "cricket: %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<session::MatchRecording> toReplay;
  if (opt.replay) {
    std::string error;
    toReplay = session::LoadRecording(*opt.replay, error);
    if (!toReplay) {
      std::fprintf(stderr, "cricket: option --replay: %s\n", error.c_str());
      return 2;
    }
    std::printf("replay of %s v %s: keys 1, 2, 4 the speed, S to the next wicket or boundary, "
                "Escape to stop\n", toReplay->team.c_str(), toReplay->opponent.c_str());
  }
  // With --autopilot and --trace the window writes the headless game's trace of the planned
  // matches and closes after them, so a seeded match can be compared across front ends.
  // A screenshot at a named moment reads the deliveries from a recorder too, and with the
  // autopilot it ends with the planned matches if the moment never came.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
  std::unique_ptr<session::MatchRecorder> recorder;
  if ((pilot || opt.replay) && opt.tracePath) {
    trace.reset(std::fopen(opt.tracePath->c_str(), "w"));
    if (!trace) {
      std::fprintf(stderr, "cricket: option --trace: cannot write '%s'\n", opt.tracePath->c_str());
      return 2;
    }
  }
  if (trace || opt.screenshotWhen) {
    recorder = std::make_unique<session::MatchRecorder>(eng, toReplay ? toReplay->seed : seed, trace.get());
    eng.scenes().onSceneLoaded = [&](int index) { recorder->OnSceneLoaded(index); };
  }
  // Every match the window plays is kept as a replay; WATCH and HIGHLIGHTS play them here.
  session::ReplayRecorder replays(eng, seed);
  session::ReplaySession watching(eng, &replays);
  if (recorder) watching.afterFrame = [&] { recorder->AfterFrame(); };
  std::unique_ptr<session::MomentWatch> moment;
  if (opt.screenshotWhen) moment = std::make_unique<session::MomentWatch>(eng, *opt.screenshotWhen, recorder.get());
  const int planned = opt.matches;
  auto afterStep = [&] {
    // The frame just stepped is traced before a replay steps frames of its own (2x, 4x, SKIP).
    if (recorder) recorder->AfterFrame();
    watching.AfterStep();
    if (!recorder) return;
    if (moment) moment->AfterStep();
    if (pilot && recorder->matchesCompleted() >= planned) eng.Quit();
  };
  std::function<std::optional<double>()> shotDue;
  if (moment) shotDue = [&] { return moment->due(); };
  // A replay starts where its match began, not at the loader.
  if (toReplay)
    watching.PlayAndQuit(std::move(*toReplay));
  else
    eng.LoadSceneNow(0);
  auto onKey = [&](char key) { return watching.Key(key); };
  auto onDevice = [&](engine::InputSource* device) { watching.SetDevice(device); };
  int status = desktop::Run(eng, opt, pilot.get(), afterStep, shotDue, onKey, onDevice);
  if (opt.replay && !watching.message().empty()) {
    std::fprintf(stderr, "cricket: %s\n", watching.message().c_str());
    status = 4;
  }
  replays.Finish();
  if (moment && !moment->due())
    std::fprintf(stderr, "cricket: the moment %s came %d of %d times\n", opt.screenshotWhen->name.c_str(),
                 moment->seen(), opt.screenshotWhen->occurrence);
  if (recorder) recorder->Finish();
  eng.scenes().onSceneLoaded = nullptr;
  engine::SetLogSink(nullptr);
  return status;
}

}  // namespace frontend
