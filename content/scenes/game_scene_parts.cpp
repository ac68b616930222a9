/*
 * Keeps a log of button wiring and builds stand-up player figures out of plain primitives. Wire
 * does two things for a button: it appends the target and operation to the shared list behind
 * WiredCalls, and it adds a click listener that sends the operation by name. MakeFigure makes a
 * root node, hangs a body with eight painted parts under it, and can hand those parts to a
 * SkinController on the root. The list outlives a single build, so entries stay until a caller
 * clears it through the returned reference.
 */
#include "content/scenes/game_scene_parts.h"

#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "presentation/skin_controller.h"

namespace content::game_scene {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;

std::vector<WiredCall>& WiredCalls() {
  static std::vector<WiredCall> calls;
  return calls;
}

// The operation is a name looked up at the tap, so a misspelt one still compiles. The listener
// keeps a Ref rather than the raw pointer and asks it again at each tap; once the Ref gives null,
// the tap does nothing.
void Wire(engine::Button* button, engine::Behaviour* target, const std::string& operation) {
  WiredCalls().push_back({target, operation});
  engine::Ref<engine::Behaviour> ref(target);
  button->onClick.AddSceneListener([ref, operation] {
    if (engine::Behaviour* b = ref.get()) b->messages().Call(operation);
  });
}

std::shared_ptr<engine::Material> Paint(const std::string& name, Color c) {
  return engine::Material::Colored(name, c);
}

// The height part of `facing` is dropped so that the figure stays upright. A `facing` of zero or
// straight up leaves nothing to turn toward, and the root then keeps the rotation it was created
// with. `skin` may be null, which gives a figure without a controller.
Node* MakeFigure(engine::Engine& e, const std::string& name, Vec3 place, Vec3 facing,
                 SkinController** skin) {
  Node* root = e.CreateNode(name);
  root->localPosition = place;
  const Vec3 flat{facing.x, 0, facing.z};
  if (flat.SqrMagnitude() > 1e-8f) root->localRotation = engine::Quat::LookRotation(flat);
  auto part = [&](const std::string& partName, Node* parent, Vec3 at, Vec3 size, Primitive p,
                  Color c) {
    Node* n = e.CreateNode(partName, parent);
    n->localPosition = at;
    n->localScale = size;
    return n->AddComponent<engine::MeshRenderer>(p, Paint(partName, c));
  };
  Node* body = e.CreateNode("D_Player", root);
  auto* pant = part("D_Pant", body, {0, 0.5f, 0}, {0.36f, 0.45f, 0.3f}, Primitive::Capsule,
                    Color::Hex(0x203060));
  auto* shirt = part("D_Shirt", body, {0, 1.25f, 0}, {0.44f, 0.35f, 0.3f}, Primitive::Capsule,
                     Color::Hex(0x2050c0));
  auto* shoes = part("D_Shoes", body, {0, 0.06f, 0.05f}, {0.34f, 0.12f, 0.34f}, Primitive::Box,
                     Color::Hex(0xffffff));
  auto* helmet = part("D_Helmet", body, {0, 1.75f, 0}, Vec3::One() * 0.3f, Primitive::Sphere,
                      Color::Hex(0x102040));
  auto* gloves1 = part("D_Gloves1", body, {-0.3f, 1.0f, 0.15f}, Vec3::One() * 0.12f,
                       Primitive::Sphere, Color::White());
  auto* gloves2 = part("D_Gloves", body, {0.3f, 1.0f, 0.15f}, Vec3::One() * 0.12f,
                       Primitive::Sphere, Color::White());
  auto* glasses = part("D_Glasses", body, {0, 1.75f, 0.14f}, {0.2f, 0.05f, 0.04f}, Primitive::Box,
                       Color::Black());
  auto* pads =
      part("D_Pads", body, {0, 0.35f, 0.12f}, {0.34f, 0.5f, 0.1f}, Primitive::Box, Color::White());
  if (skin) {
    auto* s = root->AddComponent<SkinController>();
    s->pant = pant;
    s->shirt = shirt;
    s->shoes = shoes;
    s->helmet = helmet;
    s->gloves1 = gloves1;
    s->gloves2 = gloves2;
    s->glasses = glasses;
    s->pads = pads;
    *skin = s;
  }
  return root;
}

}  // namespace content::game_scene
