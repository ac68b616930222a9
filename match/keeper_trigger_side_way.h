#pragma once
// A volume around the keeper: an empty msg sends him after a ball passing wide;
// "GoToDestination" calls the chase off.

#include <string>

#include "engine/core/behaviour.h"

class KeeperController;

class KeeperTriggerSideWay : public engine::Behaviour {
 public:
  KeeperController* keeper = nullptr;
  std::string msg;
  void OnTriggerEnter(engine::Collider& other) override;
};
