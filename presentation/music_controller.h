#pragma once
// The music service: one object made from the resource "MusicController" by the first scene that
// needs it, kept for the whole run; it holds the music and the sounds of the game.
//
// Besides the music, the click, the crowd, the bat, the stumps and the innings call, it plays
// what a player feels in a match: the ball on the pitch and in the keeper's gloves, the crowd's
// roar for a boundary, the appeal and the cheer or groan of a wicket, the umpire's no-ball call,
// the coin of the toss and the result's sting. The game tells it of these moments with Cue(),
// one call at the place each happens; the service decides what is heard. The crowd's swell
// follows the match: it rises as the bowler runs in and with the ball in the air, and settles.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

// The moments of the game that have a sound of their own.
enum class SoundCue {
  RunUp,       // the bowler starts his run-in
  Pitch,       // the ball hits the ground
  KeeperTake,  // the ball into the keeper's gloves
  Four,        // the umpire signals a four
  Six,         // the umpire signals a six
  Caught,      // a fielder holds a catch
  NoBall,      // the umpire calls a no ball
  Toss,        // the coin is tossed
  Won,         // the result page: the player's side won
  Lost,        // the result page: it lost
};

class MusicController : public engine::Behaviour {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static engine::Ref<MusicController> instance;

  engine::AudioSource* music = nullptr;
  Clip menu;
  engine::AudioSource* buttonClickSource = nullptr;
  engine::AudioSource* crowdSource = nullptr;
  engine::AudioSource* ballHit = nullptr;
  engine::AudioSource* wicketHit = nullptr;
  engine::AudioSource* changeOfInning = nullptr;

  // The match's other sounds, each on its own source so they overlap as they happen.
  engine::AudioSource* crowdSwell = nullptr;     // the crowd on its feet, looping, level by play
  engine::AudioSource* crowdReaction = nullptr;  // roars, cheers and groans
  engine::AudioSource* ballSound = nullptr;      // the pitch and the gloves
  engine::AudioSource* appealVoice = nullptr;    // the fielders' appeal
  engine::AudioSource* umpireVoice = nullptr;    // the no-ball call, off to one side
  engine::AudioSource* sting = nullptr;          // the coin, the win and the loss
  std::vector<Clip> batHits;  // by power then variant (content::sounds::BatHit)
  std::vector<Clip> batEdges;
  std::vector<Clip> pitchThuds;
  Clip keeperTake, roarFour, roarSix, cheer, groan, appeal, noBallCall, coin, win, loss;
  int batPowers = 1;  // rows of batHits
  // Sounds that take a while to make and are not wanted in the first second (the crowd's swell
  // and its reactions): made one a frame from the first frames on, so the title page does not
  // wait for all of them at once.
  std::vector<std::function<void()>> prepare;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void LoadMusic(const std::string& at);
  void OnBallHit() { OnBallHit(0.6f, false); }
  // `power` 0 (a push) to 1 (a full swing); `edge` a thin contact.
  void OnBallHit(float power, bool edge);
  void OnWicketHit();
  void ChangeOfInning();
  void ButtonClip();
  void OnCue(SoundCue cue);
  // For the game's moments: does nothing while there is no music service.
  static void Cue(SoundCue cue) {
    if (instance) instance->OnCue(cue);
  }

  // Crowd fades: kCrowdStep of volume every timings::kCrowdFadeTick, in to kCrowdFull, out to
  // silence. The crowd source loops from the start at volume 0; only its volume changes.
  static constexpr float kCrowdFull = 0.13f;
  static constexpr float kCrowdStep = 0.01f;
  engine::Routine TryCrowdSound();
  engine::Routine TryStopCrowdSound();
  // Start the fades on the service itself, so they outlive the scene that asked for them.
  void LoadCrowdSound();
  void StopCrowdSound();

  // The music's level, and how far it ducks under a jingle or a sting.
  float musicVolume = 0.6f;
  static constexpr float kDuck = 0.35f;
  // How excited the crowd is now, 0 seated to 1 on its feet (its swell's level).
  float excitement() const { return excitement_; }

 private:
  void Play(engine::AudioSource* source, const Clip& clip, float volume);
  void Excite(float level, float holdSeconds);
  void Duck(float seconds);
  engine::Routine TryWicketReaction(bool ours);

  float excitement_ = 0;
  float excitementGoal_ = 0;
  float goalHold_ = 0;     // seconds the goal holds before it settles
  float duckLeft_ = 0;     // seconds the music stays ducked
  float duck_ = 1;         // the music's level now, as a share of musicVolume
  float lastThud_ = -1;    // game time of the last ball sound, so a bouncing ball is not a rattle
  unsigned variant_ = 0;   // turns through the clips' variants
};
