#include "presentation/music_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "match_state/game_data.h"
#include "match_state/game_timings.h"

engine::Ref<MusicController> MusicController::instance;

namespace {

// The crowd's swell: how fast it rises to its goal and settles back, in level a second.
constexpr float kRise = 1.2f;
constexpr float kSettle = 0.35f;
// Music fades: in and out over this long, so pages and the match never cut it.
constexpr float kMusicFade = 0.8f;

}  // namespace

void MusicController::Register(engine::Messages& m) {
  m.Add("LoadMusic", &MusicController::LoadMusic);
  m.Add("OnBallHit", static_cast<void (MusicController::*)()>(&MusicController::OnBallHit));
  m.Add("OnWicketHit", &MusicController::OnWicketHit);
  m.Add("ChangeOfInning", &MusicController::ChangeOfInning);
  m.Add("ButtonClip", &MusicController::ButtonClip);
  m.Add("LoadCrowdSound", &MusicController::LoadCrowdSound);
  m.Add("StopCrowdSound", &MusicController::StopCrowdSound);
}

void MusicController::Awake() { instance = this; }

void MusicController::Start() {
  // The topmost ancestor is handed over, not this node, so the parents it hangs under are kept
  // along with it.
  engine::Node* root = node();
  while (root->parent()) root = root->parent();
  engine().KeepAcrossLoads(root);
}

void MusicController::Update() {
  if (!prepare.empty()) {
    std::function<void()> make = std::move(prepare.front());
    prepare.erase(prepare.begin());
    make();
  }
  const float dt = engine::Time::deltaTime();
  // The crowd's swell glides toward its goal; the goal holds a while, then settles to seated.
  if (goalHold_ > 0)
    goalHold_ -= dt;
  else
    excitementGoal_ = std::max(0.0f, excitementGoal_ - kSettle * dt);
  if (excitement_ < excitementGoal_)
    excitement_ = std::min(excitementGoal_, excitement_ + kRise * dt);
  else
    excitement_ = std::max(excitementGoal_, excitement_ - kSettle * dt);
  if (crowdSwell && crowdSource) {
    // The swell is part of the crowd: silent while the crowd is faded out.
    const float crowd = std::clamp(crowdSource->volume / kCrowdFull, 0.0f, 1.0f);
    crowdSwell->volume = crowd * excitement_;
  }
  // The music comes back up after a jingle.
  duckLeft_ = std::max(0.0f, duckLeft_ - dt);
  const float goal = duckLeft_ > 0 ? kDuck : 1.0f;
  duck_ = goal < duck_ ? std::max(goal, duck_ - 4 * dt) : std::min(goal, duck_ + 1.5f * dt);
  if (music) music->volume = musicVolume * duck_;
}

void MusicController::LoadMusic(const std::string& at) {
  if (!music) return;
  if (at == "Menu") {
    // From the start, as every page that asks for it has it; the music already playing fades
    // out underneath instead of being cut.
    music->crossfade = kMusicFade;
    music->clip = menu;
    music->volume = musicVolume * duck_;
    music->Play();
  } else if (at == "InGame") {
    music->Stop(kMusicFade);
  }
}

void MusicController::Play(engine::AudioSource* source, const Clip& clip, float volume) {
  if (!source || !clip) return;
  source->clip = clip;
  source->volume = volume;
  source->Play();
}

void MusicController::Excite(float level, float holdSeconds) {
  if (level >= excitementGoal_) {
    excitementGoal_ = level;
    goalHold_ = std::max(goalHold_, holdSeconds);
  }
}

void MusicController::Duck(float seconds) { duckLeft_ = std::max(duckLeft_, seconds); }

void MusicController::OnBallHit(float power, bool edge) {
  if (!ballHit) return;
  power = std::clamp(power, 0.0f, 1.0f);
  const unsigned v = variant_++;
  if (edge && !batEdges.empty()) {
    Play(ballHit, batEdges[v % batEdges.size()], 0.8f);
  } else if (!batHits.empty()) {
    const int rows = std::max(1, batPowers);
    const size_t perRow = batHits.size() / static_cast<size_t>(rows);
    const int row = std::min(rows - 1, static_cast<int>(power * rows));
    // The clip's power row sets the crack; the volume follows the power within the row.
    Play(ballHit, batHits[static_cast<size_t>(row) * perRow + v % perRow], 0.75f + 0.25f * power);
  } else {
    ballHit->Play();
  }
  // The ball in the air: the crowd rises with a big hit, hardly at all with a push.
  Excite(edge ? 0.2f : 0.15f + 0.4f * power * power, 1.5f);
}

void MusicController::OnWicketHit() {
  if (wicketHit) wicketHit->Play();
  StartRoutine(TryWicketReaction(GameData::IsBowling()));
}

void MusicController::ChangeOfInning() {
  if (changeOfInning) changeOfInning->Play();
  Duck(1.4f);
}

void MusicController::ButtonClip() {
  if (buttonClickSource) buttonClickSource->Play();
}

engine::Routine MusicController::TryWicketReaction(bool ours) {
  // The fielders appeal at once; the stands answer a moment later, loud if the wicket is the
  // player's side's, a groan if it fell to them.
  Play(appealVoice, appeal, 0.9f);
  Excite(0.7f, 0.5f);
  co_await engine::WaitSeconds(timings::kCrowdAnswer);
  Play(crowdReaction, ours ? cheer : groan, ours ? 1.0f : 0.8f);
  Excite(ours ? 1.0f : 0.3f, 1.5f);
}

void MusicController::OnCue(SoundCue cue) {
  const float now = static_cast<float>(engine::Time::time());
  switch (cue) {
    case SoundCue::RunUp:
      Excite(0.35f, 2.0f);
      break;
    case SoundCue::Pitch:
      if (now - lastThud_ < 0.12f && lastThud_ >= 0) break;
      lastThud_ = now;
      if (!pitchThuds.empty()) Play(ballSound, pitchThuds[variant_++ % pitchThuds.size()], 0.7f);
      break;
    case SoundCue::KeeperTake:
      lastThud_ = now;
      Play(ballSound, keeperTake, 0.8f);
      break;
    case SoundCue::Four:
      Play(crowdReaction, roarFour, 0.8f);
      Excite(1.0f, 2.0f);
      break;
    case SoundCue::Six:
      Play(crowdReaction, roarSix, 1.0f);
      Excite(1.0f, 3.0f);
      break;
    case SoundCue::Caught:
      StartRoutine(TryWicketReaction(GameData::IsBowling()));
      break;
    case SoundCue::NoBall:
      Play(umpireVoice, noBallCall, 0.9f);
      break;
    case SoundCue::Toss:
      Play(sting, coin, 0.8f);
      break;
    case SoundCue::Won:
    case SoundCue::Lost:
      Play(sting, cue == SoundCue::Won ? win : loss, 0.9f);
      Duck(2.2f);
      break;
  }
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
