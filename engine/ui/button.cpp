/*
 * Stores and runs a button's click listeners, and works out its clickable, pressed and tinted
 * state on demand from its flags, its node and the press that UiEventSystem tracks.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_event_system.h"

namespace engine {

// An empty function is dropped, because calling one in Invoke would throw.
void ButtonClickedEvent::AddSceneListener(Listener fn) {
  if (fn) scene_.push_back(std::move(fn));
}

void ButtonClickedEvent::AddListener(Listener fn) {
  if (fn) runtime_.push_back(std::move(fn));
}

void ButtonClickedEvent::RemoveAllListeners() {
  runtime_.clear();
}

void ButtonClickedEvent::Invoke() const {
  std::vector<Listener> calls = scene_;
  calls.insert(calls.end(), runtime_.begin(), runtime_.end());
  for (const Listener& fn : calls) fn();
}

bool Button::IsClickable() const {
  return interactable && !IsDestroying() && node() && node()->activeInHierarchy();
}

// Either pointer counts, the game's or the overlay's; without an event system the button reads as
// not pressed.
bool Button::pressed() const {
  const auto* events = engine().FindSystem<UiEventSystem>();
  return events && (events->pressedButton() == this || events->overlayPressedButton() == this);
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

}  // namespace engine
