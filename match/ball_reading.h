#pragma once
// How a batsman reads a delivery from the bowler's hand (the computer's batsman and the
// autopilot alike): from where the ball is and how it moves, when it will reach a given depth
// of the pitch. Before it
// pitches it flies under gravity; the pitch multiplies its speed along the pitch by the pace the
// bar gave (the bar is on screen) and sends it up again, a little slower.

#include <optional>

#include "engine/math/vec3.h"

namespace ball_reading {

struct BallReading {
  engine::Vec3 position, velocity;  // world, m/s
  bool pitched = false;             // it has bounced on the pitch already
  float pace = 1;                   // what the pitch multiplies the speed along the pitch by
  float groundY = 0;                // height of the ball's centre when it touches the pitch
  float gravityY = -9.81f;
};

// Where along x a delivery from `hand` aimed at `aim` crosses the depth `z`: straight from the
// hand to the aiming mark, then, off the pitch, with its speed along the pitch multiplied by
// `pace` and its sideways speed kept, so it drifts less.
float LineAtDepth(engine::Vec3 hand, engine::Vec3 aim, float pace, float z);

// Seconds until the ball's z reaches `z`, or none when it is moving away from it or too slowly
// to say.
std::optional<float> SecondsToDepth(const BallReading& ball, float z);

}  // namespace ball_reading
