#pragma once
// The menu scene "Menu" (build index 1): the 3D view with the title figure, the statistics
// gallery, the toss area with the two captains and the stadium dressings, and the menu's pages
// on a 1280 x 720 canvas, all driven by the Menu controller.

#include <string>

#include "engine/core/engine.h"

namespace content {

// Store links of the menu (settings of the scene).
inline constexpr const char* kGameStorePage =
    "https://play.example.com/store/apps/details?id=com.fieldday.cricket";
inline constexpr const char* kMakerGamesPage =
    "https://play.example.com/store/apps/dev?id=fieldday";

void BuildMenuScene(engine::Engine& engine);

}  // namespace content
