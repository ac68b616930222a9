#pragma once
// The game's logic runs at a fixed 60 steps a second of game time on every screen. The force bar
// and the timing needle move a step at a time, so stepping with the display's frame time would
// make them run twice as fast on a 120 Hz phone as on a 60 Hz laptop, and a replay would differ
// from screen to screen. Each display frame asks how many steps are due and draws the last state.

namespace frontend::render {

class FixedStepClock {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  // A stall (a dragged window, a phone waking up) catches up at most this much game time, so it
  // never turns into a burst of steps.
  static constexpr double kMaxFrameSeconds = 0.1;
  // Display frames that come a little early or late still take one step each: a 60 Hz display
  // whose frames jitter by a millisecond neither skips nor doubles a step.
  static constexpr double kSlackSeconds = 0.002;

  // Adds one display frame of real time; returns the number of logic steps to take now (0 on
  // some frames of a 120 Hz display, 2 on some of a 50 Hz one).
  int Advance(double realSeconds);
  // Seconds of real time waiting for the next step (may be slightly negative within the slack).
  double pending() const { return pending_; }

 private:
  double pending_ = 0;
};

}  // namespace frontend::render
