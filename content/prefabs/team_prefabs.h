#pragma once
// The statistics page's gallery: for every roster team a set of figures (batsman, bowler,
// keeper, all-rounder and two fielder-bowlers), all hidden until the page shows one.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/vec3.h"

class TeamPrefabManager;

namespace content::prefabs {

TeamPrefabManager* MakeTeamPrefabGallery(engine::Engine& e, engine::Node* parent,
                                         const std::vector<std::string>& teams, engine::Vec3 place,
                                         engine::Vec3 facing);

}  // namespace content::prefabs
