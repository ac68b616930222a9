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
  // The pitching point: a disc on the pitch a little wider than the ball's mark would be.
  replay->pitchMark = Mesh(e, "ReplayPitchMark", n, {0, 0.01f, 0}, {0.32f, 0.004f, 0.32f},
                           Primitive::Cylinder, Marker("ReplayPitch", Color::Hex(0xffffff)));
  // Where the ball's centre crossed the stumps' plane, seen from behind the bowler.
  replay->stumpsMark = Mesh(e, "ReplayStumpsMark", n, {0, 0, f::kBatsmanStumpZ},
                            {2.4f * Projectile::kRadius, 2.4f * Projectile::kRadius, 0.02f},
                            Primitive::Sphere, Marker("ReplayStumps", Color::Hex(0x30c0ff)));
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
  // Side-on from square on the leg side, the whole pitch in the picture, the bowler on the left;
  // behind the bowler, low and narrow as television's, down the line to the stumps.
  const float middle = (f::kBowlerStumpZ + f::kBatsmanStumpZ) / 2;
  replay->sideOnEye = {30, 1.6f, middle + 1};
  replay->sideOnLook = {0, 0.6f, middle + 1};
  replay->bowlerEye = {0, 2.4f, f::kBowlerStumpZ - 20};
  replay->bowlerLook = {0, 0.5f, f::kBatsmanStumpZ};
  replay->stumps = {f::kStumpsSize.x / 2, f::kStumpsSize.y, Projectile::kRadius};
  return replay;
}

}  // namespace content::game_scene
