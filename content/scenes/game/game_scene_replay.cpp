// The instant replay's stage: the recorder on the ball, the ghost ball that flies the recorded
// path, the tube it draws, the marks of the pitching point and of the stumps' plane, and the
// replay's own camera with its two places, side-on and behind the bowler.

#include "content/prefabs/building_blocks.h"
#include "content/scenes/game/field_geometry.h"
#include "content/scenes/game/game_scene_parts.h"
#include "engine/core/node.h"
#include "engine/render/path_renderer.h"
#include "engine/render/renderers.h"
#include "match/delivery_replay.h"
#include "match/delivery_track.h"
#include "match/game_manager.h"
#include "match/projectile.h"

namespace content::game_scene {

using engine::Color;
using engine::Node;
using engine::Primitive;
using engine::Vec3;
namespace f = field;

namespace {
std::shared_ptr<engine::Material> Marker(const std::string& name, Color c) {
  auto m = Paint(name, c);
  m->unlit = true;  // bright whatever the light: the replay's marks are drawn over the match
  return m;
}
}  // namespace

DeliveryReplay* BuildReplayStage(engine::Engine& e, GameManager& gm) {
  Node* n = e.CreateNode("DeliveryReplay");
  auto* replay = n->AddComponent<DeliveryReplay>();
  if (gm.ball) replay->tracker = gm.ball->node()->AddComponent<DeliveryTracker>();
  gm.deliveryReplay = replay;

  replay->ghostBall = Mesh(e, "ReplayBall", n, f::kBallRest, Vec3::One() * (2.5f * Projectile::kRadius),
                           Primitive::Sphere, Marker("ReplayBall", Color::Hex(0xff3a2a)));
  // The pitching point: a disc on the pitch, over the aiming mark (which lies where it was aimed).
  replay->pitchHeight = f::kMarkHeight + 0.03f;
  replay->pitchMark = Mesh(e, "ReplayPitchMark", n, {0, replay->pitchHeight, 0}, {0.7f, 0.01f, 0.7f},
                           Primitive::Cylinder, Marker("ReplayPitch", Color::Hex(0xffffff)));
  // Where the ball's centre crossed the stumps' plane: a ball of its own colour, seen from both
  // cameras.
  replay->stumpsMark = Mesh(e, "ReplayStumpsMark", n, {0, 0, f::kBatsmanStumpZ},
                            Vec3::One() * (2.5f * Projectile::kRadius), Primitive::Sphere,
                            Marker("ReplayStumps", Color::Hex(0xff40ff)));
  for (Node* m : {replay->ghostBall, replay->pitchMark, replay->stumpsMark}) m->SetActive(false);
  auto* path = e.CreateNode("ReplayPath", n)->AddComponent<engine::PathRenderer>();
  path->radius = 0.6f * Projectile::kRadius;
  path->color = {1.0f, 0.82f, 0.15f, 0.95f};
  path->enabled = false;
  replay->path = path;

  Node* cam = e.CreateNode("ReplayCamera", n);
  replay->camera = cam->AddComponent<engine::Camera>();
  replay->camera->enabled = false;
  for (engine::Camera* c : e.FindComponents<engine::Camera>(true))
    if (c != replay->camera && !replay->matchCamera) replay->matchCamera = c;
  // Side-on from square on the leg side, high enough to see the pitch's face, the whole pitch in
  // the picture with the bowler on the left;
  // behind the bowler, from the match's own camera over the figures there, closer in on the
  // batsman's half of the pitch, down the line to the stumps.
  const float middle = (f::kBowlerStumpZ + f::kBatsmanStumpZ) / 2;
  replay->sideOnEye = {27, 6, middle + 1};
  replay->sideOnLook = {0, 0.2f, middle + 1};
  replay->sideOnFov = 28;
  replay->bowlerEye = f::kBowlerCamFollow;
  replay->bowlerLook = {0, 0.6f, f::kBatsmanStumpZ - 2};
  replay->bowlerFov = 9;
  replay->stumps = {f::kStumpsSize.x / 2, f::kStumpsSize.y, Projectile::kRadius};
  return replay;
}

}  // namespace content::game_scene
