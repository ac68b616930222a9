/*
 * Builds the squad scene's widgets and player figures by layering small helpers. A panel is a
 * Group with a coloured image, a button is a panel with a Button and a centred caption, and a
 * picture is a Group whose image is left for the caller to fill. Figures come from the shared
 * prefab maker and are then placed and turned here. Nothing is kept between calls.
 */
#include "content/scenes/squad/squad_scene_parts.h"

#include <algorithm>

#include "content/prefabs/player_figure.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/skin_controller.h"

namespace content::squad_scene {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

engine::Node* Panel(engine::Engine& e, const std::string& name, Node* parent, Vec2 size,
                    Vec2 offset, Color color) {
  Node* n = Group(e, name, parent, size, offset);
  n->AddComponent<engine::Image>()->color = color;
  return n;
}

engine::Button* MakeButton(engine::Engine& e, const std::string& name, Node* parent,
                           const std::string& caption, Vec2 size, Vec2 offset, Color color,
                           std::function<void()> onClick) {
  Node* n = Panel(e, name, parent, size, offset, color);
  auto* b = n->AddComponent<engine::Button>();
  b->targetGraphic = n->GetComponent<engine::Image>();
  // An empty function is allowed and leaves the button without a listener.
  if (onClick) b->onClick.AddSceneListener(std::move(onClick));
  // Half the button's height, up to the size the captions were drawn at before buttons grew to
  // a thumb's height, so a long one still fits across.
  Label(e, "Caption", n, caption, size, {0, 0}, std::min(size.y * 0.5f, 30.0f), Color::White(),
        true);
  return b;
}

engine::Image* Picture(engine::Engine& e, const std::string& name, Node* parent, Vec2 size,
                       Vec2 offset) {
  Node* n = Group(e, name, parent, size, offset);
  return n->AddComponent<engine::Image>();
}

std::shared_ptr<engine::Material> Paint(const std::string& name, Color c) {
  return engine::Material::Colored(name, c);
}

engine::Node* Figure(engine::Engine& e, const std::string& name, Node* parent, Vec3 place,
                     Vec3 facing, SkinController** skinOut) {
  using prefabs::FigureKind;
  // The kind comes from the start of the name, case included: "Batsman1" is a batsman, "Bowler" a
  // bowler, and "Fielder3" or "YourCaptainFigure" falls through to fielder. Renaming a figure can
  // therefore change its kind.
  const FigureKind kind = name.rfind("Batsman", 0) == 0  ? FigureKind::Batsman
                          : name.rfind("Bowler", 0) == 0 ? FigureKind::Bowler
                                                         : FigureKind::Fielder;
  prefabs::Figure f = prefabs::MakeFigure(e, name, parent, {}, {0, 0, 1}, kind);
  f.root->SetPosition(place);
  // Uses the figure's own height for the target, so it turns without tilting even toward a camera
  // 1.9 up.
  f.root->LookAt({facing.x, place.y, facing.z});
  if (skinOut) *skinOut = f.skin;
  return f.root;
}

}  // namespace content::squad_scene
