#pragma once
// The menu scene "Menu" (build index 1): the 3D view with the title figure, the statistics
// gallery, the toss area with the two captains and the stadium dressings, and the menu's pages
// on a 1280 x 720 canvas, all driven by the Menu controller.

#include <string>

#include "engine/core/engine.h"

namespace content {

void BuildMenuScene(engine::Engine& engine);

}  // namespace content
