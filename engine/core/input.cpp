/*
 * Queues scripted pointer steps and plays them back in order, one per Poll, carrying position and
 * held state between frames.
 */
#include "engine/core/input.h"

namespace engine {

void ScriptedInput::Press(Vec2 p) { steps_.push_back({Kind::Press, p}); }
void ScriptedInput::MoveTo(Vec2 p) { steps_.push_back({Kind::Move, p}); }
void ScriptedInput::Release(Vec2 p) { steps_.push_back({Kind::Release, p}); }
void ScriptedInput::Back() { steps_.push_back({Kind::Back, {}}); }
void ScriptedInput::Idle(int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Idle, {}});
}

// The down, up and back flags are only set here, not cleared, so the caller must pass a fresh
// frame, as Engine::Step does.
void ScriptedInput::Poll(InputFrame& frame) {
  frame.pointerPosition = position_;
  frame.pointerHeld = held_;
  if (steps_.empty()) return;
  Step step = steps_.front();
  steps_.pop_front();
  switch (step.kind) {
    case Kind::Press:
      position_ = step.position;
      held_ = true;
      frame.pointerDown = true;
      frame.pointerHeld = true;
      break;
    case Kind::Move:
      position_ = step.position;
      break;
    case Kind::Release:
      position_ = step.position;
      // A release with no press before it still moves the pointer but reports no up.
      if (held_) frame.pointerUp = true;
      held_ = false;
      frame.pointerHeld = false;
      break;
    case Kind::Back:
      frame.backPressed = true;
      break;
    case Kind::Idle:
      break;
  }
  frame.pointerPosition = position_;
}

}  // namespace engine
