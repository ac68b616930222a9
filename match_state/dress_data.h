#pragma once
// One kit: a team's flag and the materials of the eight kit parts of a player figure.
// `country` is a roster team name, or "Test" for the whites every side wears in a Test match.

#include <memory>
#include <string>

#include "engine/render/texture.h"

struct DressData {
  std::string country;
  std::shared_ptr<engine::Sprite> flag;
  std::shared_ptr<engine::Material> pant;
  std::shared_ptr<engine::Material> shirt;
  std::shared_ptr<engine::Material> shoes;
  std::shared_ptr<engine::Material> helmet;
  std::shared_ptr<engine::Material> gloves1;
  std::shared_ptr<engine::Material> gloves2;
  std::shared_ptr<engine::Material> glasses;
  std::shared_ptr<engine::Material> pads;
};
