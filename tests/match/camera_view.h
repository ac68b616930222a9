#pragma once
// Where a world point lands on the screen through the live match camera: the same perspective
// the renderer draws with (vertical field of view, the screen's aspect), in pixels with the
// origin at the bottom left as the pointer's, so drags and projections compare directly.

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/renderers.h"

namespace match_test {

struct ScreenPoint {
  engine::Vec2 pixels;
  bool inFront = false;
};

inline const engine::Camera* LiveCamera(engine::Engine& e) {
  return e.FindComponent<engine::Camera>();
}

inline ScreenPoint Project(const engine::Camera& camera, engine::Vec3 world) {
  const engine::Node& n = *camera.node();
  const engine::Vec3 d = world - n.position();
  const engine::Quat r = n.rotation();
  const float depth = engine::Vec3::Dot(d, r * engine::Vec3::Forward());
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float t = std::tan(camera.VerticalFov(w / h) * engine::kDeg2Rad / 2);
  ScreenPoint p;
  p.inFront = depth > camera.nearClip;
  if (!p.inFront) return p;
  const float x = engine::Vec3::Dot(d, r * engine::Vec3::Right()) / (depth * t * (w / h));
  const float y = engine::Vec3::Dot(d, r * engine::Vec3::Up()) / (depth * t);
  p.pixels = {(x + 1) / 2 * w, (y + 1) / 2 * h};
  return p;
}

inline bool OnScreen(const ScreenPoint& p) {
  return p.inFront && p.pixels.x >= 0 && p.pixels.y >= 0 &&
         p.pixels.x <= static_cast<float>(engine::Screen::width()) &&
         p.pixels.y <= static_cast<float>(engine::Screen::height());
}

}  // namespace match_test
