#include "content/prefabs/ground_dressing.h"

#include <string>

#include "content/prefabs/building_blocks.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"

namespace content::prefabs {

using engine::Color;
using engine::Material;
using engine::NodeKey;
using engine::Node;
using engine::Primitive;
using engine::Quat;
using engine::Vec3;

namespace {

// Stumps 0.71 m high, the wicket 0.23 m wide; bails across their tops.
constexpr float kStumpHeight = 0.71f, kStumpRadius = 0.018f, kStumpSpacing = 0.105f;
constexpr float kBailLength = 0.11f;
// Crease lines: the popping crease 1.22 m in front of the stumps, return creases 1.32 m each
// side of the middle stump, lines 5 cm wide.
constexpr float kPoppingCrease = 1.22f, kReturnCrease = 1.32f, kLine = 0.05f;
constexpr float kCreaseLift = 0.004f;  // above the pitch's top face

const std::shared_ptr<const engine::Mesh>& StumpMesh() {
  static const auto mesh = engine::MeshBuilder("Stump")
                               .Tube({0, 0, 0}, {0, kStumpHeight, 0}, kStumpRadius, kStumpRadius * 0.95f,
                                     Color::White(), false, 8)
                               .Tube({0, kStumpHeight, 0}, {0, kStumpHeight + 0.012f, 0},
                                     kStumpRadius * 0.95f, kStumpRadius * 0.6f, Color::White(), false, 8)
                               .Build();
  return mesh;
}

const std::shared_ptr<const engine::Mesh>& BailMesh() {
  static const auto mesh = engine::MeshBuilder("Bail")
                               .Tube({-kBailLength / 2, 0, 0}, {kBailLength / 2, 0, 0}, 0.008f, 0.008f,
                                     Color::White(), true, 6)
                               .Build();
  return mesh;
}

}  // namespace

std::shared_ptr<const engine::NodeClipLibrary> GroundClips() {
  static const auto clips = [] {
    auto l = std::make_shared<engine::NodeClipLibrary>();
    // Struck: the bails spin up and away behind the wicket and fall to the grass, the stumps
    // are knocked back (away from the bowler, -z of the wicket).
    engine::NodeClip fallen;
    fallen.length = 0.4f;
    const float ground = -kStumpHeight - 0.01f;
    fallen.Move("Bail0", {{0, {}, {}}, {0.12f, {-0.25f, 0.6f, -0.55f}, {0, 120, 300}},
                          {0.26f, {-0.45f, 0.35f, -1.1f}, {0, 200, 560}},
                          {0.4f, {-0.55f, ground, -1.4f}, {0, 230, 720}}})
        .Move("Bail1", {{0, {}, {}}, {0.12f, {0.2f, 0.75f, -0.45f}, {40, -90, -280}},
                        {0.26f, {0.4f, 0.5f, -0.9f}, {80, -160, -520}},
                        {0.4f, {0.5f, ground, -1.15f}, {90, -200, -720}}})
        .Move("Stump0", {{0, {}, {}}, {0.2f, {}, {-35, 0, -8}}, {0.4f, {}, {-30, 0, -6}}})
        .Move("Stump1", {{0, {}, {}}, {0.2f, {}, {-48, 0, 0}}, {0.4f, {}, {-42, 0, 0}}})
        .Move("Stump2", {{0, {}, {}}, {0.2f, {}, {-22, 0, 10}}, {0.4f, {}, {-18, 0, 8}}});
    (*l)["StumpsFallen"] = fallen;
    engine::NodeClip glow;
    glow.length = 0.8f;
    glow.loop = true;
    const Vec3 big{1.22f, 1, 1.22f};
    for (const char* disc : {"Mark", "StanceMark"})
      glow.Move(disc, {{0, {}, {}, {1, 1, 1}}, {0.4f, {}, {}, big}, {0.8f, {}, {}, {1, 1, 1}}});
    (*l)["MarkGlow"] = glow;
    return l;
  }();
  return clips;
}

Node* MakeWicket(engine::Engine& e, const std::string& name, Vec3 base, Vec3 bowler,
                 engine::Animator* fallen) {
  Node* wicket = e.CreateNode(name);
  wicket->localPosition = base;
  const Vec3 flat{bowler.x - base.x, 0, bowler.z - base.z};
  if (flat.SqrMagnitude() > 1e-6f) wicket->localRotation = Quat::LookRotation(flat);
  auto wood = Material::Colored("Stumps", Color::Hex(0xf2e6c8));
  for (int i = 0; i < 3; ++i) {
    Node* stump = e.CreateNode("Stump" + std::to_string(i), wicket);
    stump->localPosition = {kStumpSpacing * static_cast<float>(i - 1), 0, 0};
    stump->AddComponent<engine::MeshRenderer>(StumpMesh(), wood)->castsShadow = i == 1;
  }
  for (int i = 0; i < 2; ++i) {
    Node* bail = e.CreateNode("Bail" + std::to_string(i), wicket);
    bail->localPosition = {kStumpSpacing * (static_cast<float>(i) - 0.5f), kStumpHeight + 0.012f, 0};
    bail->AddComponent<engine::MeshRenderer>(BailMesh(), wood);
  }
  if (fallen) {
    auto* rig = wicket->AddComponent<engine::NodeRig>();
    rig->clips = GroundClips();
    rig->animator = fallen;
  }
  return wicket;
}

Node* MakeCreases(engine::Engine& e, Vec3 batsmanStumps, Vec3 bowlerStumps) {
  Node* root = e.CreateNode("Creases");
  auto chalk = Material::Colored("Crease", Color::Hex(0xf4f4f0));
  chalk->unlit = true;
  const Vec3 along = Vec3{bowlerStumps.x - batsmanStumps.x, 0, bowlerStumps.z - batsmanStumps.z}.Normalized();
  const Quat facing = Quat::LookRotation(along);
  auto line = [&](Vec3 at, Vec3 size) {
    Node* n = Mesh(e, "Line", root, at, size, Primitive::Box, chalk);
    n->localRotation = facing;
  };
  for (int end = 0; end < 2; ++end) {
    const Vec3 stumps = end == 0 ? batsmanStumps : bowlerStumps;
    const Vec3 in = end == 0 ? along : -along;  // toward the other end
    const Vec3 across = facing * Vec3::Right();
    const Vec3 ground{stumps.x, kCreaseLift, stumps.z};
    // Bowling crease through the stumps, popping crease in front, return creases to each side.
    line(ground, {2 * kReturnCrease + kLine, 0.006f, kLine});
    line(ground + in * kPoppingCrease, {3.6f, 0.006f, kLine});
    for (float side : {-1.0f, 1.0f})
      line(ground + across * (side * kReturnCrease) + in * (kPoppingCrease / 2 - 0.3f),
           {kLine, 0.006f, kPoppingCrease + 1.2f});
  }
  return root;
}

Node* MakeSightScreens(engine::Engine& e, Vec3 centre, Vec3 alongPitch, float distance) {
  Node* root = e.CreateNode("SightScreens");
  auto white = Material::Colored("SightScreen", Color::Hex(0xeeeeea));
  white->unlit = true;  // a screen the batsman picks the ball out against: white in any light
  auto frame = Material::Colored("SightScreenFrame", Color::Hex(0x505660));
  const Vec3 along = Vec3{alongPitch.x, 0, alongPitch.z}.Normalized();
  for (float side : {-1.0f, 1.0f}) {
    Node* screen = e.CreateNode("SightScreen", root);
    screen->localPosition = centre + along * (side * distance);
    screen->localRotation = Quat::LookRotation(along * -side);
    Mesh(e, "Screen", screen, {0, 4.2f, 0}, {16, 7, 0.3f}, Primitive::Box, white);
    for (float x : {-7.5f, 0.0f, 7.5f})
      Mesh(e, "Leg", screen, {x, 0.4f, -0.6f}, {0.3f, 0.8f, 1.6f}, Primitive::Box, frame);
  }
  return root;
}

void AddMarkPulse(Node* mark) {
  mark->AddComponent<engine::NodeRig>()->clips = GroundClips();
}

}  // namespace content::prefabs
