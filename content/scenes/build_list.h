#pragma once
// The game's build list: 0 "Loader", 1 "Menu", 2 "GameStart", 3 "Game".

#include "engine/core/engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine);

}  // namespace content
