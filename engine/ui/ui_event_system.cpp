/*
 * Game and overlay pointer frames go through the same routine, Track, each with its own Press
 * record, so a press begun on one kind of canvas cannot finish on the other. Track and the public
 * queries share RaycastIn, which tests the canvases in sorted order and lets later hits replace
 * earlier ones. The Press record outlives the frame, which is how a release is matched to its
 * press.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A Button counts whatever its state, so one that cannot be clicked still covers what lies behind
// it.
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
    // Otherwise a press begun before the blocker came up could click on a release after it went.
    game_ = {};
    return;
  }
  Track(engine_.input(), false, game_);
}

void UiEventSystem::FeedOverlay(const InputFrame& device) { Track(device, true, overlay_); }

void UiEventSystem::Track(const InputFrame& in, bool overlay, Press& press) {
  auto at = [&](Vec2 p) {
    Node* top = RaycastIn(p, overlay);
    return top ? top->GetComponentInParent<Button>() : nullptr;
  };
  // A quick tap can bring the press and the release in the same frame: handle both, in order.
  if (in.pointerDown) {
    Button* b = at(in.pointerPosition);
    press.pressed = b && b->IsClickable() ? b : nullptr;
    // A button that is interactable but not clickable for another reason lands in neither slot.
    press.refused = b && !b->interactable && !press.pressed ? b : nullptr;
  }
  if (in.pointerUp) {
    Button* b = press.pressed.get();
    Button* r = press.refused.get();
    // Cleared before the callbacks, so a handler asking for the pressed button gets null. At most
    // one of b and r is set.
    press = {};
    if (b && b->IsClickable() && at(in.pointerPosition) == b) b->onClick.Invoke();
    if (r && !r->interactable && at(in.pointerPosition) == r) r->onRefused.Invoke();
  } else if (!in.pointerHeld) {
    press = {};  // the pointer went away without a release we saw
  }
}

Node* UiEventSystem::RaycastIn(Vec2 screenPoint, bool overlay) const {
  if (!Canvas::ScreenArea().Contains(screenPoint)) return nullptr;
  Vec2 p = Canvas::ScreenToCanvas(screenPoint);
  Node* top = nullptr;
  for (Canvas* canvas : canvases()) {
    if (canvas->overlay != overlay) continue;
    canvas->Walk([&](Node& n, const UiRect& r) {
      // With hits on canvases of order 0 and 5, the one from 5 is written last and stays.
      if (r.Contains(p) && IsRaycastTarget(n)) top = &n;
    });
  }
  return top;
}

Node* UiEventSystem::Raycast(Vec2 screenPoint) const { return RaycastIn(screenPoint, false); }

Button* UiEventSystem::ButtonAt(Vec2 screenPoint) const {
  Node* top = Raycast(screenPoint);
  return top ? top->GetComponentInParent<Button>() : nullptr;
}

Button* UiEventSystem::OverlayButtonAt(Vec2 screenPoint) const {
  Node* top = RaycastIn(screenPoint, true);
  return top ? top->GetComponentInParent<Button>() : nullptr;
}

Button* UiEventSystem::pressedButton() const {
  return game_.pressed.get();
}

Button* UiEventSystem::overlayPressedButton() const { return overlay_.pressed.get(); }

std::vector<Canvas*> UiEventSystem::canvases() const {
  std::vector<Canvas*> out = canvases_;
  // Stable, so canvases of equal order stay in creation order: A(1), B(0), C(1) gives B, A, C.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UiEventSystem::AddCanvas(Canvas* canvas) {
  canvases_.push_back(canvas);
}

void UiEventSystem::RemoveCanvas(Canvas* canvas) {
  // Removes every entry for this canvas, and does nothing if there is none.
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

}  // namespace engine
