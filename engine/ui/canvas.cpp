/*
 * Converts between screen pixels and canvas units, and walks a canvas's node tree with the rect of
 * each node. Both rest on one uniform scale computed from the screen size on each call, so nothing
 * here needs refreshing after a resize. Attaching registers the canvas with UiEventSystem and
 * detaching removes it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine {
namespace {

float CurrentScale() {
  const Engine& e = Engine::Current();
  return Canvas::ScaleFactor(e.screenWidth(), e.screenHeight());
}

// Visits the parent before its children, which gives the draw order; each child's frame is derived
// from its parent's, so position and scale accumulate on the way down.
void WalkNode(Node& node, const UiFrame& frame,
              const std::function<void(Node&, const UiRect&)>& visit) {
  visit(node, frame.rect());
  for (Node* child : node.children()) {
    // Checking activeSelf is enough, since Walk has checked the root's ancestors and each level
    // above was checked here. Skipping a child also skips everything below it.
    if (!child->activeSelf() || child->IsDestroying() || child->GetComponent<Canvas>()) continue;
    WalkNode(*child, frame.Child(*child), visit);
  }
}

}  // namespace

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
  return std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                  static_cast<float>(screenHeight) / kReferenceHeight);
}

Vec2 Canvas::SizeFor(int screenWidth, int screenHeight) {
  // A screen without area would give a scale of zero or less to divide by, so the reference layout
  // is returned instead.
  if (screenWidth <= 0 || screenHeight <= 0) return {kReferenceWidth, kReferenceHeight};
  // For 1024 x 768 the scale is min(0.8, 1.067) = 0.8, which gives a canvas of 1280 x 960 units.
  const float s = ScaleFactor(screenWidth, screenHeight);
  // Whichever side limits the scale is the layout's own; the other takes the rest of the screen.
  return {std::max(kReferenceWidth, static_cast<float>(screenWidth) / s),
          std::max(kReferenceHeight, static_cast<float>(screenHeight) / s)};
}

float Canvas::ScaleFactor() {
  return CurrentScale();
}

Vec2 Canvas::Size() {
  const Engine& e = Engine::Current();
  return SizeFor(e.screenWidth(), e.screenHeight());
}

Vec2 Canvas::CanvasToScreen(Vec2 p) {
  return p * CurrentScale();
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) {
  return p / CurrentScale();
}

UiRect Canvas::CanvasToScreen(const UiRect& r) {
  const float s = CurrentScale();
  return {r.min * s, r.size * s};
}

UiRect Canvas::ScreenArea() {
  return CanvasToScreen(UiRect{{0, 0}, Size()});
}

void Canvas::Walk(const std::function<void(Node&, const UiRect&)>& visit) const {
  Node* root = node();
  if (!root || root->IsDestroying() || !root->activeInHierarchy()) return;
  WalkNode(*root, UiFrame::CanvasRoot(), visit);
}

void Canvas::OnAttach() {
  engine().GetSystem<UiEventSystem>().AddCanvas(this);
}

void Canvas::OnDetach() {
  // FindSystem can return null, and then there is no registration to remove.
  if (auto* events = engine().FindSystem<UiEventSystem>()) events->RemoveCanvas(this);
}

}  // namespace engine
