#pragma once
// Poses what the scenes build from primitives by what their animators play: a figure's body
// ("D_Player") leans, bobs, crouches and turns, its hands ("D_Gloves" right, "D_Gloves1" left)
// bowl, swing, catch and signal, a batsman's "Bat" swings per shot, fallen stumps tip over and
// a mark that "CanMove" pulses. Only the drawn transform changes; the game's nodes, colliders
// and clip events are untouched. Poses are keyed on clip names, so a scene that adds a clip of
// another name simply shows its figure standing.

#include "engine/core/node.h"

namespace frontend::render {

// Writes the transform to draw `node` with (starting from its own local transform).
void PoseFromAnimator(const engine::Node& node, engine::Vec3& localPosition, engine::Quat& localRotation,
                      engine::Vec3& localScale);

}  // namespace frontend::render
