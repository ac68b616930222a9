#include "engine/math/same_math.h"
#include "match/ball_path.h"

#include <cmath>
#include <limits>

namespace ball_path {

namespace {
constexpr int kMostBounces = 8;      // after as many, it is read as rolling on
constexpr float kRollSpeed = 0.25f;  // a bounce slower than this ends in rolling, as the physics'
constexpr float kSlowest = 0.3f;     // m/s along the pitch: slower than this it never arrives
constexpr float kForever = std::numeric_limits<float>::infinity();

// Seconds until the centre comes down to `y` (the later root), or none.
std::optional<float> TimeToHeight(float y0, float vy, float g, float y) {
  const float disc = vy * vy + 2 * g * (y - y0);
  if (g >= 0 || disc < 0) return std::nullopt;
  const float t = (-vy - std::sqrt(disc)) / g;
  if (t < 0) return std::nullopt;
  return t;
}
}  // namespace

Flight::Flight(const Pitch& pitch, engine::Vec3 p, engine::Vec3 v) {
  auto onPitch = [&](engine::Vec3 at) {
    return std::fabs(at.x) <= pitch.halfWidth && at.z >= pitch.zFrom && at.z <= pitch.zTo;
  };
  float t = 0;
  bool rolling = false;
  bool paceToCome = pitch.paceToCome;
  for (int bounce = 0;; ++bounce) {
    Piece piece{{t, p, v}, rolling ? 0 : pitch.gravityY, kForever};
    std::optional<float> down;
    if (!rolling && bounce < kMostBounces) {
      // Down to the pitch's height; where that is off the pitch, on to the outfield's.
      down = TimeToHeight(p.y, v.y, pitch.gravityY, pitch.top + pitch.ballRadius);
      if (down && !onPitch(Along(piece, t + *down).position))
        down = TimeToHeight(p.y, v.y, pitch.gravityY, pitch.outfieldTop + pitch.ballRadius);
    }
    if (!down) {
      pieces_.push_back(piece);
      return;
    }
    piece.until = t + *down;
    pieces_.push_back(piece);
    const Point landing = Along(piece, piece.until);
    p = landing.position;
    v = landing.velocity;
    t = piece.until;
    const bool pitched = onPitch(p);
    const float e = pitched ? pitch.bounciness : pitch.outfieldBounciness;
    const float mu = pitched ? pitch.friction : pitch.outfieldFriction;
    // The physics' bounce: friction takes from the speed along the surface in proportion to
    // the blow, the bounciness sends it up again; then the pitch gives the bar's pace.
    const float vn = v.y;
    const float along = engine::SameHypot(v.x, v.z);
    const float loss = mu * (1 + e) * -vn;
    const float keep = along > loss ? (along - loss) / along : 0;
    v.x *= keep;
    v.z *= keep * (pitched && paceToCome ? pitch.pace : 1);
    if (pitched) paceToCome = false;
    v.y = -vn * e;
    if (v.y < kRollSpeed) {
      v.y = 0;
      rolling = true;
    }
  }
}

Point Flight::Along(const Piece& piece, float seconds) const {
  const float s = seconds - piece.start.t;
  const engine::Vec3 p = piece.start.position, v = piece.start.velocity;
  Point at;
  at.t = seconds;
  at.position = {p.x + v.x * s, p.y + v.y * s + 0.5f * piece.gravity * s * s, p.z + v.z * s};
  at.velocity = {v.x, v.y + piece.gravity * s, v.z};
  return at;
}

Point Flight::At(float seconds) const {
  for (const Piece& piece : pieces_)
    if (seconds <= piece.until) return Along(piece, seconds);
  return Along(pieces_.back(), seconds);
}

std::optional<Point> Flight::AtDepth(float z) const {
  for (const Piece& piece : pieces_) {
    const engine::Vec3 p = piece.start.position, v = piece.start.velocity;
    if (std::fabs(v.z) < kSlowest || (z - p.z) * v.z < 0) return std::nullopt;
    const float t = piece.start.t + (z - p.z) / v.z;
    if (t <= piece.until) return Along(piece, t);
  }
  return std::nullopt;
}

}  // namespace ball_path
