#include "match/ball_reading.h"

#include <algorithm>
#include <cmath>

namespace ball_reading {

float LineAtDepth(engine::Vec3 hand, engine::Vec3 aim, float pace, float z) {
  const float along = aim.z - hand.z;
  if (std::fabs(along) < 1e-3f) return aim.x;
  const float drift = (aim.x - hand.x) / along;  // sideways per unit along the pitch
  return aim.x + drift / std::max(pace, 0.1f) * (z - aim.z);
}

std::optional<float> SecondsToDepth(const BallReading& ball, float z) {
  constexpr float kSlowest = 0.5f;  // m/s along the pitch: slower than this is no delivery
  const float dz = z - ball.position.z;
  const float vz = ball.velocity.z;
  if (std::fabs(vz) < kSlowest || dz * vz < 0) return std::nullopt;
  const float direct = dz / vz;
  if (ball.pitched) return direct;
  // Time to come down to the pitch: groundY = y + vy t + g t^2 / 2, the later root.
  const float g = ball.gravityY;
  const float drop = ball.groundY - ball.position.y;
  const float disc = ball.velocity.y * ball.velocity.y + 2 * g * drop;
  if (g >= 0 || disc < 0) return direct;
  const float toPitch = (-ball.velocity.y - std::sqrt(disc)) / g;
  if (toPitch <= 0 || toPitch >= direct) return direct;  // it reaches the depth on the full
  const float rest = dz - vz * toPitch;
  return toPitch + rest / (vz * ball.pace);
}

}  // namespace ball_reading
