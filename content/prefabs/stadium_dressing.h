#pragma once
// The dressing of the three stadiums (stands in their colours with an animated crowd, boards
// and, for the night stadium, floodlights) and the two skies: what a scene's theme set holds.

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/vec3.h"
#include "engine/render/texture.h"

namespace content::prefabs {

struct StadiumDressing {
  std::vector<engine::Node*> theme1Stuff, theme2Stuff, theme3Stuff;
  std::shared_ptr<engine::Material> skyDay, skyNight;
};

// Stands on a ring of `radius` around `centre`, all three dressings built and left active (the
// scene's theme step picks one).
StadiumDressing MakeStadiumDressings(engine::Engine& e, engine::Node* parent, engine::Vec3 centre,
                                     float radius);

}  // namespace content::prefabs
