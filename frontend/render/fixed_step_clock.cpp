/*
 * Saves up clamped frame time and hands it out as whole steps.
 */
#include "frontend/render/fixed_step_clock.h"

#include <algorithm>
#include <cmath>

namespace frontend::render {

int FixedStepClock::Advance(double realSeconds) {
  pending_ += std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  // A 16 ms frame alone earns a step: 0.016 + 0.002 exceeds 1/60.
  int steps = static_cast<int>(std::floor((pending_ + kSlackSeconds) / kStepSeconds));
  pending_ -= steps * kStepSeconds;
  return steps;
}

}  // namespace frontend::render
