/*
 * Flies the ball by giving it one launch velocity and leaving the rest to the physics world. Stop
 * freezes the body; Launch frees it, turns it level toward the target and applies the velocity
 * solved by LocalLaunchVelocity, so shots and throws call the two in that order. Contacts are
 * sorted by the struck node's name and passed to GameManager, whose isBatsManHit and onBounceFirst
 * help tell a delivery's pitch from a shot's bounce. The camera methods repoint CricketCamera,
 * partly on timers started by a hit.
 */
#include "engine/math/same_math.h"
#include "match/projectile.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "match/bowler_controller.h"
#include "match/cricket_camera.h"
#include "match/game_manager.h"
#include "match_state/game_timings.h"

namespace {
constexpr float kDegToRad = 0.017453292f;

// Depth first from the node itself, active descendants only.
const engine::Node* FindMark(const engine::Node* n) {
  if (!n) return nullptr;
  if (n->name == "Mark") return n;
  for (const engine::Node* c : n->children())
    if (c->activeSelf())
      if (const engine::Node* m = FindMark(c)) return m;
  return nullptr;
}
}  // namespace

void Projectile::Register(engine::Messages& m) {
  m.Add("LaunchDefault", &Projectile::LaunchDefault);
  m.Add("ResetBall", &Projectile::ResetBall);
  m.Add("ActivateLookAt", &Projectile::ActivateLookAt);
  m.Add("ActivateBatsManCamera", &Projectile::ActivateBatsManCamera);
  m.Add("DeActivateCamera", &Projectile::DeActivateCamera);
  m.Add("ActivateOtherCamera", &Projectile::ActivateOtherCamera);
}

void Projectile::Awake() {
  trail = node()->GetComponent<engine::TrailRenderer>();
  rigid = node()->GetComponent<engine::Rigidbody>();
  mesh = node()->GetComponent<engine::MeshRenderer>();
  bTargetReady = false;
  bTouchingGround = true;
  // The start pose must be stored before ResetToInitialState, which moves the ball back to it.
  initialPosition = node()->position();
  initialRotation = node()->rotation();
  ResetToInitialState();
}

void Projectile::Update() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  if (trail && mesh) trail->emitting = mesh->enabled;
  gm->BallUpdates();
  if (camPointContainer) {
    // Closes a share of the remaining gap each frame: 0.04 of it at 0.02 s. The clamp keeps a
    // frame longer than half a second from overshooting the ball.
    const float k = std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vec3 c = camPointContainer->position();
    camPointContainer->SetPosition(c + (node()->position() - c) * k);
  }
}

// Clearing paceToCome here keeps a shot or throw from taking the delivery's pace at its next touch
// of the pitch. The body stays kinematic until Launch releases it.
void Projectile::Stop() {
  paceToCome = false;
  if (rigid) rigid->velocity = engine::Vec3::Zero();
  bTargetReady = true;
  bTouchingGround = true;
  if (rigid) rigid->isKinematic = true;
}

float Projectile::PlatformOffset() const {
  const engine::Node* mark = FindMark(TargetObjectTF);
  return mark ? mark->localPosition.y : 0.0f;
}

// Solves H = R * tanA + G * R^2 / (2 * vz^2) for the forward speed vz; the upward speed is then
// tanA * vz. G is negative, and so must H - R * tanA be, to leave a positive value under the root.
// With R 20, H 0, 30 degrees and G -9.81, vz is about 13.04 and the upward speed about 7.53.
engine::Vec3 Projectile::LocalLaunchVelocity(float R, float H, float angleDeg, float G) {
  // Written as a negated comparison so that a NaN distance is rejected along with one near zero.
  if (!(R > 1e-4f) || !std::isfinite(H)) return engine::Vec3::Zero();
  float tanA = engine::SameTan(angleDeg * kDegToRad);
  if (H - R * tanA >= 0) {
    // No flight at the set angle reaches a target on or above its line: aim steeper, a fixed
    // margin above the straight line to the target.
    const float lineDeg = engine::SameAtan2(H, R) / kDegToRad;
    // With H equal to R the line is at 45 degrees and the launch at 60; a line at 80 degrees is
    // capped at 85.
    const float steeper = std::min(lineDeg + kSteepenDegrees, kMaxLaunchDegrees);
    tanA = engine::SameTan(steeper * kDegToRad);
    if (H - R * tanA >= 0) return engine::Vec3::Zero();  // straight above: the ball drops
  }
  const float vz = std::sqrt(R * (R * G) / (2 * (H - R * tanA)));
  // Upward gravity would put a negative number under the root; the resulting NaN becomes no
  // velocity.
  if (!std::isfinite(vz)) return engine::Vec3::Zero();
  return {0, tanA * vz, vz};
}

// A null target stands for the ball's own position: R is then 0, the solved velocity is zero and
// the ball simply drops.
void Projectile::Launch(engine::Node* targetAt) {
  if (rigid) rigid->isKinematic = false;
  const engine::Vec3 p = node()->position();
  const engine::Vec3 t = targetAt ? targetAt->position() : p;
  // The ball faces the target level, at its own height: the launch angle and the flight below
  // are taken from the horizontal, so the flight comes down on the target whatever the height
  // of the release.
  const engine::Vec3 level{t.x, p.y, t.z};
  // A target straight above or below gives no heading, so the present rotation is kept.
  if ((level - p).SqrMagnitude() > 1e-10f)
    node()->SetRotation(engine::Quat::LookRotation(level - p));
  const float H = t.y + PlatformOffset() - p.y;
  const float R = std::sqrt((p.x - t.x) * (p.x - t.x) + (p.z - t.z) * (p.z - t.z));
  const float gravityY = engine().GetSystem<engine::PhysicsWorld>().gravity.y;
  const engine::Vec3 local = LocalLaunchVelocity(R, H, LaunchAngle, gravityY);
  // The solved velocity is local, with z forward, so the rotation above has to be set first.
  if (rigid) rigid->velocity = node()->TransformDirection(local);
  bTargetReady = false;
}

void Projectile::LaunchDefault() {
  Launch(TargetObjectTF);
  paceToCome = true;
}

// The ball is placed before Launch, which measures range and height from the node's position. The
// mesh is switched on because a reset or a finished throw to the bowler leaves it hidden.
void Projectile::ThrowBallTo(engine::Vec3 fromPoint, engine::Node* target) {
  if (rigid) rigid->velocity = engine::Vec3::Zero();
  node()->SetPosition(fromPoint);
  if (mesh) mesh->enabled = true;
  Stop();
  Launch(target);
}

// hitVal is a point on the ground plane: its y becomes the target's world z, and the target keeps
// its height. The catch trigger stays on until the shot's first bounce switches it off.
void Projectile::OnHit(engine::Vec2 hitVal) {
  Stop();
  if (battingTarget) {
    const engine::Vec3 bt = battingTarget->position();
    battingTarget->SetPosition({hitVal.x, bt.y, hitVal.y});
  }
  if (catchTrigger) catchTrigger->SetActive(true);
  Launch(battingTarget);
  Invoke("ActivateBatsManCamera", timings::kBatsmanCamera);
  Invoke("DeActivateCamera", timings::kCameraBack);
}

void Projectile::ResetToInitialState() {
  if (rigid) rigid->velocity = engine::Vec3::Zero();
  node()->SetPosition(initialPosition);
  node()->SetRotation(initialRotation);
  Stop();
  if (mesh) mesh->enabled = false;
  if (GameManager* gm = GameManager::instance.get()) gm->OnStart();
}

void Projectile::ResetBall() {
  ResetToInitialState();
  bTargetReady = true;
}

void Projectile::ActivateLookAt() {
  CricketCamera* cam = CricketCamera::instance.get();
  GameManager* gm = GameManager::instance.get();
  // The manager's bowler is preferred; the scene is searched when there is no manager or it holds
  // none.
  BowlerController* bowler = gm && gm->bowlerController
                                 ? gm->bowlerController
                                 : engine().FindComponent<BowlerController>();
  if (!cam) return;
  cam->target = bowler ? bowler->camFollowC : nullptr;
  cam->lookAt = camLookPoint;
}

void Projectile::ActivateBatsManCamera() {
  if (CricketCamera* cam = CricketCamera::instance.get()) {
    cam->target = camFollowBatsManPoint;
    cam->lookAt = camLookPoint;
  }
}

// After a six or a wicket the camera keeps its present target instead of being released.
void Projectile::DeActivateCamera() {
  GameManager* gm = GameManager::instance.get();
  if (gm && (gm->currentBallScore == 6 || gm->isWicket)) return;
  if (CricketCamera* cam = CricketCamera::instance.get()) {
    cam->target = nullptr;
    cam->lookAt = camLookPoint;
  }
}

void Projectile::ActivateOtherCamera() {
  // The release that OnHit scheduled would otherwise clear the target set here.
  CancelInvoke("DeActivateCamera");
  if (CricketCamera* cam = CricketCamera::instance.get()) {
    cam->target = camFollowOther;
    cam->lookAt = camLookPoint;
  }
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  bTouchingGround = true;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const std::string& name = collision.node->name;
  // A shot's first touch of the ground is its bounce on whichever ground it comes down: a pull
  // that lands on the pitch can no more be caught than one landing on the outfield, and it
  // keeps its pace (the pitch's pace is the delivery's).
  const bool shotLands =
      name == "Platform" && gm->isBatsManHit && !gm->onBounceFirst && throwTo != "Bowler";
  if (name == "Platform" && !shotLands) {
    // Only the delivery's first touch is scaled: the flag is cleared right after, so later bounces
    // keep the physics speed.
    if (rigid && paceToCome) rigid->velocity.z *= gm->GetForceValue();
    paceToCome = false;
    gm->OnBallGroundHit();
  } else if (name == "BouncePoint" || shotLands) {
    if (catchTrigger) catchTrigger->SetActive(false);
    gm->OnBallFirstBounce();
    return;
  } else if (name == "Boundary" || name == "Boundaries") {
    gm->OnBoundaryHit();
    return;
  } else if (name == "Wicket") {
    gm->OnWicketOut();
    return;
  }
  // Reached after a touch of the pitch or of a collider not named above. A throw to the bowler
  // ends here with the ball hidden; any other contact has its distance checked for the automatic
  // return.
  if (throwTo == "Bowler") {
    if (gm->ball) gm->ball->throwTo.clear();
    if (mesh) mesh->enabled = false;
  } else {
    gm->CheckBallPosition();
  }
}

void Projectile::OnCollisionExit(const engine::Collision&) {
  bTouchingGround = false;
}

// Sends the ball on to a random whole-number spot on the ground plane, moving battingTarget there
// first because Launch aims at that node.
void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (other.node()->tag != "BattingTrigger") return;
  Stop();
  if (battingTarget) {
    const engine::Vec3 bt = battingTarget->position();
    battingTarget->SetPosition({static_cast<float>(engine::Random::Range(-14, 14)), bt.y,
                                static_cast<float>(engine::Random::Range(-13, 6))});
  }
  Launch(battingTarget);
}
