#pragma once
// Builds the roster service with everything that ships with it. Every scene that needs the
// roster calls this; only the first copy of a run stays, later ones destroy themselves.

#include "engine/core/engine.h"
#include "match_state/game_save.h"

namespace content {

// A root node "GameSave" holding the service with the roster, kits, flags and role symbols.
// The service starts (and a duplicate destroys itself) when the enclosing scene build ends, or
// at once outside a build. Returns the new component, which may already be on its way out.
GameSave* MakeGameSave(engine::Engine& engine);

}  // namespace content
