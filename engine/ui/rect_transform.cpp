/*
 * Computes where UI nodes lie by passing a UiFrame from the canvas root down to a node, each step
 * combining the parent's frame with the child's anchor, pivot, size and transform. Nothing is
 * cached, so a moved node or resized screen shows in the next query. The RectTransform methods and
 * the free functions share this one path, and screen results are canvas results scaled to pixels.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
  return {node()->localPosition.x, node()->localPosition.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  node()->localPosition.x = p.x;
  node()->localPosition.y = p.y;
}

UiRect RectTransform::CanvasRect() const {
  return CanvasRectOf(*node());
}
UiRect RectTransform::ScreenRect() const {
  return ScreenRectOf(*node());
}
Vec2 RectTransform::ScreenCenter() const {
  return ScreenCenterOf(*node());
}

UiRect UiFrame::rect() const {
  Vec2 extent = Mul(scale, size);
  // The origin is the pivot's position, so the corner lies the scaled pivot share of the size
  // before it.
  Vec2 min = origin - Mul(Mul(scale, pivot), size);
  // A negative scale mirrors the rect; keep min at the bottom left.
  if (extent.x < 0) {
    // With origin 0, size 100, pivot 0.25 and scale -2, min starts at 50 and the extent is -200;
    // the result spans -150 to 50.
    min.x += extent.x;
    extent.x = -extent.x;
  }
  if (extent.y < 0) {
    min.y += extent.y;
    extent.y = -extent.y;
  }
  return {min, extent};
}

UiFrame UiFrame::CanvasRoot() {
  UiFrame f;
  f.size = Canvas::Size();
  f.pivot = {0.5f, 0.5f};
  f.origin = Mul(f.size, f.pivot);
  return f;
}

UiFrame UiFrame::Child(const Node& child) const {
  // These defaults make a child without a RectTransform cover its parent; placed at (0, 0) with
  // scale 1, it gets the same frame.
  Vec2 anchor = pivot, childPivot = pivot, childSize = size;
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    anchor = rt->anchor;
    childPivot = rt->pivot;
    childSize = rt->size;
    if (rt->fill.x) childSize.x = size.x;
    if (rt->fill.y) childSize.y = size.y;
  }
  // Measured from the parent's pivot: anchor 1 and pivot 0.5 in a width of 1280 put the anchor 640
  // to the right, and a local x of -20 makes that 620.
  Vec2 inParent = Mul(anchor - pivot, size) + Vec2{child.localPosition.x, child.localPosition.y};
  UiFrame f;
  f.origin = origin + Mul(scale, inParent);
  // The child's own scale enters only here, not in its origin, so scaling a node leaves its pivot
  // in place.
  f.scale = Mul(scale, {child.localScale.x, child.localScale.y});
  f.size = childSize;
  f.pivot = childPivot;
  return f;
}

void Pin(Node& node, Vec2 anchor) {
  auto* rt = node.GetComponent<RectTransform>();
  if (!rt) rt = node.AddComponent<RectTransform>();
  // The parent's laid-out size: its own rect's, or the canvas's layout for a page.
  Vec2 parentSize{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  if (const Node* parent = node.parent())
    if (const auto* prt = parent->GetComponent<RectTransform>();
        prt && !parent->GetComponent<Canvas>())
      parentSize = prt->size;
  // Moving the anchor from 0.5 to 0 in a width of 1280 shifts it by -640, so a local x of -600
  // becomes 40 and the node stays put.
  Vec2 shift = Mul(anchor - rt->anchor, parentSize);
  rt->anchor = anchor;
  node.localPosition.x -= shift.x;
  node.localPosition.y -= shift.y;
}

void FillParent(Node& node) {
  auto* rt = node.GetComponent<RectTransform>();
  if (!rt) rt = node.AddComponent<RectTransform>();
  rt->fill.x = rt->fill.y = true;
}

UiFrame FrameOf(const Node& node) {
  // Recursion ends at the nearest canvas, whose own transform is ignored, just as Canvas::Walk
  // starts from CanvasRoot.
  if (node.GetComponent<Canvas>()) return UiFrame::CanvasRoot();
  UiFrame parent = node.parent() ? FrameOf(*node.parent()) : UiFrame::CanvasRoot();
  return parent.Child(node);
}

UiRect CanvasRectOf(const Node& node) {
  return FrameOf(node).rect();
}
UiRect ScreenRectOf(const Node& node) {
  return Canvas::CanvasToScreen(CanvasRectOf(node));
}
Vec2 ScreenCenterOf(const Node& node) {
  return ScreenRectOf(node).center();
}

Canvas* CanvasOf(const Node& node) {
  return node.GetComponentInParent<Canvas>();
}

}  // namespace engine
