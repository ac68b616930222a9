#pragma once
// How a figure on the field moves: turned on the ground only (never tilted), turned smoothly
// while running, and run toward a point at its speed after a short start-up. The fielders and
// the keeper move alike.

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/math/same_math.h"

namespace ground_moves {

inline constexpr float kTurnRate = 20;  // slerp factor per second

// The horizontal direction from the figure to `p`, or zero when it stands on it.
inline engine::Vec3 FlatDirection(const engine::Node* figure, engine::Vec3 p) {
  const engine::Vec3 me = figure->position();
  return {p.x - me.x, 0, p.z - me.z};
}

inline void FaceAtOnce(engine::Node* figure, engine::Vec3 p) {
  const engine::Vec3 dir = FlatDirection(figure, p);
  if (dir.SqrMagnitude() > 1e-10f) figure->SetRotation(engine::Quat::LookRotation(dir));
}

inline void TurnToward(engine::Node* figure, engine::Vec3 p) {
  const engine::Vec3 dir = FlatDirection(figure, p);
  if (dir.SqrMagnitude() < 1e-10f) return;
  figure->SetRotation(engine::Quat::Slerp(figure->rotation(), engine::Quat::LookRotation(dir),
                                          std::min(1.0f, kTurnRate * engine::Time::deltaTime())));
}

// `initialDamp` ramps from where it stands to 1 by 0.1 a frame: the start-up of a run.
inline void RunToward(engine::Node* figure, engine::Vec3 p, float speed, float& initialDamp) {
  initialDamp = std::min(initialDamp + 0.1f, 1.0f);
  const engine::Vec3 me = figure->position();
  figure->SetPosition(engine::Vec3::MoveTowards(me, {p.x, me.y, p.z},
                                                speed * initialDamp * engine::Time::deltaTime()));
}

// A runner's point `p` on his straight line (heading `along`, flat and of unit length), moved
// sideways to pass a figure standing at `other` at least `clearance` away, on the side `side`
// (flat, unit, across `along`) he started on: the push grows smoothly as he comes level with the
// figure and fades as he leaves him, so the path bends round him instead of through him.
inline engine::Vec3 RoundFigure(engine::Vec3 p, engine::Vec3 other, engine::Vec3 along,
                                engine::Vec3 side, float clearance) {
  const engine::Vec3 d{p.x - other.x, 0, p.z - other.z};
  const float ahead = engine::Vec3::Dot(d, along);
  const float across = engine::Vec3::Dot(d, side);
  const float reach = 2.5f * clearance;  // how far before and after he starts to bend
  if (across >= clearance || across <= -clearance || std::fabs(ahead) >= reach) return p;
  const float w = 0.5f * (1 + engine::SameCos(3.14159265f * ahead / reach));
  return p + side * ((clearance - across) * w);
}

}  // namespace ground_moves
