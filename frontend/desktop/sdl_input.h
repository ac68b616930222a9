#pragma once
// The window's devices as the engine's input: the left mouse button or the first finger is the
// primary pointer (drawable pixels, origin bottom left), Escape and the Android back key are the
// back key; render::PointerQueue hands them to the engine a change a frame.

#include <SDL.h>

#include "frontend/render/pointer_queue.h"

namespace frontend::desktop {

// The window's size in points and its drawable size in pixels (they differ on high-DPI screens).
struct WindowMetrics {
  int windowWidth = 1, windowHeight = 1;
  int drawableWidth = 1, drawableHeight = 1;

  // A window point (SDL: origin top left, y down) as a drawable pixel with y up.
  engine::Vec2 ToPixels(float x, float y) const;
};

class SdlInput : public render::PointerQueue {
 public:
  // Takes the input events of `event`; returns whether it was one.
  bool Handle(const SDL_Event& event, const WindowMetrics& metrics);
  // Drops what is queued and lets go of the pointer (the window lost focus).
  void Reset();

 private:
  SDL_FingerID finger_ = 0;
  bool finger_active_ = false;
};

}  // namespace frontend::desktop
