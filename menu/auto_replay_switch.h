#pragma once
// The settings page's AUTO REPLAY switch: whether the replay of the last ball comes by itself
// after a wicket or a six ("AutoReplay", off until the player turns it on). Its caption says
// which.

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

class AutoReplaySwitch : public engine::Behaviour {
 public:
  engine::Text* caption = nullptr;  // "ON" or "OFF"

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Switch();

 private:
  void Show();
};
