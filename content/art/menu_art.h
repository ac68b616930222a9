#pragma once
// The menu's procedural art: button faces, the logo, the sound switch faces, stars, the lock
// mark, the coin and the two skies.

#include <memory>

#include "engine/render/texture.h"

namespace content::art {

struct MenuSprites {
  std::shared_ptr<engine::Sprite> yellow, gray;  // selected / unselected option buttons
  std::shared_ptr<engine::Sprite> button;        // every other button
  std::shared_ptr<engine::Sprite> panel;         // page and pop-up panels
  std::shared_ptr<engine::Sprite> logo;
  std::shared_ptr<engine::Sprite> soundOn, soundOff;
  std::shared_ptr<engine::Sprite> star, starUnlit;
  std::shared_ptr<engine::Sprite> lock;
  std::shared_ptr<engine::Sprite> coin;
};

// Drawn once and shared; the textures never change.
const MenuSprites& GetMenuSprites();

std::shared_ptr<engine::Material> MakeSkyDay();
std::shared_ptr<engine::Material> MakeSkyNight();

}  // namespace content::art
