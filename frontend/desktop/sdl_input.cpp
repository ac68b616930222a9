/*
 * Turns SDL mouse, touch and key events into the Press, MoveTo, Release and Back calls of
 * PointerQueue, with positions in drawable pixels. The mouse needs no state here, while touch
 * remembers which finger it follows from its down event to its up event.
 */
#include "frontend/desktop/sdl_input.h"

namespace frontend::desktop {

engine::Vec2 WindowMetrics::ToPixels(float x, float y) const {
  // A window size of zero divides by 1 instead. With a 1280x720 window and a 2560x1440 drawable,
  // the point (100, 50) becomes (200, 1340).
  float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  return {x * sx, static_cast<float>(drawableHeight) - y * sy};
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
      MoveTo(m.ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger down is the pointer, until it lifts.
      if (e.type == SDL_FINGERDOWN && !finger_active_) {
        finger_active_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!finger_active_ || e.tfinger.fingerId != finger_) {
        // Events of a second finger end here, taken but without effect, so they cannot move or
        // release the pointer.
        return true;
      }
      // SDL gives finger positions as fractions of the window, so they scale by the drawable size
      // directly: y 0.25 of 1440 pixels becomes 1080.
      engine::Vec2 p{e.tfinger.x * static_cast<float>(m.drawableWidth),
                     (1 - e.tfinger.y) * static_cast<float>(m.drawableHeight)};
      if (e.type == SDL_FINGERDOWN) {
        Press(p);
      } else if (e.type == SDL_FINGERUP) {
        finger_active_ = false;
        Release(p);
      } else {
        MoveTo(p);
      }
      return true;
    }
    case SDL_KEYDOWN:
      // Holding the key down gives one Back; its repeats return false like other keys.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        Back();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void SdlInput::Reset() {
  PointerQueue::Reset();
  // A finger still marked active would make Handle ignore each new finger with another id.
  finger_active_ = false;
}

}  // namespace frontend::desktop
