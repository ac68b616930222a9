#pragma once
// The match scene "Game" (build index 3): the ground, the ball, the bowler, the batsman, nine
// fielders and the keeper, the umpire, the camera and the match screen.

#include "engine/core/engine.h"

namespace content {

void BuildGameScene(engine::Engine& engine);

}  // namespace content
