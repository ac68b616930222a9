#pragma once
// Turns the primary pointer into button clicks, headless or in a window, in the engine's
// EarlyUpdate (before Update, on unscaled time, so the pause page's buttons work at time
// scale 0).
//
// A click is a press and a release over the same button: on the press the topmost button under
// the pointer becomes the pressed one; on the release it is clicked if the topmost button under
// the pointer is still that one and it is still active and interactable. Anything else clicks
// nothing.
//
// The topmost element under a point is the last one in draw order (canvases by sorting order,
// then depth-first hierarchy order) that is active, contains the point in its rect, and is a
// raycast target: a Button, or an enabled Image / RawImage / Text with `raycastTarget` (true by
// default for images, false for text). If that element is a button or lies inside one, that
// button is hit; otherwise it blocks everything under it. Points off the screen hit nothing
// (the canvas covers all of it).
//
// Canvases marked `overlay` take no part in that: their buttons are clicked by FeedOverlay
// alone, with the same press-and-release rule, from the device's pointer.

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/math/vec2.h"

namespace engine {

class Button;
class Canvas;

class UiEventSystem : public EngineSystem {
 public:
  explicit UiEventSystem(Engine& engine) : engine_(engine) {}

  void EarlyUpdate(float unscaledDt) override;

  // While `blocker` returns true the pointer is ignored and a press in progress is dropped, so
  // a full-screen overlay drawn outside the canvases (the ads overlay) keeps clicks away from
  // the game. An empty function removes the blocker.
  void SetPointerBlocker(std::function<bool()> blocker) { blocker_ = std::move(blocker); }

  // The topmost raycast target of the game's canvases under a screen point, or null.
  Node* Raycast(Vec2 screenPoint) const;
  // The button a press at this screen point would take, or null when none is there or something
  // covers it. The button may be non-interactable.
  Button* ButtonAt(Vec2 screenPoint) const;
  Button* pressedButton() const;

  // One frame of the device's pointer over the overlay canvases: a press and a release over the
  // same overlay button click it. The game's canvases never see it.
  void FeedOverlay(const InputFrame& device);
  // The overlay button under a screen point, or null.
  Button* OverlayButtonAt(Vec2 screenPoint) const;
  Button* overlayPressedButton() const;

  // Canvases in draw order.
  std::vector<Canvas*> canvases() const;
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

 private:
  struct Press {
    Ref<Button> pressed;
    Ref<Button> refused;  // pressed while not interactable: its release says why
  };
  // The press-and-release rule over the canvases of one kind.
  void Track(const InputFrame& in, bool overlay, Press& press);
  Node* RaycastIn(Vec2 screenPoint, bool overlay) const;

  Engine& engine_;
  std::vector<Canvas*> canvases_;  // in creation order
  std::function<bool()> blocker_;
  Press game_;
  Press overlay_;
};

}  // namespace engine
