#pragma once
// The instant replay of the last ball: offered by a REPLAY button once a delivery is over (and
// shown by itself after a wicket or a six when the player has asked for it), it stops the
// match's time as the pause does and plays the recorded flight again in slow motion, first
// side-on and then from behind the bowler, with a ghost ball drawing its path as a tube, the
// pitching point on the pitch, where it passed the stumps, and the shot's timing and the
// batsman's mark in words. It moves only its own nodes, so the match goes on as it would have.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"
#include "match/replay_words.h"

namespace engine {
class Camera;
class Node;
class PathRenderer;
class Text;
}  // namespace engine

class DeliveryTracker;
struct DeliveryTrack;

class DeliveryReplay : public engine::Behaviour {
 public:
  enum class View { None, SideOn, BehindBowler, Still };

  DeliveryTracker* tracker = nullptr;
  engine::Node* replayButton = nullptr;  // REPLAY, offered between deliveries
  engine::Node* page = nullptr;          // the replay's words and its DONE button
  engine::Text* headline = nullptr;      // the view and the result
  engine::Text* timingTxt = nullptr;
  engine::Text* stumpsTxt = nullptr;
  engine::Text* markTxt = nullptr;
  engine::Node* ghostBall = nullptr;
  engine::Node* pitchMark = nullptr;   // flat on the pitch where the ball pitched
  engine::Node* stumpsMark = nullptr;  // upright in the stumps' plane where the ball passed
  engine::PathRenderer* path = nullptr;
  engine::Camera* camera = nullptr;       // the replay's own, on only while it plays
  engine::Camera* matchCamera = nullptr;  // put aside while it plays
  engine::Vec3 sideOnEye, sideOnLook, bowlerEye, bowlerLook;
  float sideOnFov = 26, bowlerFov = 12;  // degrees, vertical
  replay_words::Stumps stumps;
  float pitchHeight = 0;  // where the pitching mark lies, just over the pitch and its marks
  float slowMotion = 0.3f;  // the replay's speed against the match's

  void Register(engine::Messages& m) override;
  void Update() override;
  void OnDestroy() override;

  void OnReplayClick();
  void OnReplayDone();

  View view() const { return view_; }
  double at() const { return at_; }  // the recorded game time on show
  const DeliveryTrack* track() const { return Shown(); }  // the ball it replays
  bool showing() const { return view_ != View::None; }
  // The words of the ball on show, as the page has them.
  std::string timingWords() const;
  std::string stumpsWords() const;
  std::string markWords() const;

 private:
  void ShowView(View v);
  void PlaceAt(double t);  // the ghost ball, the path drawn so far and the marks at track time t
  const DeliveryTrack* Shown() const;

  View view_ = View::None;
  double at_ = 0;  // track time on show
  float scaleBefore_ = 1;
  bool pauseWasShown_ = false;
  std::vector<std::pair<engine::Node*, bool>> hidden_;  // the match's bars, put away while it plays
  int offeredFor_ = 0;  // the tracker's finished count whose replay was offered or shown
  int autoShownFor_ = 0;
};
