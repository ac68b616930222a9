#pragma once
// A glove volume in front of the keeper; its catchId names the catching movement (-1: none).

#include "engine/core/behaviour.h"

class KeeperController;

class KeeperTrigger : public engine::Behaviour {
 public:
  KeeperController* keeper = nullptr;
  int catchId = -1;
  void OnTriggerEnter(engine::Collider& other) override;
};
