#pragma once
// A drawn path through the world: a round tube along a list of points (a replayed ball's flight).
// Plain data like the other renderers; headless nobody reads it.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace engine {

class PathRenderer : public Component {
 public:
  std::vector<Vec3> points;  // world positions, in order along the path
  // How many of the points are drawn from the first: the path grows as a replay goes on.
  size_t shownPoints = 0;
  float radius = 0.05f;  // world units; the ball's own size reads as its path
  Color color{1.0f, 0.85f, 0.2f, 0.9f};
  bool enabled = true;
};

}  // namespace engine
