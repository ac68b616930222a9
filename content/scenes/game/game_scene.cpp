#include "content/scenes/game/game_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/celebration_art.h"
#include "content/art/crowd_art.h"
#include "content/clips/figure_poses.h"
#include "content/clips/match_clips.h"
#include "content/prefabs/building_blocks.h"
#include "content/prefabs/ground_dressing.h"
#include "content/prefabs/player_figure.h"
#include "content/prefabs/stadium_dressing.h"
#include "content/game_links.h"
#include "content/roster/game_save_builder.h"
#include "content/roster/kits.h"
#include "content/scenes/game/field_geometry.h"
#include "content/scenes/game/game_scene_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/math/same_math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "match/batsman_controller.h"
#include "match/batsmen_view.h"
#include "match/batting_triggers.h"
#include "match/bowler_controller.h"
#include "match/bowler_trigger.h"
#include "match/catch_caller.h"
#include "match/cricket_camera.h"
#include "match/fielder_controller.h"
#include "match/fielder_trigger.h"
#include "match/fielders_view.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/keeper_trigger.h"
#include "match/keeper_trigger_side_way.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "presentation/crowd_cheer.h"
#include "presentation/skin_controller.h"

namespace content {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Quat;
using engine::Vec3;
namespace f = field;
using game_scene::MakeFigure;
using game_scene::Paint;

namespace {

// A solid box seen and felt: the node's scale is the box's size.
Node* SolidBox(engine::Engine& e, const std::string& name, Node* parent, Vec3 centre, Vec3 size,
               std::shared_ptr<engine::Material> m) {
  Node* n = Mesh(e, name, parent, centre, size, Primitive::Box, std::move(m));
  n->AddComponent<engine::BoxCollider>();
  return n;
}

engine::SphereCollider* SphereVolume(Node* n, float radius) {
  auto* c = n->AddComponent<engine::SphereCollider>();
  c->isTrigger = true;
  c->radius = radius;
  return c;
}

engine::BoxCollider* BoxVolume(Node* n, Vec3 size) {
  auto* c = n->AddComponent<engine::BoxCollider>();
  c->isTrigger = true;
  c->size = size;
  return c;
}

Node* Point(engine::Engine& e, const std::string& name, Node* parent, Vec3 local) {
  Node* n = e.CreateNode(name, parent);
  n->localPosition = local;
  return n;
}

// A flat ring on the ground, `width` wide, drawn unlit so it reads from the far end in any light.
Node* GroundRing(engine::Engine& e, const std::string& name, Node* parent, Vec3 local,
                 float diameter, float width, Color c) {
  constexpr int kSegments = 32;
  engine::MeshBuilder b(name);
  const float r = diameter / 2, step = 2 * engine::kPi / kSegments;
  const float length = 2 * r * engine::SameTan(step / 2) + width / 2;
  for (int i = 0; i < kSegments; ++i) {
    const float a = step * static_cast<float>(i);
    b.Box({r * engine::SameSin(a), 0, r * engine::SameCos(a)}, {length, 0.01f, width},
          Quat::Euler(0, a * engine::kRad2Deg, 0));
  }
  auto paint = Paint(name, c);
  paint->unlit = true;
  Node* n = e.CreateNode(name, parent);
  n->localPosition = local;
  n->AddComponent<engine::MeshRenderer>(b.Build(), paint);
  return n;
}

// The ball a figure carries at `hand` (bowler, fielder, keeper), held by his right hand's bone.
engine::MeshRenderer* BallInHand(engine::Engine& e, Node* figure, Node* hand) {
  Node* ball = Mesh(e, "HandBall", hand, {0, 0, 0}, Vec3::One() * 0.12f, Primitive::Sphere,
                    Paint("Ball", Color::Hex(0xb01818)));
  prefabs::HoldInRightHand(figure, ball);
  return ball->GetComponent<engine::MeshRenderer>();
}

Quat Facing(Vec3 dir) {
  return Quat::LookRotation(dir);
}

// A ring of boxes around the centre: the rope ("Boundary") or the fence ("Boundaries").
void Ring(engine::Engine& e, const std::string& name, Node* parent, float radius, float thickness,
          float height, std::shared_ptr<engine::Material> m) {
  const float step = 2 * engine::kPi / f::kRingSegments;
  const float length = 2 * radius * engine::SameTan(step / 2) + 0.05f;
  for (int i = 0; i < f::kRingSegments; ++i) {
    const float a = step * static_cast<float>(i);
    const Vec3 c{f::kCentre.x + radius * engine::SameSin(a), height / 2,
                 f::kCentre.z + radius * engine::SameCos(a)};
    Node* seg = SolidBox(e, name, parent, c, {length, height, thickness}, m);
    seg->localRotation = Quat::Euler(0, a * engine::kRad2Deg, 0);
  }
}

void BuildGround(engine::Engine& e, GameManager& gm) {
  Node* ground = e.CreateNode("Ground");
  // The outfield: every first bounce of a shot lands on it.
  Node* outfield = SolidBox(e, "BouncePoint", ground, {f::kCentre.x, f::kOutfieldTop - 0.25f, f::kCentre.z},
                            {2 * f::kGroundHalfSize, 0.5f, 2 * f::kGroundHalfSize},
                            Paint("Outfield", Color::Hex(0x3f8f3a)));
  outfield->GetComponent<engine::BoxCollider>()->material = engine::PhysicsMaterial{f::kOutfieldBounciness, f::kOutfieldFriction};
  // The pitch, a hair above the outfield: deliveries pitch here and take their pace from the bar.
  Node* pitch = SolidBox(e, "Platform", ground, {0, -0.25f, (f::kPitchFrom + f::kPitchTo) / 2},
                         {2 * f::kPitchSurfaceHalfWidth, 0.5f, f::kPitchTo - f::kPitchFrom},
                         Paint("Pitch", Color::Hex(0xc8b27a)));
  pitch->GetComponent<engine::BoxCollider>()->material =
      engine::PhysicsMaterial{f::kPitchBounciness, f::kPitchFriction};
  // What the cameras see of both is the turf laid over them: stripes, the square, a worn pitch.
  outfield->GetComponent<engine::MeshRenderer>()->enabled = false;
  pitch->GetComponent<engine::MeshRenderer>()->enabled = false;
  prefabs::MakeTurf(e, f::kCentre, f::kGroundHalfSize, f::kPitchHalfWidth, f::kPitchFrom, f::kPitchTo,
                    f::kBatsmanStumpZ, f::kBowlerStumpZ)
      ->SetParent(ground, false);
  Ring(e, "Boundary", ground, f::kRopeRadius, f::kRopeThickness, f::kRopeHeight,
       Paint("Rope", Color::White()));
  Ring(e, "Boundaries", ground, f::kFenceRadius, f::kFenceThickness, f::kFenceHeight,
       Paint("Fence", Color::Hex(0x1f3f8f)));

  gm.centerPoint = Point(e, "CenterPoint", nullptr, f::kCentre);
  gm.boundarySize = f::kBoundarySize;

  // The batsman's stumps: the ball's contact with them is "bowled".
  Node* wicket = SolidBox(e, "Wicket", nullptr, {0, f::kStumpsSize.y / 2, f::kBatsmanStumpZ},
                          f::kStumpsSize, Paint("Stumps", Color::Hex(0xf2e6c8)));
  gm.wicketAnim = wicket->AddComponent<engine::Animator>(clips::Stumps());
  gm.batsmanSideStump = wicket;
  gm.bowlerSideStump = Mesh(e, "BowlerStumps", nullptr, {0, f::kStumpsSize.y / 2, f::kBowlerStumpZ},
                            f::kStumpsSize, Primitive::Box, Paint("Stumps", Color::Hex(0xf2e6c8)));
  // What is seen of them: three stumps and two bails at each end, the bails flying off a
  // bowled ball; the boxes are felt, not seen. Then the creases and the sight screens.
  wicket->GetComponent<engine::MeshRenderer>()->enabled = false;
  gm.bowlerSideStump->GetComponent<engine::MeshRenderer>()->enabled = false;
  const Vec3 batsmanEnd{0, 0, f::kBatsmanStumpZ}, bowlerEnd{0, 0, f::kBowlerStumpZ};
  prefabs::MakeWicket(e, "BatsmanWicket", batsmanEnd, bowlerEnd, gm.wicketAnim);
  prefabs::MakeWicket(e, "BowlerWicket", bowlerEnd, batsmanEnd, nullptr);
  prefabs::MakeCreases(e, batsmanEnd, bowlerEnd);
  prefabs::MakeSightScreens(e, f::kCentre, bowlerEnd - batsmanEnd, f::kFenceRadius + 5);

  // Far behind the keeper: a ball that runs past everybody comes back into play.
  Node* backstop = Point(e, "Backstop", nullptr, f::kBackstop);
  backstop->tag = "BattingTrigger";
  BoxVolume(backstop, {10, 0.6f, 1.0f});
}

void BuildBall(engine::Engine& e, GameManager& gm, Node* aim) {
  Node* ballNode = Mesh(e, "Ball", nullptr, f::kBallRest, Vec3::One() * (2 * Projectile::kRadius),
                        Primitive::Sphere, Paint("Ball", Color::Hex(0xb01818)));
  // The mesh node's scale sizes the collider too, so the collider's own radius is 0.5.
  ballNode->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  auto* body = ballNode->AddComponent<engine::Rigidbody>();
  body->bounciness = f::kBallBounciness;
  body->friction = f::kBallFriction;
  body->isKinematic = true;
  auto* trail = ballNode->AddComponent<engine::TrailRenderer>();
  trail->color = {1, 1, 1, 0.5f};
  auto* ball = ballNode->AddComponent<Projectile>();
  ball->TargetObjectTF = aim;
  ball->LaunchAngle = f::kLaunchAngle;

  // Open from the shot to the first bounce; the scale of the ball shrinks the child's radius.
  Node* catchVolume = e.CreateNode("CatchVolume", ballNode);
  SphereVolume(catchVolume, f::kBallCatchVolume / (2 * Projectile::kRadius));
  catchVolume->AddComponent<CatchCaller>();
  catchVolume->SetActive(false);
  ball->catchTrigger = catchVolume;

  ball->battingTarget = Mesh(e, "BattingTarget", nullptr, f::kLandingPark, {0.4f, 0.02f, 0.4f},
                             Primitive::Cylinder, Paint("Landing", Color::Hex(0xffd84a)));
  Node* camPoints = Point(e, "BallCamPoints", nullptr, f::kBallRest);
  ball->camPointContainer = camPoints;
  ball->camLookPoint = Point(e, "BallLook", camPoints, {0, 0, 0});
  ball->camFollowBatsManPoint = Point(e, "FollowShot", camPoints, f::kShotCamFollow);
  ball->camFollowOther = Point(e, "FollowOther", camPoints, f::kShotCamOther);
  gm.ball = ball;
}

Node* BuildAimingMark(engine::Engine& e, GameManager& gm) {
  Node* aim = e.CreateNode("BallingTarget");
  aim->localPosition = f::kAimStart;
  Mesh(e, "Mark", aim, {0, f::kMarkHeight, 0}, {f::kMarkDiameter, 0.01f, f::kMarkDiameter},
       Primitive::Cylinder, Paint("AimMark", Color::Hex(0xff4040)));
  auto* movable = aim->AddComponent<TargetMovable>();
  movable->isBalling = true;
  movable->boundaryX = f::kAimBoundX;
  movable->boundaryZ = f::kAimBoundZ;
  // Where the computer's mark is going, drawn the moment it chooses: the batsman can take his
  // line while the mark still glides there.
  movable->destination = GroundRing(e, "AimDestination", nullptr, f::kAimStart + Vec3{0, 0.03f, 0},
                                    f::kAimDestinationDiameter, f::kRingWidth, Color::Hex(0xff4040));
  movable->destination->SetActive(false);
  gm.ballingTarget = movable;
  gm.targetMoveMark = aim->AddComponent<engine::Animator>(clips::MarkGlow());
  prefabs::AddMarkPulse(aim);
  return aim;
}

void BuildBatsman(engine::Engine& e, GameManager& gm) {
  Node* markNode = e.CreateNode("BatsmanMark");
  markNode->localPosition = f::kBatsmanMarkStart;
  // How far in front of him the zones begin: by who bats and the difficulty.
  const int difficulty = std::clamp(GameData::GetCurrentDifficulty(), 1, 3) - 1;
  const float near = GameData::IsBowling() ? f::kZoneNearComputerBats[difficulty]
                                           : f::kZoneNearPlayerBats[difficulty];
  // His ring is where the bat meets the ball, not where he stands: on the hit zones' line, at
  // their middle depth, as wide as they reach. Put it on the ball's line and the bat is there.
  // Drawn bright: the camera sees it from far away, at a grazing angle.
  const Color stance = Color::Hex(0x40a0ff);
  const Vec3 zone = f::ZoneCentre(near);
  const Vec3 ringAt{-zone.x, 0.02f, -zone.z};  // his frame turned to the world's: he faces -z
  GroundRing(e, "StanceRing", markNode, ringAt, f::kStanceMarkDiameter, f::kRingWidth, stance);
  // Its dot pulses while he may be moved.
  auto dotColour = Paint("StanceDot", stance);
  dotColour->unlit = true;
  Mesh(e, "StanceMark", markNode, ringAt + Vec3{0, 0.005f, 0},
       {f::kStanceDotDiameter, 0.01f, f::kStanceDotDiameter}, Primitive::Cylinder, dotColour);
  auto* movable = markNode->AddComponent<TargetMovable>();
  movable->isBalling = false;
  movable->boundaryX = f::kBatsmanBoundX;
  movable->boundaryZ = f::kBatsmanBoundZ;
  gm.batsManMovable = movable;
  gm.targetLeftRighMark = markNode->AddComponent<engine::Animator>(clips::MarkGlow());
  prefabs::AddMarkPulse(markNode);

  SkinController* skin = nullptr;
  Node* batsman = MakeFigure(e, "Batsman", {0, 0, 0}, {0, 0, -1}, &skin);
  batsman->SetParent(markNode, false);
  batsman->localPosition = {0, 0, 0};
  gm.batsMan = batsman->AddComponent<engine::Animator>(clips::Batsman());
  auto* controller = batsman->AddComponent<BatsmanController>();
  // The computer's zones reach higher than the player's: a full ball he times is met.
  const float high = GameData::IsBowling() ? f::kZoneHighComputerBats : f::kZoneHigh;
  for (int i = 0; i < 6; ++i) {
    Node* zone =
        Point(e, std::string("HitZone") + clips::kShots[i], batsman, f::ZoneCentre(near, high));
    BoxVolume(zone, f::ZoneSize(near, high));
    zone->AddComponent<BattingTriggers>()->batsman = controller;
    zone->SetActive(false);
    controller->triggers.push_back(zone);
  }
  gm.batsmanSkinCont.push_back(skin);

  // The other batsman waits at the bowler's end.
  SkinController* runnerSkin = nullptr;
  Node* runner = MakeFigure(e, "NonStriker", f::kNonStrikerPlace, {0, 0, 1}, &runnerSkin);
  gm.batsmanSkinCont.push_back(runnerSkin);
  // Seen backing up, running a two, and each the way round his hand is.
  auto* view = batsman->AddComponent<BatsmenView>();
  view->striker = batsman->GetComponent<engine::FigureRig>();
  view->nonStriker = runner->GetComponent<engine::FigureRig>();
  view->ballLine = f::ZoneCentre(0).x;
  view->pitchLength = f::kPoppingCreaseZ - (f::kBowlerStumpZ + (f::kBatsmanStumpZ - f::kPoppingCreaseZ));
}

void BuildBowler(engine::Engine& e, GameManager& gm) {
  SkinController* skin = nullptr;
  Node* bowlerNode = MakeFigure(e, "Bowler", f::kBowlingEnd, {0, 0, 1}, &skin);
  gm.fielderSkinCont.push_back(skin);
  gm.bowlerAnim = bowlerNode->AddComponent<engine::Animator>(clips::Bowler());
  auto* bowler = bowlerNode->AddComponent<BowlerController>();
  bowler->throwPoint = Point(e, "Hand", bowlerNode, f::kBowlerHand);
  bowler->ballRen = BallInHand(e, bowlerNode, bowler->throwPoint);
  bowler->catchPoint = Point(e, "CatchTarget", bowlerNode, f::kBowlerCatch);
  Node* arrival = Point(e, "CatchArea", bowlerNode, f::kBowlerCatch);
  SphereVolume(arrival, f::kBowlerArrivalRadius);
  arrival->AddComponent<BowlerTrigger>()->bowler = bowler;
  Node* hands = Point(e, "CatchPoint", bowlerNode, f::kBowlerCatch);
  SphereVolume(hands, f::kBowlerHandsRadius);
  hands->AddComponent<BowlerTrigger>()->bowler = bowler;

  bowler->BowlingStartPoint = Point(e, "BowlingStartPoint", nullptr, f::kBowlingStart);
  bowler->bowlingEndPoint = Point(e, "BowlingEndPoint", nullptr, f::kBowlingEnd);
  bowler->bowlerEyePoint = Point(e, "BowlerEyePoint", nullptr, f::kBowlerEye);
  // The holder trails the bowler and turns with him; behind him is -z in his own frame. The view
  // of the aiming stands still behind his end (see field_geometry.h); the view of a return
  // turns with him toward the thrower.
  Node* holder = Point(e, "BowlerCamHolder", nullptr, f::kBowlingEnd);
  holder->localRotation = bowlerNode->localRotation;
  bowler->camHolder = holder;
  Node* view = e.CreateNode("BowlerCamPoints");
  bowler->camFollowPoint = Point(e, "BowlerFollow", view, f::kBowlerCamFollow);
  bowler->camLookPoint = Point(e, "BowlerLook", view, f::kBowlerCamLook);
  bowler->camFollowC = Point(e, "BowlerFollowReturn", holder, f::kBowlerCamReturn);
}

void BuildFielders(engine::Engine& e, GameManager& gm) {
  // The field of this innings: how deep it stands depends on who bats and on the difficulty.
  const int difficulty = std::clamp(GameData::GetCurrentDifficulty(), 1, 3) - 1;
  const float depth = GameData::IsBowling() ? f::kFieldDepthComputerBats[difficulty]
                                            : f::kFieldDepthPlayerBats[difficulty];
  for (int i = 0; i < 9; ++i) {
    const f::FielderSpot& spot = f::kFieldClose[i];
    const engine::Vec2 place = f::FieldPlace(i, depth);
    SkinController* skin = nullptr;
    Node* n = MakeFigure(e, std::string("Fielder") + spot.name, {place.x, 0, place.y},
                         Vec3{0, 0, 0} - Vec3{place.x, 0, place.y}, &skin);
    gm.fielderSkinCont.push_back(skin);
    n->AddComponent<engine::Animator>(clips::Fielder());
    auto* fielder = n->AddComponent<FielderController>();
    fielder->speed = f::kFielderSpeed;
    fielder->initialDamp = f::kFielderInitialDamp;
    Node* notice = Point(e, "Notice", n, {0, f::kNoticeDepth, 0});
    SphereVolume(notice, f::kNoticeRadius);
    notice->AddComponent<FielderTrigger>()->filder = fielder;
    Node* catchZone = Point(e, "CatchZone", n, {0, 1, 0});
    SphereVolume(catchZone, f::kFielderCatchRadius);
    auto* catchTrigger = catchZone->AddComponent<FielderTrigger>();
    catchTrigger->filder = fielder;
    catchTrigger->typeOfTrigger = "Catch";
    fielder->catchTrigger = catchZone;
    fielder->throwPoint = Point(e, "Hand", n, {0.3f, 1.7f, 0.3f});
    fielder->ballRen = BallInHand(e, n, fielder->throwPoint);
    fielder->ballRen->enabled = false;
    gm.filders.push_back(fielder);
  }
}

void BuildKeeper(engine::Engine& e, GameManager& gm) {
  SkinController* skin = nullptr;
  Node* n = MakeFigure(e, "Keeper", f::kKeeperPlace, {0, 0, -1}, &skin);
  gm.fielderSkinCont.push_back(skin);
  gm.keeperAnim = n->AddComponent<engine::Animator>(clips::Keeper());
  auto* keeper = n->AddComponent<KeeperController>();
  keeper->speed = f::kKeeperSpeed;
  keeper->initialDamp = 0.3f;
  keeper->catchId = 1;
  // Glove volumes in front of him: low left, low right, high left, high right, and a middle one
  // that keeps the movement of the last volume the ball went through.
  struct Glove {
    const char* name;
    Vec3 centre, size;
    int catchId;
  };
  const Glove gloves[] = {
      {"GloveLowLeft", {-1.6f, 0.5f, 0.8f}, {3.2f, 1.0f, 1.0f}, 1},
      {"GloveLowRight", {1.6f, 0.5f, 0.8f}, {3.2f, 1.0f, 1.0f}, 2},
      {"GloveHighLeft", {-1.6f, 1.5f, 0.8f}, {3.2f, 1.0f, 1.0f}, 3},
      {"GloveHighRight", {1.6f, 1.5f, 0.8f}, {3.2f, 1.0f, 1.0f}, 4},
      {"GloveMiddle", {0, 1.0f, 1.4f}, {0.8f, 2.0f, 0.3f}, -1},
  };
  for (const Glove& g : gloves) {
    Node* v = Point(e, g.name, n, g.centre);
    BoxVolume(v, g.size);
    auto* t = v->AddComponent<KeeperTrigger>();
    t->keeper = keeper;
    t->catchId = g.catchId;
  }
  // Around his place, fixed to the ground rather than to him (turning to chase must not swing
  // them round) but set out in his frame: behind and wide send him after the ball; in front of
  // the batsman calls it off.
  Node* around = Point(e, "KeeperVolumes", nullptr, f::kKeeperPlace);
  around->localRotation = n->localRotation;
  struct Side {
    const char* name;
    Vec3 centre, size;
    const char* msg;
  };
  const Side sides[] = {
      {"SideBehind", {0, 1, -5}, {16, 2, 6}, ""},
      {"SideLeft", {-6.6f, 1, 0}, {6, 2, 6}, ""},
      {"SideRight", {6.6f, 1, 0}, {6, 2, 6}, ""},
      {"InFront", {0, 1.5f, 10}, {20, 3, 6}, "GoToDestination"},
  };
  for (const Side& s : sides) {
    Node* v = Point(e, s.name, around, s.centre);
    BoxVolume(v, s.size);
    auto* t = v->AddComponent<KeeperTriggerSideWay>();
    t->keeper = keeper;
    t->msg = s.msg;
  }
  keeper->throwPoint = Point(e, "Hand", n, {0.3f, 1.5f, 0.4f});
  keeper->ballRen = BallInHand(e, n, keeper->throwPoint);
  keeper->ballRen->enabled = false;
  // Seen reaching for the ball they pick up, and diving for a catch out of reach.
  auto* hands = n->AddComponent<FieldersView>();
  hands->takeTime = clips::kPickUpTake;
  hands->catchTake = clips::kCatchingTake;
  hands->diveClip = clips::kDivingCatch;
  hands->diveStretch = clips::kDive.stretch;
  hands->diveLanded = clips::kDive.landed;
  hands->diveLieEnd = clips::kDive.lieEnd;
  hands->diveUpright = clips::kDive.upright;
  hands->figures.push_back(n->GetComponent<engine::FigureRig>());
  for (FielderController* fielder : gm.filders)
    hands->figures.push_back(fielder->node()->GetComponent<engine::FigureRig>());
}

void BuildUmpireAndCamera(engine::Engine& e) {
  Node* n = MakeFigure(e, "Umpire", f::kUmpirePlace, {0, 0, 1}, nullptr);
  n->AddComponent<engine::Animator>(clips::Umpire());
  auto* umpire = n->AddComponent<UmpireController>();
  umpire->followPoint = Point(e, "UmpireFollow", n, f::kUmpireCamFollow);
  umpire->lookAtPoint = Point(e, "UmpireLook", n, f::kUmpireCamLook);

  Node* cam = e.CreateNode("MatchCamera");
  cam->localPosition = f::kCameraStart;
  cam->localRotation = Facing(f::kBowlerCamLook - f::kCameraStart);
  cam->AddComponent<engine::Camera>()->fieldOfView = f::kMatchCameraFov;
  cam->AddComponent<CricketCamera>()->startPoint = cam;
}

// Stands of the three stadiums and their skies; SetTheme shows the current one. The boards
// stand just inside the fence. The crowd, in the two sides' colours, moves by the game's clock
// (CrowdCheer): a cycling one would draw its start delays from the seeded generator and change
// every seeded match.
void BuildThemes(engine::Engine& e, GameManager& gm) {
  const std::vector<Color> supporters = {ShirtColourOf(GameData::GetYourCurrentTeam()),
                                         ShirtColourOf(GameData::GetOppCurrentTeam())};
  prefabs::StadiumDressing d = prefabs::MakeStadiumDressings(
      e, nullptr, f::kCentre, f::kStandRadius - 10, f::kFenceRadius - 0.6f, false, supporters);
  auto* crowd = e.CreateNode("Crowd")->AddComponent<CrowdCheer>();
  crowd->sheets = d.crowdSheets;
  crowd->columns = art::kCrowdSheetColumns;
  crowd->rows = art::kCrowdSheetRows;
  gm.theme1Stuff = d.theme1Stuff;
  gm.theme2Stuff = d.theme2Stuff;
  gm.theme3Stuff = d.theme3Stuff;
  gm.skyDay = d.skyDay;
  gm.skyNight = d.skyNight;
}

// Six, four, out, no ball: a halo of coloured stars behind the umpire, where his camera looks
// while he signals.
void BuildEffects(engine::Engine& e, GameManager& gm) {
  const char* names[4] = {"SixEffect", "FourEffect", "OutEffect", "NoBallEffect"};
  const Color colours[4] = {Color::Hex(0xffd700), Color::Hex(0x40c0ff), Color::Hex(0xff3030),
                            Color::Hex(0xffffff)};
  const auto star = art::MakeBurstStar();
  const Vec3 camera = f::kUmpirePlace + f::kUmpireCamFollow;
  for (int i = 0; i < 4; ++i) {
    Node* fx = e.CreateNode(names[i]);
    fx->localPosition = f::kEffectPlace;
    auto m = Paint(names[i], colours[i]);
    m->texture = star;
    m->unlit = true;
    for (int k = 0; k < f::kEffectPieces; ++k) {
      const float a = 2 * engine::kPi / f::kEffectPieces * static_cast<float>(k);
      const float r = f::kEffectRadius * (k % 2 ? 1.0f : 0.7f);
      const Vec3 at{r * engine::SameSin(a), r * engine::SameCos(a), 0.3f * static_cast<float>(k % 3)};
      Node* piece = Mesh(e, "Piece", fx, at, Vec3::One() * f::kEffectPieceSize, Primitive::Quad, m);
      // A quad shows its face along its -z: turned to look away from the camera, it faces it.
      piece->localRotation = Facing(f::kEffectPlace + at - camera);
    }
    fx->SetActive(false);
    gm.particleEffects.push_back(fx);
  }
  // The crowd rises while the umpire signals a six, a four or a wicket.
  for (CrowdCheer* crowd : e.FindComponents<CrowdCheer>())
    crowd->cues.assign(gm.particleEffects.begin(), gm.particleEffects.begin() + 3);
}

}  // namespace

void BuildGameScene(engine::Engine& e) {
  game_scene::WiredCalls().clear();
  if (!GameSave::instance) MakeGameSave(e);
  Node* managerNode = e.CreateNode("GameManager");
  auto* gm = managerNode->AddComponent<GameManager>();
  gm->frontForceSpeed = f::kFrontForceSpeed;
  gm->moreGamesUrl = links::kMoreGamesPage;
  BuildGround(e, *gm);
  Node* aim = BuildAimingMark(e, *gm);
  BuildBall(e, *gm, aim);
  BuildBatsman(e, *gm);
  BuildBowler(e, *gm);
  BuildFielders(e, *gm);
  BuildKeeper(e, *gm);
  BuildUmpireAndCamera(e);
  BuildThemes(e, *gm);
  BuildEffects(e, *gm);
  game_scene::BuildMatchUi(e, *gm);
}

}  // namespace content
