#pragma once
// Pointer and back-key input for one frame. The primary pointer is the left mouse button or the
// first touch; positions are in screen pixels with the origin at the bottom left (y grows up).
// An InputSource fills each frame: the desktop window, the headless autopilot or a test script.

#include <deque>

#include "engine/math/vec2.h"

namespace engine {

struct InputFrame {
  bool pointerDown = false;  // pressed in this frame
  bool pointerHeld = false;  // down during this frame (also in the frame it was pressed)
  bool pointerUp = false;    // released in this frame
  Vec2 pointerPosition;
  bool backPressed = false;  // the back key (Escape, Android back) went down in this frame
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once at the start of every frame; writes the whole state of the frame.
  virtual void Poll(InputFrame& frame) = 0;
};

class Input {
 public:
  static const InputFrame& frame();
  static bool GetPointerDown() { return frame().pointerDown; }
  static bool GetPointer() { return frame().pointerHeld; }
  static bool GetPointerUp() { return frame().pointerUp; }
  static Vec2 pointerPosition() { return frame().pointerPosition; }
  static bool GetBackKeyDown() { return frame().backPressed; }
};

// Screen size in pixels, set by the frontend (1280 x 720 headless).
class Screen {
 public:
  static int width();
  static int height();
};

// Input fed from a script: each queued step fills exactly one frame, so tests and the autopilot
// control frame by frame what the game sees. With nothing queued the pointer stays as it was.
class ScriptedInput : public InputSource {
 public:
  void Press(Vec2 position);    // one frame: down (and held) at position
  void MoveTo(Vec2 position);   // one frame: held (if pressed) at position
  void Release(Vec2 position);  // one frame: up at position
  void Tap(Vec2 position) {     // press, then release in the next frame
    Press(position);
    Release(position);
  }
  void Back();                  // one frame: back key
  void Idle(int frames);        // frames with no change
  bool empty() const { return steps_.empty(); }  // nothing left to play
  bool held() const { return held_; }
  Vec2 position() const { return position_; }

  void Poll(InputFrame& frame) override;

 private:
  enum class Kind { Press, Move, Release, Back, Idle };
  struct Step {
    Kind kind;
    Vec2 position;
  };
  std::deque<Step> steps_;
  Vec2 position_;
  bool held_ = false;
};

}  // namespace engine
