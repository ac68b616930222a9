/*
 * Drives the game without a display in fixed time steps, either playing planned matches with the
 * autopilot or playing back a recording. Both ways put their own input source into the engine and
 * chain the recorder onto the scene loading hook, then step the engine and let the observers read
 * the state after each step. Run goes on until the planned number of matches is complete, the game
 * quits or a match exceeds its time bound; RunReplay stops when the player is done or the game
 * quits. The return value is 0 on success, 2 when setup fails, 3 when a run is cut short and 4
 * when a replay ends with a verdict to report.
 */
#include "frontend/headless/headless_run.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "content/roster/roster.h"
#include "engine/core/node.h"
#include "frontend/headless/audio_out.h"
#include "frontend/headless/balance_stats.h"
#include "frontend/headless/commentary.h"
#include "frontend/headless/reach_watch.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/match_plan.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_recorder.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "squad/other_pages.h"

namespace frontend::headless {

using session::Autopilot;
using session::MatchRecorder;
using session::MatchResult;
using session::PlanMatches;
using session::PlanResult;

// Allows 240 seconds for each over of both innings plus 600 for everything around them: a 5 over
// match gets 240 * 2 * 5 + 600 = 3000 seconds of game time.
double MatchTimeBound(int overs) {
  return 240.0 * 2 * overs + 600.0;
}

namespace {

// Deleter for the unique_ptr file handles, so that every early return below also closes the files
// opened before it.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

int Run(engine::Engine& engine, const frontend::Options& options, std::uint64_t seed) {
  // The plans are made before any output file is opened, so options that cannot be planned leave
  // existing files untouched; opening with "w" would empty them.
  const CricketDetail roster = content::MakeRoster();
  PlanResult planned = PlanMatches(options, seed, roster);
  if (!planned.error.empty()) {
    std::fprintf(stderr, "cricket: %s\n", planned.error.c_str());
    return 2;
  }
  std::unique_ptr<std::FILE, FileCloser> trace;
  if (options.tracePath) {
    trace.reset(std::fopen(options.tracePath->c_str(), "w"));
    if (!trace) {
      std::fprintf(stderr, "cricket: option --trace: cannot write '%s'\n",
                   options.tracePath->c_str());
      return 2;
    }
  }

  std::unique_ptr<std::FILE, FileCloser> statsFile;
  if (options.statsPath) {
    statsFile.reset(std::fopen(options.statsPath->c_str(), "w"));
    if (!statsFile) {
      std::fprintf(stderr, "cricket: option --stats: cannot write '%s'\n",
                   options.statsPath->c_str());
      return 2;
    }
  }

  std::unique_ptr<std::FILE, FileCloser> reachFile;
  if (options.reachPath) {
    reachFile.reset(std::fopen(options.reachPath->c_str(), "w"));
    if (!reachFile) {
      std::fprintf(stderr, "cricket: option --reach: cannot write '%s'\n",
                   options.reachPath->c_str());
      return 2;
    }
  }

  std::unique_ptr<AudioOut> audioOut;
  if (options.audioOutPath) {
    audioOut = std::make_unique<AudioOut>(engine, *options.audioOutPath);
    // The constructor cannot return a failure, so it is asked for here. It has already printed the
    // reason.
    if (!audioOut->ok()) return 2;
  }

  // A challenge: the menu opens the day's page, where the autopilot taps PLAY.
  if (options.challenge) DailyChallengeStore::linkedDate = *options.challenge;
  const int matches = static_cast<int>(planned.plans.size());
  Autopilot pilot(engine, seed, options.skill);
  pilot.SetPlans(planned.plans);
  pilot.SetBowlPlan(options.bowlPlan);
  pilot.SetDetours(options.pilotHomeAt, options.pilotRestartAt);
  // Declared before the recorder, which is given its address, and so destroyed after it.
  Commentary commentary(stdout);
  // Quiet: no commentary; a run of several matches still prints a line for each below.
  MatchRecorder recorder(engine, seed, trace.get(), options.quiet ? nullptr : &commentary);
  BalanceStats stats;
  stats.skill = options.skill;
  DeliveryWatch watch(engine);
  ReachFigures reach;
  ReachWatch reachWatch(engine);
  session::ReplayRecorder replays(engine, seed);

  int status = 0;
  double matchStart = engine.unscaledTime();
  // Runs once for each finished match, with locals captured by reference. The completed count
  // already includes that match, hence done - 1 for its plan: the first match has done = 1 and
  // uses plans[0].
  recorder.onMatchEnd = [&](const MatchResult& r) {
    const int done = recorder.matchesCompleted();
    stats.AddMatch(recorder.deliveries(), r, planned.plans[static_cast<size_t>(done - 1)].difficulty);
    if (matches > 1) {
      std::printf("match %d/%d: %s v %s, %s, coins %d\n", done, matches, r.team.c_str(),
                  r.opponent.c_str(), r.youWin ? "you won" : "you lost", r.coinsAfter);
    }
    if (options.challenge && done == 1)
      std::printf("challenge %s: %s\n", options.challenge->c_str(), r.youWin ? "WON" : "LOST");
    // Restarts the clock, so each match is held to its own bound and not to the time of the whole
    // run.
    matchStart = engine.unscaledTime();
  };

  // The earlier hook is kept and called first, so whatever was listening for scene loads still
  // hears them. The new one refers to the local recorder and must be taken out again before this
  // function returns.
  auto previousHook = engine.scenes().onSceneLoaded;
  engine.scenes().onSceneLoaded = [&](int index) {
    if (previousHook) previousHook(index);
    recorder.OnSceneLoaded(index);
  };
  engine::InputSource* previousInput = nullptr;
  engine.SetInputSource(&pilot);

  // A negative index means that no scene is active yet. The first scene is loaded only now, with
  // the hook and the autopilot already in place.
  if (engine.scenes().activeSceneIndex() < 0) engine.LoadSceneNow(0);
  while (recorder.matchesCompleted() < matches) {
    if (engine.quitRequested()) {
      // Leaves the loop instead of returning, so the recordings are still finished and the figures
      // gathered so far still written.
      std::fprintf(stderr, "cricket: the game quit after %d of %d matches\n",
                   recorder.matchesCompleted(), matches);
      status = 3;
      break;
    }
    // Unscaled time, so that a game standing still at time scale 0 is caught as well.
    const int overs = planned.plans[static_cast<size_t>(recorder.matchesCompleted())].overs;
    // The loop condition keeps the completed count below the number of plans, so the lookup above
    // stays in range. The message gives the scene, action and score, to show where the match got
    // stuck.
    if (engine.unscaledTime() - matchStart > MatchTimeBound(overs)) {
      std::fprintf(
          stderr,
          "cricket: match %d has not ended after %.0f s of game time (bound %.0f s for %d overs); "
          "stopped in scene '%s' with action '%s', innings %d, %d/%d\n",
          recorder.matchesCompleted() + 1, engine.unscaledTime() - matchStart,
          MatchTimeBound(overs), overs, engine.scenes().activeSceneName().c_str(),
          OtherPages::action.c_str(), GameData::currentInning, GameData::GetTotalScore(),
          GameData::GetTotalWicket());
      // The controller can be absent, for example when the run got stuck in the menu, and it may
      // have no ball; the position is then printed from a default vector.
      if (GameManager* gm = GameManager::instance.get()) {
        const engine::Vec3 b = gm->ball ? gm->ball->node()->position() : engine::Vec3{};
        std::fprintf(
            stderr,
            "cricket: the match scene: time scale %.2f, delivery released at %.3f s, ball at "
            "(%.2f, %.2f, %.2f), runs %d, hit %d, picked up %d, wicket %d, force bar running %d, "
            "run-up %d\n",
            engine.timeScale(), gm->releaseTime(), b.x, b.y, b.z, gm->currentBallScore,
            gm->isBatsManHit, GameManager::isPickUp, gm->isWicket, gm->startForceBar,
            gm->startThrow);
      }
      status = 3;
      break;
    }
    // The step comes first, because the observers below read the state it leaves behind. Each must
    // run on every step: the sound is rendered by elapsed time, and the delivery watch compares
    // one frame with the next.
    engine.Step(kFrameSeconds);
    if (audioOut) audioOut->AfterFrame(kFrameSeconds);
    recorder.AfterFrame();
    watch.AfterFrame(stats);
    if (reachFile) reachWatch.AfterFrame(reach);
  }
  // Reached after a full run and after a stopped one alike, so status 3 still comes with whatever
  // output was gathered.
  recorder.Finish();
  replays.Finish();
  if (audioOut) audioOut->Finish();
  if (statsFile)
    std::fprintf(statsFile.get(), "%s\n%s\n%s\n", BalanceStats::TableHeader().c_str(),
                 stats.TableRow().c_str(), stats.Json().c_str());
  if (reachFile) std::fprintf(reachFile.get(), "%s\n", reach.Json().c_str());
  if (trace) std::fflush(trace.get());
  std::fflush(stdout);
  // The hook and the input source point at locals of this function, so both are replaced before
  // the locals go out of scope.
  engine.scenes().onSceneLoaded = previousHook;
  engine.SetInputSource(previousInput);
  return status;
}

// Plays a recording with the same recorder and commentary as a live run, so its trace and text can
// be produced again. It expects options.replay to be set, as it is read without a check.
int RunReplay(engine::Engine& engine, const frontend::Options& options) {
  std::string error;
  std::optional<session::MatchRecording> recording = session::LoadRecording(*options.replay, error);
  if (!recording) {
    std::fprintf(stderr, "cricket: option --replay: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<std::FILE, FileCloser> trace;
  if (options.tracePath) {
    trace.reset(std::fopen(options.tracePath->c_str(), "w"));
    if (!trace) {
      std::fprintf(stderr, "cricket: option --trace: cannot write '%s'\n", options.tracePath->c_str());
      return 2;
    }
  }
  Commentary commentary(stdout);
  // The seed comes from the recording and not from the options, so the recorder is given the one
  // the match was played with.
  MatchRecorder recorder(engine, recording->seed, trace.get(), options.quiet ? nullptr : &commentary);
  auto previousHook = engine.scenes().onSceneLoaded;
  engine.scenes().onSceneLoaded = [&](int index) {
    if (previousHook) previousHook(index);
    recorder.OnSceneLoaded(index);
  };
  session::ReplayPlayer player(engine, *recording);
  // The hook is set before the player starts, so scene loads from then on reach the recorder.
  player.Start();
  engine.SetInputSource(&player);
  // There is no time bound here: the player decides when the recording is over, and a quit ends
  // the loop early.
  while (!player.done() && !engine.quitRequested()) {
    engine.Step(kFrameSeconds);
    recorder.AfterFrame();
  }
  recorder.Finish();
  // Taken before the player is stopped and kept as a string of its own, so it can be printed after
  // the cleanup. An empty verdict means success.
  const std::string verdict = player.Verdict();
  player.Stop();
  if (trace) std::fflush(trace.get());
  std::fflush(stdout);
  engine.scenes().onSceneLoaded = previousHook;
  if (!verdict.empty()) {
    std::fprintf(stderr, "cricket: %s\n", verdict.c_str());
    return 4;
  }
  return 0;
}

}  // namespace frontend::headless
