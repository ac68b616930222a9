#pragma once
// A device's pointer and back key as the engine's input, shared by the window and the browser:
// the front end reports presses, moves and releases as they arrive (drawable pixels, origin
// bottom left) and the engine polls one change per logic step. A press and a release that arrive
// between two steps are handed out one step apart, so every press is seen as held for at least
// one frame, as on a phone.

#include <deque>

#include "engine/core/input.h"

namespace frontend::render {

class PointerQueue : public engine::InputSource {
 public:
  void Press(engine::Vec2 p);    // ignored while already down
  void Release(engine::Vec2 p);  // ignored while up
  void MoveTo(engine::Vec2 p) { latest_ = p; }
  void Back() { ++back_presses_; }
  // Drops what is queued and lets go of the pointer (the window lost focus, the page was hidden).
  void Reset();
  bool down() const { return down_; }

  void Poll(engine::InputFrame& frame) override;

 private:
  enum class Kind { Press, Release };
  struct Change {
    Kind kind;
    engine::Vec2 position;
  };

  std::deque<Change> pending_;
  engine::Vec2 latest_;    // where the pointer is now, after every queued change
  engine::Vec2 position_;  // what the game saw last
  bool held_ = false;      // as the game sees it
  bool down_ = false;      // as the device is now
  int back_presses_ = 0;
};

}  // namespace frontend::render
