#pragma once
// A round tube along a path, as plain triangles with their colour lit once by the sun: the
// replayed ball's flight. Built afresh each frame it is drawn (a few hundred triangles).

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace frontend::render {

struct TubeVertex {
  engine::Vec3 position;
  engine::Color color;
};

// Appends to `out` the triangles of a tube of `radius` through `points` (at least two distinct
// ones, else nothing), `sides` round, its ends open. The colour is shaded by how each face turns
// to `toLight` (of length 1), so the tube reads as round without a lit shader.
void AppendTube(const std::vector<engine::Vec3>& points, float radius, int sides,
                engine::Color color, engine::Vec3 toLight, std::vector<TubeVertex>& out);

}  // namespace frontend::render
