/*
 * Builds panels, buttons, pictures and player figures for the squad scene. The widgets stack on
 * one another: a button starts as a panel, and a panel as a Group with an image. A figure is put
 * together from boxes and spheres under one root, and the renderers of its kit are handed to a
 * SkinController, through which its dress can be changed later.
 */
#include "content/scenes/squad_scene_parts.h"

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
  // Without a handler the button is still built, just with no listener.
  if (onClick) b->onClick.AddSceneListener(std::move(onClick));
  // The caption's size follows the button's height: 84 high gives 42.
  Label(e, "Caption", n, caption, size, {0, 0}, size.y * 0.5f, Color::White(), true);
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
  Node* root = e.CreateNode(name, parent);
  root->SetPosition(place);
  // The target is brought to the figure's own height, which keeps it upright when the point it
  // faces is higher or lower.
  root->LookAt({facing.x, place.y, facing.z});
  Node* body = e.CreateNode("D_Player", root);
  // Makes one body part and returns its renderer, so the caller can store it in the
  // SkinController. Positions are relative to the body, with the ground at 0: the shoes, 0.1 high
  // and centred at 0.05, reach from 0 to 0.1.
  auto part = [&](const char* partName, engine::Primitive shape, Vec3 at, Vec3 size, Color c) {
    Node* p = e.CreateNode(partName, body);
    p->localPosition = at;
    p->localScale = size;
    return p->AddComponent<engine::MeshRenderer>(shape, Paint(partName, c));
  };
  const Color skinTone = Color::Hex(0xc68642);
  // The head's renderer is not stored in the SkinController, unlike the kit parts below.
  part("Head", engine::Primitive::Sphere, {0, 1.62f, 0}, {0.26f, 0.28f, 0.26f}, skinTone);
  auto* skin = root->AddComponent<SkinController>();
  skin->shirt =
      part("D_Shirt", engine::Primitive::Box, {0, 1.2f, 0}, {0.46f, 0.55f, 0.26f}, Color::White());
  skin->pant =
      part("D_Pant", engine::Primitive::Box, {0, 0.7f, 0}, {0.42f, 0.45f, 0.24f}, Color::White());
  // Set slightly forward, so the pads' front at 0.14 stands out from the trousers' front at 0.12.
  skin->pads =
      part("D_Pads", engine::Primitive::Box, {0, 0.3f, 0.04f}, {0.4f, 0.4f, 0.2f}, Color::White());
  skin->shoes = part("D_Shoes", engine::Primitive::Box, {0, 0.05f, 0.05f}, {0.38f, 0.1f, 0.3f},
                     Color::White());
  skin->helmet = part("D_Helmet", engine::Primitive::Sphere, {0, 1.7f, 0}, {0.3f, 0.2f, 0.3f},
                      Color::Hex(0x1f2a60));
  skin->gloves1 = part("D_Gloves1", engine::Primitive::Sphere, {-0.3f, 0.95f, 0.05f},
                       {0.12f, 0.12f, 0.12f}, Color::White());
  // This node is named "D_Gloves", without a digit, though its field is gloves2; a lookup by name
  // has to use that spelling.
  skin->gloves2 = part("D_Gloves", engine::Primitive::Sphere, {0.3f, 0.95f, 0.05f},
                       {0.12f, 0.12f, 0.12f}, Color::White());
  skin->glasses = part("D_Glasses", engine::Primitive::Box, {0, 1.64f, 0.12f}, {0.2f, 0.05f, 0.04f},
                       Color::Black());
  // Leaves the shirt as the figure's one shadow caster and turns shadows off for the other parts,
  // the head included. It has to run after the last part is made.
  for (Node* p : body->children())
    if (auto* mr = p->GetComponent<engine::MeshRenderer>()) mr->castsShadow = p->name == "D_Shirt";
  if (skinOut) *skinOut = skin;
  return root;
}

}  // namespace content::squad_scene
