#pragma once
// A volume on the bowler that notices the returning ball. The one named "CatchPoint" only makes
// the ball vanish into the hands; the others start the catch.

#include "engine/core/behaviour.h"

class BowlerController;

class BowlerTrigger : public engine::Behaviour {
 public:
  BowlerController* bowler = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};
