/*
 * Assembles a player figure: a tree of joints in a rest pose, meshes hung on those joints, and a
 * rig that poses them. Kit parts sit directly under the body and are listed as rig attachments,
 * while skin and second pieces are children of the joints themselves. MakeFigure builds joints
 * first, then parts, then binds the rig, poses it and lets the skin controller collect its parts.
 * The kind decides which meshes, colours and visible parts a figure gets.
 */
#include "content/prefabs/player_figure.h"

#include <functional>
#include <vector>
#include <memory>

#include "content/clips/figure_poses.h"
#include "content/prefabs/figure_meshes.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/render/renderers.h"
#include "presentation/skin_controller.h"

namespace content::prefabs {

using engine::Color;
using engine::FigureRig;
using engine::Material;
using engine::MeshRenderer;
using engine::Node;
using engine::Vec3;
namespace fm = figure_meshes;

namespace {

// Skin tones, chosen per figure from its name so a side does not look cloned.
constexpr std::uint32_t kSkins[] = {0xc68a5e, 0x8d5a3b, 0xe0ac84, 0x6b4028, 0xb57a50, 0xd9a07a};

// Umpires wear what no side does: a purple coat and hat over charcoal trousers.
constexpr std::uint32_t kUmpireCoat = 0x6c3a8c, kUmpireHat = 0x8a5aa8, kUmpireTrousers = 0x3a3440;
// Parts in team colours until the figure is dressed.
constexpr std::uint32_t kUndressedShirt = 0x2050c0, kUndressedPant = 0x203060;
constexpr std::uint32_t kGrille = 0x8c9096;

std::shared_ptr<Material> Paint(const std::string& name, std::uint32_t rgb) {
  return Material::Colored(name, Color::Hex(rgb));
}

Node* Joint(engine::Engine& e, const char* name, Node* parent, Vec3 at) {
  Node* n = e.CreateNode(name, parent);
  n->localPosition = at;
  return n;
}

// Sets no offset: the meshes are modelled in the space of their joint, so the new node can stay at
// the joint's origin.
MeshRenderer* Part(engine::Engine& e, const std::string& name, Node* joint,
                   const fm::MeshPtr& mesh, std::shared_ptr<Material> m) {
  Node* n = e.CreateNode(name, joint);
  return n->AddComponent<MeshRenderer>(mesh, std::move(m));
}

// One of the eight kit parts: hung directly under the body, where the dress controller's
// child paths find it ("D_Player/D_Shirt"), and carried along by the rig with `joint`.
MeshRenderer* KitPart(engine::Engine& e, const std::string& name, Node* body,
                      std::vector<FigureRig::Attachment>& attached, FigureRig::Joint joint,
                      const fm::MeshPtr& mesh, std::shared_ptr<Material> m) {
  // The node's parent is the body, not the joint, so without this attachment entry the part would
  // not be tied to any joint.
  MeshRenderer* r = Part(e, name, body, mesh, std::move(m));
  attached.push_back({r->node(), joint});
  return r;
}

// A second piece of a kit part (the right glove's twin, a sleeve): drawn in that part's kit.
MeshRenderer* Follow(engine::Engine& e, const std::string& name, Node* joint,
                     const fm::MeshPtr& mesh, MeshRenderer* part) {
  MeshRenderer* r = Part(e, name, joint, mesh, part->material);
  // Only the material is followed. Visibility is separate, so a piece whose kit part is hidden
  // must be hidden as well, as PadR is below.
  r->materialOf = part;
  return r;
}

}  // namespace

const char* IdleClipOf(FigureKind kind) {
  switch (kind) {
    case FigureKind::Batsman: return "Stance";
    case FigureKind::Keeper: return "KeeperIdle";
    case FigureKind::Umpire: return "UmpireIdle";
    case FigureKind::Bowler: return "BowlerIdle";
    case FigureKind::Fielder: break;
  }
  // Serves the fielder, and also any value outside the enumeration.
  return "FielderIdle";
}

Figure MakeFigure(engine::Engine& e, const std::string& name, Node* parent, Vec3 place,
                  Vec3 facing, FigureKind kind) {
  Figure f;
  f.root = e.CreateNode(name, parent);
  f.root->localPosition = place;
  const Vec3 flat{facing.x, 0, facing.z};
  // Height is dropped so the figure stays upright. A facing that is zero or straight up, such as
  // {0, 5, 0}, leaves no direction to turn to, and the root keeps its default rotation.
  if (flat.SqrMagnitude() > 1e-8f) f.root->localRotation = engine::Quat::LookRotation(flat);
  f.body = e.CreateNode("D_Player", f.root);

  // The skeleton in its rest pose: standing straight, arms and legs hanging.
  Node* hips = Joint(e, "Hips", f.body, {0, fm::kHipsHeight, 0});
  // Offsets add up along the tree: hips at 0.95 m, chest at 1.03, head joint at 1.46.
  Node* chest = Joint(e, "Chest", hips, {0, fm::kChestAboveHips, 0});
  Node* head = Joint(e, "Head", chest, {0, fm::kNeckHeight, 0});
  Node* arm[2], *fore[2], *hand[2], *thigh[2], *shin[2], *foot[2];
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;  // left, right
    const char* lr = s == 0 ? "L" : "R";
    auto named = [&](const char* what) { return std::string(what) + lr; };
    // Shoulders come to 1.43 m, so the hand joint hangs at 1.43 - 0.3 - 0.28 = 0.85 m. These names
    // form the path HoldInRightHand searches; rename them together.
    arm[s] = Joint(e, named("UpperArm").c_str(), chest,
                   {side * fm::kShoulderHalfWidth, fm::kShoulderHeight, 0});
    fore[s] = Joint(e, named("ForeArm").c_str(), arm[s], {0, -fm::kUpperArm, 0});
    hand[s] = Joint(e, named("Hand").c_str(), fore[s], {0, -fm::kForeArm, 0});
    // The hip sockets lie 4 cm under the hip joint: 0.91 m, then 0.46 at the knee and 0.03 at the
    // foot joint, leaving 3 cm above the ground.
    thigh[s] = Joint(e, named("Thigh").c_str(), hips, {side * fm::kHipHalfWidth, -0.04f, 0});
    shin[s] = Joint(e, named("Shin").c_str(), thigh[s], {0, -fm::kThigh, 0});
    foot[s] = Joint(e, named("Foot").c_str(), shin[s], {0, -fm::kShin, 0});
  }
  f.rightHand = hand[1];

  const bool umpire = kind == FigureKind::Umpire;
  const bool padded = kind == FigureKind::Batsman || kind == FigureKind::Keeper;
  // The hash modulo six picks the tone, so figures of the same name share one within a run, and
  // different names may still coincide.
  const auto skinTone = Paint("Skin", kSkins[std::hash<std::string>{}(name) % std::size(kSkins)]);

  // Trousers, shirt (or coat) with its sleeves, shoes.
  std::vector<FigureRig::Attachment> kit;
  Node* body = f.body;
  MeshRenderer* pant = KitPart(e, "D_Pant", body, kit, FigureRig::Hips, fm::Pelvis(),
                               Paint("Pant", umpire ? kUmpireTrousers : kUndressedPant));
  MeshRenderer* shirt = KitPart(e, "D_Shirt", body, kit, FigureRig::Chest,
                                umpire ? fm::Coat() : fm::Torso(),
                                Paint("Shirt", umpire ? kUmpireCoat : kUndressedShirt));
  MeshRenderer* shoes =
      KitPart(e, "D_Shoes", body, kit, FigureRig::FootL, fm::Shoe(), Paint("Shoes", 0xf0f0f0));
  Follow(e, "ShoeR", foot[1], fm::Shoe(), shoes);
  for (int s = 0; s < 2; ++s) {
    Follow(e, s ? "TrouserThighR" : "TrouserThighL", thigh[s], fm::Thigh(), pant);
    Follow(e, s ? "TrouserShinR" : "TrouserShinL", shin[s], fm::Shin(), pant);
    Follow(e, s ? "SleeveR" : "SleeveL", arm[s], fm::Sleeve(), shirt);
    Part(e, s ? "ForeArmSkinR" : "ForeArmSkinL", fore[s], fm::ForeArm(), skinTone);
  }
  Part(e, "Neck", head, fm::Neck(), skinTone);
  Part(e, "Face", head, fm::Head(), skinTone);

  // Head wear: a helmet with its grille for the batsman, a cap in the field, a hat on the umpire.
  const fm::MeshPtr& headWear =
      kind == FigureKind::Batsman ? fm::Helmet() : umpire ? fm::SunHat() : fm::Cap();
  KitPart(e, "D_Helmet", body, kit, FigureRig::Head, headWear,
          Paint("Helmet", umpire ? kUmpireHat : kUndressedPant));
  if (kind == FigureKind::Batsman) Part(e, "Grille", head, fm::Grille(), Paint("Grille", kGrille));
  MeshRenderer* glasses =
      KitPart(e, "D_Glasses", body, kit, FigureRig::Head, fm::Glasses(), Paint("Glasses", 0x101010));
  // Hidden parts are still created, so all eight kit nodes exist under the body for every kind.
  glasses->enabled = kind != FigureKind::Batsman && !umpire;

  // Gloves for the batsman and the keeper; bare hands for the rest.
  const bool gloved = padded;
  const fm::MeshPtr& glove = kind == FigureKind::Keeper ? fm::KeepingGlove() : fm::BattingGlove();
  MeshRenderer* gloves1 =
      KitPart(e, "D_Gloves1", body, kit, FigureRig::HandL, glove, Paint("Gloves1", 0xffffff));
  MeshRenderer* gloves2 =
      KitPart(e, "D_Gloves", body, kit, FigureRig::HandR, glove, Paint("Gloves2", 0xffffff));
  // Gloves and bare hands are switched by opposite values, so exactly one of them shows on each
  // hand.
  gloves1->enabled = gloves2->enabled = gloved;
  for (int s = 0; s < 2; ++s)
    Part(e, s ? "HandSkinR" : "HandSkinL", hand[s], fm::Hand(), skinTone)->enabled = !gloved;

  MeshRenderer* pads =
      KitPart(e, "D_Pads", body, kit, FigureRig::ShinL, fm::Pad(), Paint("Pads", 0xfafafa));
  Follow(e, "PadR", shin[1], fm::Pad(), pads)->enabled = padded;
  pads->enabled = padded;

  // Soft shadows on the ground under the body and the feet.
  shirt->castsShadow = true;
  shoes->castsShadow = true;

  auto* rig = f.root->AddComponent<FigureRig>();
  rig->body = f.body;
  rig->poses = clips::FigurePoses();
  rig->idleClip = IdleClipOf(kind);
  // The order must match FigureRig's joint numbering, since slots are filled by index. The last
  // slot, the prop, stays null unless a bat is made.
  Node* joints[FigureRig::kJointCount] = {hips,    chest,    head,     arm[0],   fore[0],  hand[0],
                                          arm[1],  fore[1],  hand[1],  thigh[0], shin[0],  foot[0],
                                          thigh[1], shin[1], foot[1],  nullptr};
  if (kind == FigureKind::Batsman) {
    f.bat = Joint(e, "Prop", f.body, {0.1f, 0.9f, 0.35f});
    Part(e, "Bat", f.bat, fm::Bat(), Paint("Bat", 0xffffff));
    joints[FigureRig::Prop] = f.bat;
  }
  for (int j = 0; j < FigureRig::kJointCount; ++j) rig->joints[j] = joints[j];
  rig->attachments = kit;
  // Bind runs after joints and attachments are filled in and while the skeleton still stands in
  // its rest pose; Apply then moves it to the first moment of the idle clip.
  rig->Bind();
  rig->Apply(rig->Sample(rig->idleClip, 0));
  f.rig = rig;

  // Comes after all kit parts exist, because they are looked up among the children. The umpire's
  // skin stays null, so callers must check it.
  if (!umpire) {
    f.skin = f.root->AddComponent<SkinController>();
    f.skin->AssignPartsFromChildren();
  }
  return f;
}

void HoldInRightHand(Node* figureRoot, Node* thing) {
  // A null root, a missing joint or a null thing makes the call do nothing.
  Node* hand = figureRoot ? figureRoot->Find("D_Player/Hips/Chest/UpperArmR/ForeArmR/HandR") : nullptr;
  if (!hand || !thing) return;
  thing->SetParent(hand, false);
  // From the hand joint, 8.5 cm down toward the fingers and 2.5 cm to the front.
  thing->localPosition = {0, -0.085f, 0.025f};
}

// The result is non-null because a fielder always gets a skin controller.
SkinController* MakePlayerFigure(engine::Engine& e, const std::string& name, Node* parent,
                                 Vec3 place, Vec3 facing) {
  return MakeFigure(e, name, parent, place, facing, FigureKind::Fielder).skin;
}

}  // namespace content::prefabs
