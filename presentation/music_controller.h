#pragma once
// The music service: one object made from the resource "MusicController" by the first scene that
// needs it, kept for the whole run; it holds the music and the short sounds of the game.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

class MusicController : public engine::Behaviour {
 public:
  static engine::Ref<MusicController> instance;

  engine::AudioSource* music = nullptr;
  std::shared_ptr<const engine::AudioClip> menu;
  engine::AudioSource* buttonClickSource = nullptr;
  engine::AudioSource* crowdSource = nullptr;
  engine::AudioSource* ballHit = nullptr;
  engine::AudioSource* wicketHit = nullptr;
  engine::AudioSource* changeOfInning = nullptr;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Start() override;

  void LoadMusic(const std::string& at);
  void OnBallHit();
  void OnWicketHit();
  void ChangeOfInning();
  void ButtonClip();

  // Crowd fades: kCrowdStep of volume every timings::kCrowdFadeTick, in to kCrowdFull, out to
  // silence. The crowd source loops from the start at volume 0; only its volume changes.
  static constexpr float kCrowdFull = 0.13f;
  static constexpr float kCrowdStep = 0.01f;
  engine::Routine TryCrowdSound();
  engine::Routine TryStopCrowdSound();
  // Start the fades on the service itself, so they outlive the scene that asked for them.
  void LoadCrowdSound();
  void StopCrowdSound();
};
