/*
 * Turns the canvas's touch, mouse and key events into presses, moves, releases and back presses on
 * the pointer queue. The static callbacks get the WebInput as their user pointer, and touches pass
 * through a filter that follows one finger by its identifier. SetSizes must have given the current
 * sizes before an event is mapped, or positions land in the wrong place.
 */
#include "frontend/web/web_input.h"

#include <emscripten/html5.h>

#include <string_view>

namespace frontend::web {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* in = static_cast<WebInput*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are down but not part of this event; without this check a
    // second finger's touch would replay the first one's.
    if (!t.isChanged) continue;
    const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: in->TouchDown(t.identifier, x, y); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: in->TouchMove(t.identifier, x, y); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: in->TouchUp(t.identifier, x, y); break;
      default: in->TouchCancel(); break;
    }
  }
  // Taken: no scrolling, zooming or mouse events made up from the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* in = static_cast<WebInput*>(user);
  const engine::Vec2 p = in->ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    in->MoveTo(p);
    return EM_FALSE;
  }
  if (e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
    in->Press(p);
  else
    in->Release(p);
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  // Repeats are dropped so that holding Escape goes back once. Other keys return false and keep
  // their browser behaviour.
  if (e->repeat || std::string_view(e->key) != "Escape") return EM_FALSE;
  static_cast<WebInput*>(user)->Back();
  return EM_TRUE;
}

}  // namespace

// The browser keeps `this`, so the object must stay at its address for as long as events can
// arrive.
void WebInput::Listen() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &OnMouse);
  // Moves and releases are followed on the canvas only: targetX/Y are the canvas's own, and a
  // release outside it is caught when the page loses the pointer (Reset on blur).
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &OnMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, &OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
}

void WebInput::SetSizes(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight) {
  css_w_ = cssWidth > 0 ? cssWidth : 1;
  css_h_ = cssHeight > 0 ? cssHeight : 1;
  buf_w_ = bufferWidth;
  buf_h_ = bufferHeight;
}

// With an 800 × 400 canvas over a 1200 × 600 buffer, (200, 100) becomes x = 300 and y = 600 − 150
// = 450.
engine::Vec2 WebInput::ToPixels(double x, double y) const {
  return {static_cast<float>(x * buf_w_ / css_w_), static_cast<float>(buf_h_ - y * buf_h_ / css_h_)};
}

void WebInput::TouchDown(long id, double x, double y) {
  if (finger_active_) return;
  finger_active_ = true;
  finger_ = id;
  Press(ToPixels(x, y));
}

void WebInput::TouchMove(long id, double x, double y) {
  if (finger_active_ && id == finger_) MoveTo(ToPixels(x, y));
}

void WebInput::TouchUp(long id, double x, double y) {
  if (!finger_active_ || id != finger_) return;
  finger_active_ = false;
  Release(ToPixels(x, y));
}

void WebInput::TouchCancel() { Reset(); }

// Clearing finger_active_ matters when the lift never arrives: TouchDown would otherwise refuse
// every new finger.
void WebInput::Reset() {
  PointerQueue::Reset();
  finger_active_ = false;
}

}  // namespace frontend::web
