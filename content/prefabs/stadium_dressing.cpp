#include "content/prefabs/stadium_dressing.h"

#include <cmath>
#include <string>

#include "content/art/board_art.h"
#include "content/art/crowd_art.h"
#include "content/art/light_art.h"
#include "content/art/menu_art.h"
#include "content/prefabs/building_blocks.h"
#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/math/same_math.h"
#include "engine/render/renderers.h"
#include "presentation/uv_animation.h"

namespace content::prefabs {

using engine::Color;
using engine::Material;
using engine::Node;
using engine::Primitive;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr int kCrowdColumns = art::kCrowdSheetColumns, kCrowdRows = art::kCrowdSheetRows;
constexpr int kTiers = 3;
constexpr float kTierRise = 2.6f, kTierDepth = 3.2f;  // metres
constexpr float kStandWidth = 30;
constexpr int kBoards = 28;
constexpr float kBoardWidth = 7.5f, kBoardHeight = 0.9f;

Vec3 OnRing(Vec3 centre, float radius, float angleDeg) {
  const float a = angleDeg * engine::kDeg2Rad;
  return {centre.x + radius * engine::SameSin(a), 0, centre.z + radius * engine::SameCos(a)};
}

// One stand facing the centre: tiers of seats rising away from the field, each with its crowd
// on the front, and a roof over the top tier. The crowd of a stand cycles through the sheet.
void Stand(engine::Engine& e, Node* parent, int index, float angleDeg, Vec3 centre, float radius,
           const std::shared_ptr<Material>& tiers, const std::shared_ptr<engine::Texture>& crowd,
           const std::shared_ptr<Material>& roof, bool cycling, StadiumDressing& out) {
  Node* stand = e.CreateNode("Stand" + std::to_string(index), parent);
  stand->localPosition = OnRing(centre, radius, angleDeg);
  stand->localRotation = Quat::Euler(0, angleDeg + 180, 0);
  auto sheet = std::make_shared<Material>();
  sheet->name = "CrowdSheet";
  sheet->texture = crowd;
  sheet->textureScale = {1.0f / kCrowdColumns, 1.0f / kCrowdRows};
  sheet->unlit = true;
  // Seated: the sheet's first frame, the one a still crowd keeps.
  sheet->textureOffset = {0, 1 - 1.0f / kCrowdRows};
  out.crowdSheets.push_back(sheet);
  float below = 0.4f;
  for (int i = 0; i < kTiers; ++i) {
    const float top = kTierRise * static_cast<float>(i + 1);
    const float back = -kTierDepth * static_cast<float>(i);
    Mesh(e, "Tier", stand, {0, top / 2, back}, {kStandWidth, top, kTierDepth}, Primitive::Box, tiers);
    Node* people = Mesh(e, "Crowd", stand, {0, (below + top) / 2 + 0.2f, back + kTierDepth / 2 + 0.03f},
                        {kStandWidth - 0.6f, top - below, 1}, Primitive::Quad, sheet);
    people->localRotation = Quat::Euler(0, 180, 0);
    if (i == 0 && cycling) {
      auto* uv = people->AddComponent<UVAnimation>();
      uv->textureMatrix = {kCrowdColumns, kCrowdRows};
      uv->timeBetweenFrames = 0.12f;
      uv->minStartDelay = 0.2f;
      uv->maxStartDelay = 0.8f;
      uv->animateCrowd = true;
    }
    below = top;
  }
  const float roofHeight = kTierRise * kTiers + 3.2f;
  const float deep = kTierDepth * kTiers;
  Mesh(e, "Roof", stand, {0, roofHeight, -deep / 2 + 1}, {kStandWidth + 1, 0.3f, deep + 1},
       Primitive::Box, roof);
  for (float x : {-kStandWidth / 2, kStandWidth / 2})
    Mesh(e, "Pillar", stand, {x, roofHeight / 2, -deep + kTierDepth / 2}, {0.35f, roofHeight, 0.35f},
         Primitive::Box, roof);
}

// Sponsors' boards on a ring, facing the field, the four panels of the sheet in turn.
void Boards(engine::Engine& e, Node* parent, Vec3 centre, float radius) {
  auto sheet = art::MakeBoardSheet();
  std::shared_ptr<Material> panels[art::kBoardAds];
  for (int k = 0; k < art::kBoardAds; ++k) {
    panels[k] = Material::Colored("Board", Color::White());
    panels[k]->texture = sheet;
    panels[k]->textureScale = {1.0f / art::kBoardAds, 1};
    panels[k]->textureOffset = {static_cast<float>(k) / art::kBoardAds, 0};
  }
  for (int i = 0; i < kBoards; ++i) {
    const float angle = 360.0f / kBoards * (static_cast<float>(i) + 0.5f);
    Node* board = Mesh(e, "Board", parent, OnRing(centre, radius, angle) + Vec3{0, kBoardHeight / 2, 0},
                       {kBoardWidth, kBoardHeight, 1}, Primitive::Quad, panels[i % art::kBoardAds]);
    // The quad faces -z: turned so its face looks at the centre.
    board->localRotation = Quat::Euler(-8, angle, 0);
  }
}

Node* Dressing(engine::Engine& e, Node* parent, int stadium, Vec3 centre, float radius,
               float boardsRadius, Color stands, Color roofs, bool cycling,
               const std::vector<Color>& supporters, StadiumDressing& out) {
  Node* root = e.CreateNode("Stadium" + std::to_string(stadium) + "Dressing", parent);
  auto tiers = Material::Colored("StandTiers", stands);
  auto roof = Material::Colored("StandRoof", roofs);
  auto crowd = art::MakeCrowdSheet(supporters, static_cast<unsigned>(stadium * 10));
  // Six stands, leaving the two ends of the pitch open for the sight screens.
  for (int i = 0; i < 6; ++i)
    Stand(e, root, i, 30.0f + 60.0f * i, centre, radius, tiers, crowd, roof, cycling, out);
  Boards(e, root, centre, boardsRadius);
  return root;
}

}  // namespace

StadiumDressing MakeStadiumDressings(engine::Engine& e, Node* parent, Vec3 centre, float radius,
                                     float boardsRadius, bool cyclingCrowd,
                                     const std::vector<Color>& supporters) {
  if (boardsRadius <= 0) boardsRadius = radius - 4;
  StadiumDressing d;
  d.theme1Stuff.push_back(Dressing(e, parent, 1, centre, radius, boardsRadius, Color::Hex(0xb89a70),
                                   Color::Hex(0xe8e4dc), cyclingCrowd, supporters, d));
  d.theme2Stuff.push_back(Dressing(e, parent, 2, centre, radius, boardsRadius, Color::Hex(0xc0703a),
                                   Color::Hex(0x6a4a30), cyclingCrowd, supporters, d));
  Node* night = Dressing(e, parent, 3, centre, radius, boardsRadius, Color::Hex(0x4a5068),
                         Color::Hex(0x2a2e3a), cyclingCrowd, supporters, d);
  // Six floodlight towers, their lamps lit, in the gaps between the stands: two rise behind the
  // sight screens, where the camera looks when it follows a straight hit, and the others show
  // over the open ends of the stands when it follows a shot square.
  auto tower = Material::Colored("Tower", Color::Hex(0x808890));
  auto lamps = Material::Colored("Lamps", Color::Hex(0xfffbe6));
  lamps->unlit = true;
  // Over the roofs (11) but low enough that the camera, following a ball to the rope, sees the
  // lamps above the sight screen.
  const float towerHeight = 17;
  auto lampGlow = Material::Colored("LampGlow", Color(1, 0.96f, 0.82f, 0.55f));
  lampGlow->texture = art::MakeSoftDisc("LampGlow", 3);
  lampGlow->unlit = true;
  auto lightPool = Material::Colored("LightPool", Color(1, 0.97f, 0.86f, 0.2f));
  lightPool->texture = art::MakeSoftDisc("LightPool", 1.2f);
  lightPool->unlit = true;
  for (int i = 0; i < 6; ++i) {
    const float angle = 60.0f * i;
    Node* light = e.CreateNode("Floodlight", night);
    light->localPosition = OnRing(centre, radius + kTierDepth * kTiers + 4, angle);
    Mesh(e, "Mast", light, {0, towerHeight / 2, 0}, {0.9f, towerHeight / 2, 0.9f},
         Primitive::Cylinder, tower);
    // A frame of lamps at the top, tilted down at the field.
    Node* head = e.CreateNode("LampHead", light);
    head->localPosition = {0, towerHeight, 0};
    head->localRotation = Quat::Euler(25, angle + 180, 0);
    Mesh(e, "LampFrame", head, {0, 0, -0.2f}, {8.4f, 2.6f, 0.3f}, Primitive::Box, tower);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 4; ++col)
        Mesh(e, "Lamp", head, {-3.0f + 2.0f * col, row ? 0.6f : -0.6f, 0.0f}, {1.7f, 1.0f, 0.12f},
             Primitive::Box, lamps);
    // The lamps' glow in the night air, in front of the frame (a quad faces its -z: turned).
    Node* glow = Mesh(e, "LampGlow", head, {0, 0, 0.4f}, {16, 9, 1}, Primitive::Quad, lampGlow);
    glow->localRotation = Quat::Euler(0, 180, 0);
    // The pool it throws on the field, from the square out toward the rope on its side.
    Node* pool = Mesh(e, "LightPool", night, OnRing(centre, radius * 0.33f, angle) + Vec3{0, 0.04f, 0},
                      {54, 54, 1}, Primitive::Quad, lightPool);
    pool->localRotation = Quat::Euler(90, 0, 0);  // face up
  }
  d.theme3Stuff.push_back(night);
  d.skyDay = art::MakeSkyDay();
  d.skyNight = art::MakeSkyNight();
  return d;
}

}  // namespace content::prefabs
