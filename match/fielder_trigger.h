#pragma once
// A fielder's volume: a notice volume reports the ball to its fielder; a "Catch" volume ignores
// the ball itself and only answers the ball's catch volume (CatchCaller).

#include <string>

#include "engine/core/behaviour.h"

class FielderController;

class FielderTrigger : public engine::Behaviour {
 public:
  std::string typeOfTrigger;
  FielderController* filder = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};
