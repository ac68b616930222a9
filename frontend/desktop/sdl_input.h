#pragma once
// The window's devices as the engine's input: the left mouse button or the first finger is the
// primary pointer (drawable pixels, origin bottom left), Escape and the Android back key are the
// back key. A press and a release that arrive between two frames are handed out one frame apart,
// so every press is seen as held for at least one frame, as on a phone.

#include <SDL.h>

#include <deque>

#include "engine/core/input.h"

namespace frontend::desktop {

// The window's size in points and its drawable size in pixels (they differ on high-DPI screens).
struct WindowMetrics {
  int windowWidth = 1, windowHeight = 1;
  int drawableWidth = 1, drawableHeight = 1;

  // A window point (SDL: origin top left, y down) as a drawable pixel with y up.
  engine::Vec2 ToPixels(float x, float y) const;
};

class SdlInput : public engine::InputSource {
 public:
  // Takes the input events of `event`; returns whether it was one.
  bool Handle(const SDL_Event& event, const WindowMetrics& metrics);
  void Poll(engine::InputFrame& frame) override;
  // Drops what is queued and lets go of the pointer (the window lost focus).
  void Reset();

 private:
  enum class Kind { Press, Release };
  struct Change {
    Kind kind;
    engine::Vec2 position;
  };
  void Press(engine::Vec2 p);
  void Release(engine::Vec2 p);

  std::deque<Change> pending_;
  engine::Vec2 latest_;    // where the pointer is now, after every queued change
  engine::Vec2 position_;  // what the game saw last
  bool held_ = false;      // as the game sees it
  bool down_ = false;      // as the device is now
  int back_presses_ = 0;
  SDL_FingerID finger_ = 0;
  bool finger_active_ = false;
};

}  // namespace frontend::desktop
