#pragma once
// The one player body every figure of the game shares, built from primitives: a root with a
// SkinController and the eight kit parts under "D_Player" at the paths the controller knows.

#include <string>

#include "engine/core/engine.h"
#include "engine/math/vec3.h"

class SkinController;

namespace content::prefabs {

// A figure standing at `place` (local to `parent`), turned to face `facing` on the ground.
SkinController* MakePlayerFigure(engine::Engine& e, const std::string& name, engine::Node* parent,
                                 engine::Vec3 place = {}, engine::Vec3 facing = {0, 0, 1});

}  // namespace content::prefabs
