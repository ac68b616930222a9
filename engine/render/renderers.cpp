/*
 * Ages and records trail points each frame, widens the camera's vertical angle on narrow screens,
 * and keeps the single RenderSettings object that Reset() overwrites in place, so references from
 * Current() stay valid.
 */
#include "engine/render/renderers.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  float dt = Time::deltaTime();
  for (auto& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age > time) points_.pop_front();
  // Added after the ageing pass so a new point starts at age 0; a frame with no elapsed time adds
  // none.
  if (emitting && dt > 0) points_.push_back({node()->position(), 0});
}

float Camera::VerticalFov(float aspect) const {
  constexpr float kFramedAspect = 16.0f / 9.0f;
  if (!(aspect > 0) || aspect >= kFramedAspect) return fieldOfView;
  // At 60 degrees the half width is tan(30°) * 16/9 = 1.026, so a 4:3 screen gets 2 * atan(1.026 /
  // 1.333), about 75.2 degrees.
  const float halfWidth = std::tan(fieldOfView * 0.5f * kDeg2Rad) * kFramedAspect;
  return 2 * std::atan(halfWidth / aspect) / kDeg2Rad;
}

namespace {
RenderSettings& Settings() {
  static RenderSettings settings;
  return settings;
}
}  // namespace

RenderSettings& RenderSettings::Current() { return Settings(); }
void RenderSettings::Reset() { Settings() = RenderSettings{}; }

}  // namespace engine
