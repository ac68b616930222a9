#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool IsRaycastTarget(const Node& n) {
  if (n.GetComponent<Button>()) return true;
  for (const auto& c : n.components()) {
    if (c->IsDestroying()) continue;
    const Component* raw = c.get();
    if (auto* img = dynamic_cast<const Image*>(raw); img && img->enabled && img->raycastTarget)
      return true;
    if (auto* ri = dynamic_cast<const RawImage*>(raw); ri && ri->enabled && ri->raycastTarget)
      return true;
    if (auto* t = dynamic_cast<const Text*>(raw); t && t->enabled && t->raycastTarget) return true;
  }
  return false;
}

}  // namespace

void UiEventSystem::EarlyUpdate(float) {
  if (blocker_ && blocker_()) {
    pressed_.reset();
    refused_.reset();
    return;
  }
  const InputFrame& in = engine_.input();
  // A quick tap can bring the press and the release in the same frame: handle both, in order.
  if (in.pointerDown) {
    Button* b = ButtonAt(in.pointerPosition);
    pressed_ = b && b->IsClickable() ? b : nullptr;
    refused_ = b && !b->interactable && !pressed_ ? b : nullptr;
  }
  if (in.pointerUp) {
    Button* b = pressed_.get();
    Button* r = refused_.get();
    pressed_.reset();
    refused_.reset();
    if (b && b->IsClickable() && ButtonAt(in.pointerPosition) == b) b->onClick.Invoke();
    if (r && !r->interactable && ButtonAt(in.pointerPosition) == r) r->onRefused.Invoke();
  } else if (!in.pointerHeld) {
    pressed_.reset();  // the pointer went away without a release we saw
    refused_.reset();
  }
}

Node* UiEventSystem::Raycast(Vec2 screenPoint) const {
  if (!Canvas::ScreenArea().Contains(screenPoint)) return nullptr;
  Vec2 p = Canvas::ScreenToCanvas(screenPoint);
  Node* top = nullptr;
  for (Canvas* canvas : canvases()) {
    canvas->Walk([&](Node& n, const UiRect& r) {
      if (r.Contains(p) && IsRaycastTarget(n)) top = &n;
    });
  }
  return top;
}

Button* UiEventSystem::ButtonAt(Vec2 screenPoint) const {
  Node* top = Raycast(screenPoint);
  return top ? top->GetComponentInParent<Button>() : nullptr;
}

Button* UiEventSystem::pressedButton() const {
  return pressed_.get();
}

std::vector<Canvas*> UiEventSystem::canvases() const {
  std::vector<Canvas*> out = canvases_;
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UiEventSystem::AddCanvas(Canvas* canvas) {
  canvases_.push_back(canvas);
}

void UiEventSystem::RemoveCanvas(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

}  // namespace engine
