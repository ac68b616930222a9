#pragma once
// A pressable UI element. Its click runs two kinds of listeners: those the scene builder wires
// (kept for the button's life) and those the game adds while it runs (which
// `RemoveAllListeners` clears, so a pop-up can re-attach its Yes action for each message
// without losing the scene's close action).

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace engine {

class ButtonClickedEvent {
 public:
  using Listener = std::function<void()>;

  void AddSceneListener(Listener fn);
  void AddListener(Listener fn);
  // Removes the listeners added with AddListener; the scene's stay.
  void RemoveAllListeners();
  // Scene listeners first, then run-time ones, each in the order added. The lists are copied
  // first, so a listener that adds or removes listeners changes the next click, not this one.
  void Invoke() const;

  int sceneListenerCount() const { return static_cast<int>(scene_.size()); }
  int listenerCount() const { return static_cast<int>(runtime_.size()); }

 private:
  std::vector<Listener> scene_;
  std::vector<Listener> runtime_;
};

class Button : public Component {
 public:
  ButtonClickedEvent onClick;
  // A press and release on the button while it is shown but not interactable: the game says
  // why the tap was refused.
  ButtonClickedEvent onRefused;
  bool interactable = true;  // a non-interactable button shows disabled and ignores presses
  Ref<Image> targetGraphic;  // the image tinted by the button's state

  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Runs the listeners at once, whatever the button's state; for tests and the game's own code.
  void Invoke() const { onClick.Invoke(); }

  // Whether a press and release can click it now: active in the hierarchy and interactable.
  bool IsClickable() const;
  // Held down by the pointer since a press on it (for the renderer's pressed look).
  bool pressed() const;
  // The tint the renderer multiplies into `targetGraphic`'s colour.
  Color tint() const;
};

}  // namespace engine
