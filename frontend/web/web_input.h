#pragma once
// The browser's devices as the engine's input: the first finger down on the canvas is the
// pointer until it lifts (other fingers are ignored), the left mouse button works on a computer,
// Escape is the back key (the page turns the browser's back action into Back() too). Positions
// arrive in CSS pixels of the canvas and are handed on as drawing-buffer pixels with y up.

#include "frontend/render/pointer_queue.h"

namespace frontend::web {

class WebInput : public render::PointerQueue {
 public:
  // Listens on the canvas ("#canvas") and the window. Once only.
  void Listen();
  // The canvas's CSS size and its drawing buffer's size in pixels, for the mapping.
  void SetSizes(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight);
  void Reset();

  // From the event callbacks.
  void TouchDown(long id, double x, double y);
  void TouchMove(long id, double x, double y);
  void TouchUp(long id, double x, double y);
  void TouchCancel();
  engine::Vec2 ToPixels(double x, double y) const;

 private:
  double css_w_ = 1, css_h_ = 1;
  int buf_w_ = 1, buf_h_ = 1;
  long finger_ = 0;
  bool finger_active_ = false;
};

}  // namespace frontend::web
