#include "content/prefabs/stadium_dressing.h"

#include <cmath>
#include <string>

#include "content/art/menu_art.h"
#include "content/prefabs/building_blocks.h"
#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/render/renderers.h"
#include "presentation/uv_animation.h"

namespace content::prefabs {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;

namespace {

constexpr int kCrowdColumns = 4, kCrowdRows = 2;

// One stand facing the centre, with its crowd surface cycling through a sheet.
void Stand(engine::Engine& e, Node* parent, int index, float angleDeg, Vec3 centre, float radius,
           Color colour, unsigned seed) {
  const float a = angleDeg * 3.14159265f / 180.0f;
  const Vec3 at{centre.x + radius * std::sin(a), 0, centre.z + radius * std::cos(a)};
  Node* stand = e.CreateNode("Stand" + std::to_string(index), parent);
  stand->localPosition = at;
  stand->localRotation = engine::Quat::Euler(0, angleDeg + 180, 0);
  Mesh(e, "Tiers", stand, {0, 2.5f, 0}, {16, 5, 4}, Primitive::Box,
       engine::Material::Colored("StandTiers", colour));
  auto sheet = std::make_shared<engine::Material>();
  sheet->name = "CrowdSheet";
  sheet->texture = art::MakeCrowdSheet(kCrowdColumns, kCrowdRows, seed);
  sheet->textureScale = {1.0f / kCrowdColumns, 1.0f / kCrowdRows};
  sheet->unlit = true;
  Node* crowd = Mesh(e, "Crowd", stand, {0, 3.2f, 2.05f}, {15, 3.5f, 1}, Primitive::Quad, sheet);
  crowd->localRotation = engine::Quat::Euler(0, 180, 0);
  auto* uv = crowd->AddComponent<UVAnimation>();
  uv->textureMatrix = {kCrowdColumns, kCrowdRows};
  uv->timeBetweenFrames = 0.12f;
  uv->minStartDelay = 0.2f;
  uv->maxStartDelay = 0.8f;
  uv->animateCrowd = true;
}

Node* Dressing(engine::Engine& e, Node* parent, int stadium, Vec3 centre, float radius,
               Color stands, Color boards) {
  Node* root = e.CreateNode("Stadium" + std::to_string(stadium) + "Dressing", parent);
  for (int i = 0; i < 6; ++i)
    Stand(e, root, i, 30.0f + 60.0f * i, centre, radius, stands,
          static_cast<unsigned>(stadium * 10 + i));
  for (int i = 0; i < 12; ++i) {
    const float a = (15.0f + 30.0f * i) * 3.14159265f / 180.0f;
    Node* board =
        Mesh(e, "Board", root,
             {centre.x + (radius - 4) * std::sin(a), 0.5f, centre.z + (radius - 4) * std::cos(a)},
             {6, 1, 0.2f}, Primitive::Box, engine::Material::Colored("Board", boards));
    board->localRotation = engine::Quat::Euler(0, 15.0f + 30.0f * i, 0);
  }
  return root;
}

}  // namespace

StadiumDressing MakeStadiumDressings(engine::Engine& e, Node* parent, Vec3 centre, float radius) {
  StadiumDressing d;
  d.theme1Stuff.push_back(
      Dressing(e, parent, 1, centre, radius, Color::Hex(0xc8a060), Color::Hex(0x2060c0)));
  d.theme2Stuff.push_back(
      Dressing(e, parent, 2, centre, radius, Color::Hex(0xd07030), Color::Hex(0xe0c020)));
  Node* night = Dressing(e, parent, 3, centre, radius, Color::Hex(0x404a60), Color::Hex(0x20c0c0));
  for (int i = 0; i < 4; ++i) {
    const float a = (45.0f + 90.0f * i) * 3.14159265f / 180.0f;
    Node* tower =
        Mesh(e, "Floodlight", night,
             {centre.x + (radius + 3) * std::sin(a), 12, centre.z + (radius + 3) * std::cos(a)},
             {0.6f, 12, 0.6f}, Primitive::Cylinder,
             engine::Material::Colored("Tower", Color::Hex(0x808890)));
    Mesh(e, "Lamps", tower, {0, 1.05f, 0}, {5, 0.15f, 3}, Primitive::Box,
         engine::Material::Colored("Lamps", Color::Hex(0xfff8d0)));
  }
  d.theme3Stuff.push_back(night);
  d.skyDay = art::MakeSkyDay();
  d.skyNight = art::MakeSkyNight();
  return d;
}

}  // namespace content::prefabs
