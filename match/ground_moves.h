#pragma once
// How a figure on the field moves: turned on the ground only (never tilted), turned smoothly
// while running, and run toward a point at its speed after a short start-up. The fielders and
// the keeper move alike.

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"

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

}  // namespace ground_moves
