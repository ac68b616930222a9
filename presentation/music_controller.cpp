#include "presentation/music_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "match_state/game_timings.h"

engine::Ref<MusicController> MusicController::instance;

void MusicController::Register(engine::Messages& m) {
  m.Add("LoadMusic", &MusicController::LoadMusic);
  m.Add("OnBallHit", &MusicController::OnBallHit);
  m.Add("OnWicketHit", &MusicController::OnWicketHit);
  m.Add("ChangeOfInning", &MusicController::ChangeOfInning);
  m.Add("ButtonClip", &MusicController::ButtonClip);
  m.Add("LoadCrowdSound", &MusicController::LoadCrowdSound);
  m.Add("StopCrowdSound", &MusicController::StopCrowdSound);
}

void MusicController::Awake() { instance = this; }

void MusicController::Start() {
  engine::Node* root = node();
  while (root->parent()) root = root->parent();
  engine().KeepAcrossLoads(root);
}

void MusicController::LoadMusic(const std::string& at) {
  if (!music) return;
  if (at == "Menu") {
    music->clip = menu;
    music->Play();
  } else if (at == "InGame") {
    music->Stop();
  }
}

void MusicController::OnBallHit() {
  if (ballHit) ballHit->Play();
}

void MusicController::OnWicketHit() {
  if (wicketHit) wicketHit->Play();
}

void MusicController::ChangeOfInning() {
  if (changeOfInning) changeOfInning->Play();
}

void MusicController::ButtonClip() {
  if (buttonClickSource) buttonClickSource->Play();
}

engine::Routine MusicController::TryCrowdSound() {
  while (crowdSource && crowdSource->volume < kCrowdFull) {
    co_await engine::WaitSeconds(timings::kCrowdFadeTick);
    if (!crowdSource) break;
    crowdSource->volume = std::min(1.0f, crowdSource->volume + kCrowdStep);
  }
}

engine::Routine MusicController::TryStopCrowdSound() {
  while (crowdSource && crowdSource->volume > 0) {
    co_await engine::WaitSeconds(timings::kCrowdFadeTick);
    if (!crowdSource) break;
    // Never below silence: float steps from 0.13 may leave a hair above 0 for one more step.
    crowdSource->volume = std::max(0.0f, crowdSource->volume - kCrowdStep);
  }
}

void MusicController::LoadCrowdSound() { StartRoutine(TryCrowdSound()); }

void MusicController::StopCrowdSound() { StartRoutine(TryStopCrowdSound()); }
