#pragma once
// The facts of the delivery in play, gathered for the match records while it runs and handed to
// them when it ends: at the start of the next delivery, or when the scene is left with the ball
// still in play (a wicket's out signal, an over cut short, a restart). The game's own, beside the
// rules; the match controller feeds it every frame and tells it when a delivery ends.

#include <optional>

#include "engine/math/vec3.h"
#include "match_state/match_record.h"

class GameManager;

class DeliveryRecorder {
 public:
  // Every frame: from the release on, what the delivery has done so far.
  void Watch(const GameManager& gm);
  // The delivery has ended: its facts go to the match records (nothing if none was released).
  // After the pause page's restart (`restarted`) a delivery without a wicket counts as a ball
  // bowled with the runs booked so far, as the store counts it.
  void Record(bool restarted);
  // A point of the ground in the striker's frame (see ShotPoint).
  static ShotPoint ShotPointOf(const GameManager& gm, engine::Vec3 p);

 private:
  struct Watched {
    DeliveryFact fact;
    int cellIndex = 0, totalBefore = 0, wicketsBefore = 0;
  };
  std::optional<Watched> watch_;
};
