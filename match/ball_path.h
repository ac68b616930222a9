#pragma once
// Where a delivery will be, read from the ball in flight: it flies under gravity, and each time
// it comes down on the pitch it bounces as the physics bounces it (the pitch's bounciness and
// friction), and the first time it does the pitch multiplies its speed along the pitch by the
// pace the bar gave. The batting screen draws this ball's timing window and judges its line
// from it.

#include <optional>
#include <vector>

#include "engine/math/vec3.h"

namespace ball_path {

struct Pitch {
  float top = 0;                // y of the pitch's surface
  float halfWidth = 1.5f;       // x either side of the middle
  float zFrom = -10, zTo = 13;  // its ends along z
  float bounciness = 0.55f, friction = 0.05f;
  // Beside and beyond the pitch the outfield, a hair lower, takes the bounce and gives no pace.
  float outfieldTop = 0, outfieldBounciness = 0.35f, outfieldFriction = 0.6f;
  float ballRadius = 0.06f;
  float gravityY = -9.81f;
  float pace = 1;  // the pitch multiplies the speed along z by this at the delivery's pitching
  bool paceToCome = true;  // false once the ball has pitched and taken it
};

struct Point {
  float t = 0;  // seconds from the reading
  engine::Vec3 position;
  engine::Vec3 velocity;
};

// The flight from a reading of the ball: one piece from each bounce to the next (the last runs
// on without end, in the air or rolling).
class Flight {
 public:
  Flight(const Pitch& pitch, engine::Vec3 position, engine::Vec3 velocity);
  // The ball `seconds` after the reading.
  Point At(float seconds) const;
  // The ball when its centre first reaches depth `z`; none when it never gets there (it moves
  // away, stops short, or leaves the pitch first).
  std::optional<Point> AtDepth(float z) const;

 private:
  struct Piece {
    Point start;
    float gravity;  // 0 while rolling
    float until;    // seconds after the reading at which it ends
  };
  Point Along(const Piece& p, float seconds) const;
  std::vector<Piece> pieces_;
};

}  // namespace ball_path
