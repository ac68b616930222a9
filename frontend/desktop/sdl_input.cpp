#include "frontend/desktop/sdl_input.h"

namespace frontend::desktop {

engine::Vec2 WindowMetrics::ToPixels(float x, float y) const {
  float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  return {x * sx, static_cast<float>(drawableHeight) - y * sy};
}

void SdlInput::Press(engine::Vec2 p) {
  if (down_) return;
  down_ = true;
  latest_ = p;
  pending_.push_back({Kind::Press, p});
}

void SdlInput::Release(engine::Vec2 p) {
  if (!down_) return;
  down_ = false;
  latest_ = p;
  pending_.push_back({Kind::Release, p});
}

bool SdlInput::Handle(const SDL_Event& e, const WindowMetrics& m) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Press(m.ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        Release(m.ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      latest_ = m.ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger down is the pointer, until it lifts.
      if (e.type == SDL_FINGERDOWN && !finger_active_) {
        finger_active_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!finger_active_ || e.tfinger.fingerId != finger_) {
        return true;
      }
      engine::Vec2 p{e.tfinger.x * static_cast<float>(m.drawableWidth),
                     (1 - e.tfinger.y) * static_cast<float>(m.drawableHeight)};
      if (e.type == SDL_FINGERDOWN) {
        Press(p);
      } else if (e.type == SDL_FINGERUP) {
        finger_active_ = false;
        Release(p);
      } else {
        latest_ = p;
      }
      return true;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        ++back_presses_;
        return true;
      }
      return false;
    default:
      return false;
  }
}

void SdlInput::Reset() {
  pending_.clear();
  if (held_) pending_.push_back({Kind::Release, position_});
  down_ = false;
  finger_active_ = false;
}

void SdlInput::Poll(engine::InputFrame& frame) {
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

}  // namespace frontend::desktop
