#include "content/prefabs/player_figure.h"

#include <memory>

#include "content/prefabs/building_blocks.h"
#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/render/renderers.h"
#include "presentation/skin_controller.h"

namespace content::prefabs {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;

SkinController* MakePlayerFigure(engine::Engine& e, const std::string& name, Node* parent,
                                 Vec3 place, Vec3 facing) {
  Node* root = e.CreateNode(name, parent);
  root->localPosition = place;
  const Vec3 flat{facing.x, 0, facing.z};
  if (flat.SqrMagnitude() > 1e-8f) root->localRotation = engine::Quat::LookRotation(flat);
  Node* body = e.CreateNode("D_Player", root);
  // Skin that no kit covers: face and arms.
  Mesh(e, "Head", body, {0, 1.62f, 0}, Vec3::One() * 0.26f, Primitive::Sphere,
       Color::Hex(0xb07850));
  Mesh(e, "Arms", body, {0, 1.2f, 0}, {0.7f, 0.1f, 0.1f}, Primitive::Box, Color::Hex(0xb07850));
  // The eight kit parts, in team colours until dressed.
  Mesh(e, "D_Pant", body, {0, 0.5f, 0}, {0.36f, 0.45f, 0.3f}, Primitive::Capsule,
       Color::Hex(0x203060));
  Mesh(e, "D_Shirt", body, {0, 1.25f, 0}, {0.44f, 0.35f, 0.3f}, Primitive::Capsule,
       Color::Hex(0x2050c0));
  Mesh(e, "D_Shoes", body, {0, 0.06f, 0.05f}, {0.34f, 0.12f, 0.34f}, Primitive::Box,
       Color::White());
  Mesh(e, "D_Helmet", body, {0, 1.75f, 0}, Vec3::One() * 0.3f, Primitive::Sphere,
       Color::Hex(0x102040));
  Mesh(e, "D_Gloves1", body, {-0.36f, 1.0f, 0.15f}, Vec3::One() * 0.12f, Primitive::Sphere,
       Color::White());
  Mesh(e, "D_Gloves", body, {0.36f, 1.0f, 0.15f}, Vec3::One() * 0.12f, Primitive::Sphere,
       Color::White());
  Mesh(e, "D_Glasses", body, {0, 1.66f, 0.13f}, {0.2f, 0.05f, 0.04f}, Primitive::Box,
       Color::Black());
  Mesh(e, "D_Pads", body, {0, 0.35f, 0.12f}, {0.34f, 0.5f, 0.1f}, Primitive::Box, Color::White());
  auto* skin = root->AddComponent<SkinController>();
  skin->AssignPartsFromChildren();
  return skin;
}

}  // namespace content::prefabs
