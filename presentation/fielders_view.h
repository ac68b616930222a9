#pragma once
// How the fielders and the keeper are seen picking the ball up: the picking hand goes to the
// ball wherever it lies (on the grass, or still bouncing), reaching it at the frame the clip
// takes it, then back into the pose for the throw. Only the figures' hands move.

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class FigureRig;
}

class FieldersView : public engine::Behaviour {
 public:
  std::vector<engine::FigureRig*> figures;
  float takeTime = 0.25f;  // seconds into the pick-up clip: the frame the ball is taken

  void Register(engine::Messages& m) override {}
  void Update() override;
};
