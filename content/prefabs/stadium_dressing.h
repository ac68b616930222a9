#pragma once
// The dressing of the three stadiums (stands in tiers in their colours, each tier with its
// animated crowd, advertising boards and, for the night stadium, floodlights) and the two
// skies with their gradients: what a scene's theme set holds.

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"

namespace content::prefabs {

struct StadiumDressing {
  std::vector<engine::Node*> theme1Stuff, theme2Stuff, theme3Stuff;
  std::shared_ptr<engine::Material> skyDay, skyNight;
  std::vector<std::shared_ptr<engine::Material>> crowdSheets;  // a stand's crowd each, six a stadium
};

// Stands on a ring of `radius` around `centre` and boards on one of `boardsRadius` (0: four
// metres inside the stands), all three dressings built and left active (the scene's theme
// step picks one). A cycling crowd waits a random time before it starts, drawn from the game's
// one seeded generator: a scene whose seeded play must not change keeps it still
// (`cyclingCrowd` false; its crowdSheets can be moved by other means). Most of the crowd wear
// `supporters`' colours (none: a mixed crowd).
StadiumDressing MakeStadiumDressings(engine::Engine& e, engine::Node* parent, engine::Vec3 centre,
                                     float radius, float boardsRadius = 0, bool cyclingCrowd = true,
                                     const std::vector<engine::Color>& supporters = {});

}  // namespace content::prefabs
