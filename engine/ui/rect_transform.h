#pragma once
// The rect of a UI node. The node's own transform does the moving: `localPosition.x/y` is the
// anchored position (the pivot's offset from the anchor point, canvas units) and `localScale`
// scales the rect and everything below it around the pivot. So a position or scale tween moves
// a UI node exactly as it moves any node. Rotation plays no part in UI layout.
//
// A node under a canvas without a RectTransform fills its parent's rect (anchor and pivot at
// the parent's pivot, the parent's size) and is still moved and scaled by its transform, which
// makes plain grouping nodes behave as expected.

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  explicit RectTransform(Vec2 size = {100, 100}, Vec2 anchor = {0.5f, 0.5f},
                         Vec2 pivot = {0.5f, 0.5f})
      : anchor(anchor), pivot(pivot), size(size) {}

  Vec2 anchor;  // point of the parent's rect the node hangs from: (0, 0) bottom left, (1, 1) top
                // right
  Vec2 pivot;   // point of this rect placed at the anchored position, same convention
  Vec2 size;    // canvas units before scaling
  // Axes on which the node spans its parent whatever the screen's shape, its `size` there
  // ignored: pages and backdrops fill both, a bar along an edge fills across.
  struct Fill {
    bool x = false, y = false;
  } fill;

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  UiRect CanvasRect() const;  // canvas units, scales of the node and its parents applied
  UiRect ScreenRect() const;  // pixels of the current screen, origin bottom left
  Vec2 ScreenCenter() const;  // where a test or the autopilot presses this element
};

// Placement of a UI node in canvas space: where its pivot lies and how much its parents and it
// scale it. The layout walk carries one down the hierarchy.
struct UiFrame {
  Vec2 origin;  // canvas position of the pivot
  Vec2 scale{1, 1};
  Vec2 size;  // unscaled
  Vec2 pivot{0.5f, 0.5f};

  UiRect rect() const;
  static UiFrame CanvasRoot();
  // The frame of `child` inside this frame, from its RectTransform (if any) and its transform.
  UiFrame Child(const Node& child) const;
};

// Hangs a node placed from its parent's centre from another point of the parent instead
// (`anchor`, (0, 1) the top left), keeping its place while the parent has its laid-out size:
// on a screen of another shape it then keeps its distance from that edge or corner.
void Pin(Node& node, Vec2 anchor);
// Makes a node span its parent on both axes (a page, a backdrop that dims the screen).
void FillParent(Node& node);

// The same helpers for any node: its frame and rects, and the canvas above it (null if none).
// A node under no canvas is laid out as if its root were a canvas's child.
UiFrame FrameOf(const Node& node);
UiRect CanvasRectOf(const Node& node);
UiRect ScreenRectOf(const Node& node);
Vec2 ScreenCenterOf(const Node& node);
Canvas* CanvasOf(const Node& node);

}  // namespace engine
