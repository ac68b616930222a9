// One frame of the match scene during play: the real scene from content, the player bowling
// through scripted input and the computer batting; frames are timed only while the ball is in
// play (delivery, shot, fielders running and throwing), animators and the match screen live,
// and the 22 figures posed as a frontend poses them before drawing.
//
//   bench_match_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Budget: 50 us median per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/roster/roster.h"
#include "content/scenes/game/game_scene.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void SetUpStore() {
  const CricketDetail roster = content::MakeRoster();
  const auto& bat = roster.countryAndPlayer[1];
  const auto& bowl = roster.countryAndPlayer[0];
  GameData::SetYourCurrentTeam(bowl.countryName);
  GameData::SetOppCurrentTeam(bat.countryName);
  GameData::YouChoose("Bowl");
  GameData::SetCurrentOvers(50);
  GameData::SetCurrentDifficulty(2);
  GameData::SetSwipeHelpShownTo(1);
  GameData::SetBatsManMoveHelpShownTo(1);
  GameData::SetBowlerHelpShownTo(1);
  GameData::currentInning = 1;
  GameData::SetFirstStricker(bat.players[0].playerName);
  GameData::SetSecondStricker(bat.players[1].playerName);
  GameData::SetCurrentBowler(bowl.players.back().playerName);
}

bool InPlay(const GameManager* gm) {
  return gm && gm->releaseTime() >= 0 && gm->ballRigid && !gm->ballRigid->isKinematic;
}

void BM_MatchFrame(benchmark::State& state) {
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(99);
  SetUpStore();
  auto engine = std::make_unique<engine::Engine>();
  engine::ScriptedInput input;
  engine->SetInputSource(&input);
  auto& scenes = engine->scenes();
  scenes.Add("Loader", [](engine::Engine&) {});
  scenes.Add("Menu", [](engine::Engine&) {});
  scenes.Add("GameStart", [](engine::Engine&) {});
  scenes.Add("Game", content::BuildGameScene);
  engine->LoadSceneNow(3);
  GameSave::instance->ResetScoreData();
  long long timed = 0;
  for (auto _ : state) {
    GameManager* gm = GameManager::instance.get();
    if (!InPlay(gm)) {
      state.PauseTiming();
      for (int guard = 0; guard < 60 * 60 && !InPlay(GameManager::instance.get()); ++guard) {
        gm = GameManager::instance.get();
        if (!gm) {  // a wicket or an over: play on in a fresh load
          GameData::ResetCurrentBall();
          GameSave::instance->ResetScoreData();
          engine->LoadSceneNow(3);
          continue;
        }
        if (gm->startForceBar && input.empty()) input.Tap({640, 200});
        engine->Step(kFrame);
      }
      state.ResumeTiming();
    }
    engine->Step(kFrame);
    // The figures posed as a frontend has them posed before it draws.
    engine->GetSystem<engine::AnimatorSystem>().PoseRigs();
    ++timed;
  }
  state.counters["frames"] = static_cast<double>(timed);
  engine.reset();
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
