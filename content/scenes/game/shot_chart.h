#pragma once
// Which swipe plays which shot, for the batting hint and the pause page: each shot's arrow, the
// way the finger goes, with its name.

#include "engine/core/engine.h"
#include "engine/math/vec2.h"

namespace content::game_scene {

// The six shots round a thumb's spot, as the swipes leave it; `size` in canvas units, its middle
// at `pos` of `parent`'s middle.
engine::Node* MakeShotCompass(engine::Engine& e, engine::Node* parent, engine::Vec2 pos,
                              engine::Vec2 size);
// The six in a row, `size` canvas units wide and a sixth of it (plus a line of names) high.
engine::Node* MakeShotRow(engine::Engine& e, engine::Node* parent, engine::Vec2 pos, float width);

}  // namespace content::game_scene
