/*
 * Keeps two views of the pointer, the device's (down_, latest_) and the game's (held_, position_);
 * Poll brings the second towards the first by at most one queued change per call.
 */
#include "frontend/render/pointer_queue.h"

namespace frontend::render {

void PointerQueue::Press(engine::Vec2 p) {
  if (down_) return;
  down_ = true;
  latest_ = p;
  pending_.push_back({Kind::Press, p});
}

void PointerQueue::Release(engine::Vec2 p) {
  if (!down_) return;
  down_ = false;
  latest_ = p;
  pending_.push_back({Kind::Release, p});
}

void PointerQueue::Reset() {
  pending_.clear();
  // Only a press the game has already seen needs a release, given at the position it last saw.
  if (held_) pending_.push_back({Kind::Release, position_});
  down_ = false;
}

void PointerQueue::Poll(engine::InputFrame& frame) {
  if (!pending_.empty()) {
    Change c = pending_.front();
    pending_.pop_front();
    position_ = c.position;
    if (c.kind == Kind::Press) {
      held_ = true;
      frame.pointerDown = true;
    } else {
      held_ = false;
      frame.pointerUp = true;
    }
  } else {
    position_ = latest_;
  }
  frame.pointerHeld = held_;
  frame.pointerPosition = position_;
  if (back_presses_ > 0) {
    --back_presses_;
    frame.backPressed = true;
  }
}

}  // namespace frontend::render
