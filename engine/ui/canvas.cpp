/*
 * Converts between canvas units and screen pixels, and walks a canvas's nodes with their rects.
 * Each conversion works out scale and offset anew from the current engine's screen size, so a
 * resize needs no refresh. Attaching registers the canvas with UiEventSystem, which later walks it
 * for hit tests.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine {
namespace {

struct Letterbox {
  float scale;
  Vec2 offset;  // pixels from the screen's bottom left to the canvas's
};

Letterbox CurrentLetterbox() {
  const Engine& e = Engine::Current();
  float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
  float s = Canvas::ScaleFactor(e.screenWidth(), e.screenHeight());
  // Half the space left over goes to each side: a 1600 x 720 screen gives scale 1 and offset (160,
  // 0).
  return {s, {(w - Canvas::kReferenceWidth * s) * 0.5f, (h - Canvas::kReferenceHeight * s) * 0.5f}};
}

void WalkNode(Node& node, const UiFrame& frame,
              const std::function<void(Node&, const UiRect&)>& visit) {
  visit(node, frame.rect());
  for (Node* child : node.children()) {
    // Skipping a child drops its whole subtree. activeSelf is enough, since Walk has checked the
    // root's activeInHierarchy and each parent on the way down has passed this test.
    if (!child->activeSelf() || child->IsDestroying() || child->GetComponent<Canvas>()) continue;
    WalkNode(*child, frame.Child(*child), visit);
  }
}

}  // namespace

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
  return std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                  static_cast<float>(screenHeight) / kReferenceHeight);
}

float Canvas::ScaleFactor() {
  return CurrentLetterbox().scale;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) {
  Letterbox box = CurrentLetterbox();
  return box.offset + p * box.scale;
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) {
  Letterbox box = CurrentLetterbox();
  return (p - box.offset) / box.scale;
}

UiRect Canvas::CanvasToScreen(const UiRect& r) {
  Letterbox box = CurrentLetterbox();
  return {box.offset + r.min * box.scale, r.size * box.scale};
}

UiRect Canvas::ScreenArea() {
  return CanvasToScreen(UiRect{{0, 0}, {kReferenceWidth, kReferenceHeight}});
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
  // The event system keeps a raw pointer, so the canvas has to leave its list on detach.
  if (auto* events = engine().FindSystem<UiEventSystem>()) events->RemoveCanvas(this);
}

}  // namespace engine
