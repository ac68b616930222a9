#pragma once
// The sound switch: a button whose image shows whether the game's sound is on. It mutes and
// unmutes everything at once through the listener volume and remembers the choice in "Sound".

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"

class SoundOnOff : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> onTexture;
  std::shared_ptr<engine::Sprite> OffTexture;

  void Register(engine::Messages& m) override;
  // A fresh installation starts with sound on; then the stored choice is applied.
  void Awake() override;
  void SwitchSound();

 private:
  void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
};
