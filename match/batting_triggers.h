#pragma once
// A hit zone in front of the bat: tells the batsman when the ball comes in.

#include "engine/core/behaviour.h"

class BatsmanController;

class BattingTriggers : public engine::Behaviour {
 public:
  BatsmanController* batsman = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};
