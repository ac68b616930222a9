#pragma once
// The game's build list: 0 "Loader", 1 "Menu", 2 "GameStart", 3 "Game".

#include "engine/core/engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine);

// Sets back what the scenes keep in statics across loads (scene_statics.h), as a fresh start of
// the game finds it: for runs that play several games in one process.
void ResetSessionState();

}  // namespace content
