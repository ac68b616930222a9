#pragma once
// The ball's catch volume, open from the shot to the first bounce: a fielder's volume that it
// touches starts that fielder's catch attempt.

#include "engine/core/behaviour.h"

class CatchCaller : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
