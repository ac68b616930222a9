#include "content/prefabs/ground_dressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/art/value_noise.h"
#include "content/prefabs/building_blocks.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/math/vec2.h"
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

// The turf: stripes 4.5 m wide across the pitch, alternately mown toward and away from the
// bowler's end (the two greens), a square 20 m across and 6 m past each end of the pitch.
constexpr float kStripeWidth = 4.5f;
constexpr float kSquareHalfWidth = 10, kSquareOverhang = 6;
constexpr float kGrassTop = -0.005f;  // the outfield box's top face; the pitch's is at 0
const Color kStripeLight = Color::Hex(0x45853a), kStripeDark = Color::Hex(0x397231);
const Color kSquare = Color::Hex(0x4c8a3c);  // cut shorter: a little paler and yellower
const Color kPitchStraw = Color::Hex(0xa38e62), kPitchWorn = Color::Hex(0x86704c);
const Color kPitchEdge = Color::Hex(0x7c8a50);  // grass creeping in at the sides
const Color kGrassDry = Color::Hex(0x8a9a4c);   // a dry patch, a worn run-up
constexpr float kGrassCell = 2.4f;  // metres: the grid the grass's shading varies on
constexpr float kFineReach = 80;    // metres from the centre: to the fence, where it is seen

// Smooth noise on the ground, x in -1..1 for brightness, y for dryness: two octaves of hashed
// values on square lattices, so the same place always gets the same shade.
engine::Vec2 GrassNoise(float x, float z) {
  auto smooth = [](float u, float v, std::uint32_t salt) {
    return art::ValueNoise(u, v, [salt](int i, int k) {
      const std::uint32_t h =
          art::LatticeHash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k), salt);
      return static_cast<float>(h & 0xffff) / 32767.5f - 1;
    });
  };
  return {0.65f * smooth(x / 9, z / 9, 1u) + 0.35f * smooth(x / 3.2f, z / 3.2f, 2u),
          smooth(x / 14, z / 14, 3u)};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Flat quads facing up, each corner its own colour, gathered into one mesh.
class TurfMesh {
 public:
  void Quad(float x0, float z0, float x1, float z1, float y, Color c) { Quad(x0, z0, x1, z1, y, c, c, c, c); }
  // Corners (x0, z0), (x1, z0), (x1, z1), (x0, z1).
  void Quad(float x0, float z0, float x1, float z1, float y, Color c00, Color c10, Color c11, Color c01) {
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (auto [x, z, c] : {std::tuple{x0, z0, c00}, {x1, z0, c10}, {x1, z1, c11}, {x0, z1, c01}}) {
      mesh_.positions.push_back({x, y, z});
      mesh_.normals.push_back(Vec3::Up());
      mesh_.colors.push_back(c);
    }
    // Counter-clockwise seen from above, whichever way the corners were given.
    const bool up = (x1 - x0) * (z1 - z0) < 0;
    const std::uint32_t a = base, b = base + 1, c = base + 2, d = base + 3;
    if (up)
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
    else
      mesh_.indices.insert(mesh_.indices.end(), {a, c, b, a, d, c});
  }
  std::shared_ptr<const engine::Mesh> Build() {
    mesh_.name = "Turf";
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Vec3& p : mesh_.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    mesh_.boundsCentre = (lo + hi) * 0.5f;
    mesh_.boundsRadius = (hi - lo).Magnitude() * 0.5f;
    return std::make_shared<const engine::Mesh>(std::move(mesh_));
  }

 private:
  engine::Mesh mesh_;
};

std::shared_ptr<const engine::Mesh> BuildTurfMesh(Vec3 centre, float halfSize, float pitchHalfWidth,
                                                  float pitchFrom, float pitchTo, float batsmanStumpsZ,
                                                  float bowlerStumpsZ) {
  TurfMesh turf;
  const float left = centre.x - halfSize, right = centre.x + halfSize;
  const float squareFrom = pitchFrom - kSquareOverhang, squareTo = pitchTo + kSquareOverhang;
  const float squareLeft = -kSquareHalfWidth, squareRight = kSquareHalfWidth;
  // The grass is never one flat colour: patches a few metres across a shade lighter or darker,
  // a little yellower here and there, and on the square the bowlers' run-ups worn paler.
  const float ends[] = {pitchFrom, pitchTo};
  auto grass = [&](float x, float z, Color c) {
    const engine::Vec2 n = GrassNoise(x - centre.x, z - centre.z);
    c = Color(c.r * (1 + 0.12f * n.x), c.g * (1 + 0.12f * n.x), c.b * (1 + 0.08f * n.x), 1);
    c = Mix(c, kGrassDry, std::max(0.0f, n.y) * 0.3f);
    if (std::fabs(x - centre.x) < kSquareHalfWidth && z > squareFrom && z < squareTo) {
      float worn = 0;
      for (float end : ends) {
        const float dz = (z - end) / 4.5f, dx = (x - centre.x) / 2.2f;
        worn = std::max(worn, std::exp(-(dx * dx + dz * dz)));
      }
      c = Mix(c, kGrassDry, worn * 0.45f);
    }
    return c;
  };
  // A piece of grass cut into cells of the fine grid inside the fence, each corner its own shade.
  auto cells = [&](float x0, float z0, float x1, float z1, Color c) {
    auto cuts = [&](float a, float b, float mid) {
      std::vector<float> v{a};
      for (float g = std::ceil((std::max(a, mid - kFineReach)) / kGrassCell) * kGrassCell; g < std::min(b, mid + kFineReach); g += kGrassCell)
        if (g > a + 1e-3f) v.push_back(g);
      v.push_back(b);
      return v;
    };
    const std::vector<float> xs = cuts(x0, x1, centre.x), zs = cuts(z0, z1, centre.z);
    for (size_t i = 0; i + 1 < xs.size(); ++i)
      for (size_t k = 0; k + 1 < zs.size(); ++k)
        turf.Quad(xs[i], zs[k], xs[i + 1], zs[k + 1], kGrassTop, grass(xs[i], zs[k], c),
                  grass(xs[i + 1], zs[k], c), grass(xs[i + 1], zs[k + 1], c), grass(xs[i], zs[k + 1], c));
  };
  // Stripes counted from the middle of the pitch, so the pattern sits square on it.
  const float middle = (pitchFrom + pitchTo) / 2;
  const int stripes = static_cast<int>(std::ceil(halfSize / kStripeWidth)) + 1;
  for (int i = -stripes; i < stripes; ++i) {
    float z0 = middle + kStripeWidth * static_cast<float>(i), z1 = z0 + kStripeWidth;
    z0 = std::max(z0, centre.z - halfSize);
    z1 = std::min(z1, centre.z + halfSize);
    if (z1 <= z0) continue;
    const Color c = i % 2 == 0 ? kStripeLight : kStripeDark;
    // The square interrupts the stripes that cross it.
    const float in0 = std::max(z0, squareFrom), in1 = std::min(z1, squareTo);
    if (in1 <= in0) {
      cells(left, z0, right, z1, c);
      continue;
    }
    if (in0 > z0) cells(left, z0, right, in0, c);
    if (in1 < z1) cells(left, in1, right, z1, c);
    cells(left, in0, squareLeft, in1, c);
    cells(squareRight, in0, right, in1, c);
  }
  // The square's grass round the pitch, the pitch left out.
  cells(squareLeft, squareFrom, squareRight, pitchFrom, kSquare);
  cells(squareLeft, pitchTo, squareRight, squareTo, kSquare);
  cells(squareLeft, pitchFrom, -pitchHalfWidth, pitchTo, kSquare);
  cells(pitchHalfWidth, pitchFrom, squareRight, pitchTo, kSquare);
  // The pitch in bands along its length and across its width: worn where the ball lands short of
  // each popping crease and where the batsmen stand, straw in between, greener at the sides.
  const float creases[] = {batsmanStumpsZ + (bowlerStumpsZ > batsmanStumpsZ ? kPoppingCrease : -kPoppingCrease),
                           bowlerStumpsZ + (batsmanStumpsZ > bowlerStumpsZ ? kPoppingCrease : -kPoppingCrease)};
  auto tone = [&](float x, float z) {
    float wear = 0;
    for (float crease : creases) wear = std::max(wear, 1 - std::fabs(z - crease) / 3.5f);
    Color c = Mix(kPitchStraw, kPitchWorn, std::clamp(wear, 0.0f, 1.0f) * 0.8f);
    const float side = std::fabs(x) / pitchHalfWidth;
    return Mix(c, kPitchEdge, std::clamp((side - 0.7f) / 0.3f, 0.0f, 1.0f) * 0.6f);
  };
  const float xs[] = {-pitchHalfWidth, -pitchHalfWidth * 0.7f, 0, pitchHalfWidth * 0.7f, pitchHalfWidth};
  const int rows = static_cast<int>(std::ceil((pitchTo - pitchFrom) / 0.7f));
  for (int r = 0; r < rows; ++r) {
    const float z0 = pitchFrom + (pitchTo - pitchFrom) * static_cast<float>(r) / rows;
    const float z1 = pitchFrom + (pitchTo - pitchFrom) * static_cast<float>(r + 1) / rows;
    for (int k = 0; k + 1 < 5; ++k)
      turf.Quad(xs[k], z0, xs[k + 1], z1, 0, tone(xs[k], z0), tone(xs[k + 1], z0), tone(xs[k + 1], z1),
                tone(xs[k], z1));
  }
  return turf.Build();
}

}  // namespace

Node* MakeTurf(engine::Engine& e, Vec3 centre, float halfSize, float pitchHalfWidth, float pitchFrom,
               float pitchTo, float batsmanStumpsZ, float bowlerStumpsZ) {
  // The ground's mesh depends on these numbers alone and never changes once built: made once
  // and shared by every load of the match scene, not cut into its thousands of cells each time.
  using Key = std::tuple<float, float, float, float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<const engine::Mesh>> built;
  std::shared_ptr<const engine::Mesh>& mesh =
      built[Key{centre.x, centre.y, centre.z, halfSize, pitchHalfWidth, pitchFrom, pitchTo,
                batsmanStumpsZ, bowlerStumpsZ}];
  if (!mesh)
    mesh = BuildTurfMesh(centre, halfSize, pitchHalfWidth, pitchFrom, pitchTo, batsmanStumpsZ,
                         bowlerStumpsZ);
  Node* node = e.CreateNode("Turf");
  node->AddComponent<engine::MeshRenderer>(mesh, Material::Colored("Turf", Color::White()));
  return node;
}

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
  // White boards the batsman picks the ball out against, lit as everything else is (so no
  // glaring slab at night), in a dark frame on a plinth.
  auto white = Material::Colored("SightScreen", Color::Hex(0xf2f2ee));
  auto frame = Material::Colored("SightScreenFrame", Color::Hex(0x3a4048));
  auto plinth = Material::Colored("SightScreenBase", Color::Hex(0x5a6068));
  const Vec3 along = Vec3{alongPitch.x, 0, alongPitch.z}.Normalized();
  constexpr float kWidth = 16, kHeight = 7, kBottom = 0.9f, kBar = 0.35f;
  for (float side : {-1.0f, 1.0f}) {
    Node* screen = e.CreateNode("SightScreen", root);
    screen->localPosition = centre + along * (side * distance);
    screen->localRotation = Quat::LookRotation(along * -side);
    const float middle = kBottom + kHeight / 2;
    Mesh(e, "Screen", screen, {0, middle, 0}, {kWidth - kBar, kHeight - kBar, 0.3f}, Primitive::Box, white);
    for (float y : {kBottom, kBottom + kHeight})
      Mesh(e, "Rail", screen, {0, y, 0}, {kWidth + kBar, kBar, 0.5f}, Primitive::Box, frame);
    for (float x : {-kWidth / 2, 0.0f, kWidth / 2})
      Mesh(e, "Post", screen, {x, middle, x == 0 ? -0.3f : 0}, {kBar, kHeight, 0.5f}, Primitive::Box, frame);
    Mesh(e, "Base", screen, {0, kBottom / 2, -0.2f}, {kWidth + 1, kBottom, 1.6f}, Primitive::Box, plinth);
  }
  return root;
}

void AddMarkPulse(Node* mark) {
  mark->AddComponent<engine::NodeRig>()->clips = GroundClips();
}

}  // namespace content::prefabs
