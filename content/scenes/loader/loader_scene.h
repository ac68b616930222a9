#pragma once
// The loader scene "Loader" (build index 0): the ads settings object, kept for the whole run,
// and the splash page shown until it moves on to the menu 3 seconds later.

#include "engine/core/engine.h"

namespace content {

void BuildLoaderScene(engine::Engine& engine);

}  // namespace content
