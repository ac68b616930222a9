#pragma once
// How the fielders and the keeper are seen taking the ball: the picking hand goes to the ball
// wherever it lies (on the grass, or still bouncing), reaching it at the frame the clip takes
// it, then back into the pose for the throw; and a catch out of his reach is a dive toward the
// ball, the hands at it, down on the grass and up again for the throw. Only the figures'
// bodies move: where the game has a fielder, and when it has him catch and throw, stay.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {
class FigureRig;
}

class FieldersView : public engine::Behaviour {
 public:
  std::vector<engine::FigureRig*> figures;
  float takeTime = 0.25f;  // seconds into the pick-up clip: the frame the ball is taken

  // The catch: the frame the ball is in the hands, and the dive's clip and frames (seconds
  // into the catch: full length with the hands at the ball, down on the grass, getting up, on
  // his feet again).
  float catchTake = 0.05f;
  std::string diveClip;
  float diveStretch = 0.25f, diveLanded = 0.35f, diveLieEnd = 0.5f, diveUpright = 0.7f;
  // Metres across the grass from where he stands that he takes a ball without diving.
  float standingReach = 1.6f;
  // The most a dive lifts him off the grass for a high ball, metres.
  float mostLift = 0.9f;

  // What the view chose for a catch of this figure: the dive's direction (in his node's
  // space) and where his body flies to (in the world), where the ball was taken.
  struct Dive {
    bool on = false;
    unsigned entries = 0;  // the catch state's entry it was chosen in
    engine::Quat turn;
    engine::Vec3 bodyAt, ball;
    float lift = 0;
  };
  const Dive* DiveOf(const engine::FigureRig* figure) const;

  void Register(engine::Messages& m) override {}
  void Update() override;

 private:
  void PickUp(engine::FigureRig* rig, float t, engine::Vec3 ball);
  void Catching(engine::FigureRig* rig, Dive& dive, float t, engine::Vec3 ball);
  void Choose(engine::FigureRig* rig, Dive& dive, float t, engine::Vec3 ball);
  std::vector<Dive> dives_;
};
