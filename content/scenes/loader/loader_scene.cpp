/*
 * Builds the splash page and makes sure the ads settings object exists before anything else is
 * created. The page is one full-canvas panel that carries a gold stripe, the title lines and a
 * loading label. Nothing here moves on to another scene or waits for anything.
 */
#include "content/scenes/loader/loader_scene.h"

#include "ads/ad_controller.h"
#include "content/scenes/squad/squad_scene_parts.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

using engine::Color;
using engine::Node;

void BuildLoaderScene(engine::Engine& e) {
  // Built only when none is live yet, so a second visit to the loader keeps one settings object.
  if (!AdController::instance) e.CreateNode("AdController")->AddComponent<AdController>();

  e.CreateNode("Main Camera")->AddComponent<engine::Camera>()->background = Color::Hex(0x05070d);
  Node* canvas = e.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  Node* splash = squad_scene::Panel(
      e, "Splash", canvas, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight},
      {0, 0}, Color::Hex(0x0a1a3a));
  // The panel is created at the reference size and then set to fill its parent, so a canvas of
  // another shape shows no bare edge.
  engine::FillParent(*splash);
  squad_scene::Panel(e, "Stripe", splash, {1280, 8}, {0, -30}, squad_scene::kGold)
      ->GetComponent<engine::RectTransform>()
      ->fill.x = true;
  Label(e, "Title", splash, "CRICKET", {900, 120}, {0, 60}, 110, Color::White(), true);
  Label(e, "Subtitle", splash, "LIMITED OVERS", {900, 50}, {0, -80}, 36, squad_scene::kGold, true);
  Label(e, "Loading", splash, "LOADING...", {600, 40}, {0, -300}, 24, Color::White());
}

}  // namespace content
