#pragma once
// The root of a UI tree. Pages are laid out for 1280 x 720 canvas units; the canvas is scaled
// uniformly so that this layout fits the screen, and then reaches every edge of it: on a screen
// wider than 16:9 it is wider than 1280 units, on a narrower one (4:3) taller than 720. So one
// canvas unit is the same number of pixels across and up, nothing laid out for 1280 x 720 is cut
// off, and a node hung from an edge or corner (or filling its parent) follows the screen's edges
// rather than leaving bare bands. Canvas coordinates have their origin at the bottom left like
// screen pixels.
//
// Draw order is depth-first hierarchy order under the canvas: a later node is drawn over an
// earlier one, and hit tests follow the same order. Canvases are drawn by `sortingOrder`, then
// in creation order. A canvas below another canvas is drawn as a canvas of its own, not as part
// of the outer one.

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  int sortingOrder = 0;  // higher is drawn later, on top (the ads overlay uses a high one)
  // Drawn over the game but outside its input: the game's pointer neither clicks it nor is
  // blocked by it, and only the device's own pointer, handed over by whoever holds it
  // (UiEventSystem::FeedOverlay), reaches its buttons. A replay's controls: a tap on them
  // cannot change the match the recording plays.
  bool overlay = false;

  // Pixels per canvas unit for a screen: min(width / 1280, height / 720).
  static float ScaleFactor(int screenWidth, int screenHeight);
  // The canvas's size in canvas units on a screen: at least 1280 x 720, the screen's shape.
  static Vec2 SizeFor(int screenWidth, int screenHeight);
  // Mapping for the running engine's screen.
  static float ScaleFactor();
  static Vec2 Size();
  static Vec2 CanvasToScreen(Vec2 canvasPoint);
  static Vec2 ScreenToCanvas(Vec2 screenPoint);
  static UiRect CanvasToScreen(const UiRect& canvasRect);
  static UiRect ScreenArea();  // the canvas's pixels on the screen: all of it

  // Visits the active nodes of this canvas in draw order with their rect in canvas units, the
  // canvas node itself first. What the renderer draws and what hit tests search.
  void Walk(const std::function<void(Node&, const UiRect&)>& visit) const;

  void OnAttach() override;
  void OnDetach() override;
};

// The point of the canvas under a screen pixel (origin bottom left, as the pointer reports it).
inline Vec2 ScreenPointToCanvas(Vec2 screenPoint) {
  return Canvas::ScreenToCanvas(screenPoint);
}

}  // namespace engine
