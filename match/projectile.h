#pragma once
// The one ball of the match. Every flight (delivery, shot, throw back) is one ballistic launch
// at the scene's LaunchAngle; between launches the physics carries it. Reports its contacts with
// the named ground colliders to the match controller and moves the camera points with it.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {
class Node;
class Rigidbody;
class TrailRenderer;
class MeshRenderer;
struct Collision;
class Collider;
}  // namespace engine

class Projectile : public engine::Behaviour {
 public:
  engine::Node* TargetObjectTF = nullptr;  // the aiming mark; its "Mark" child gives the offset
  float TargetRadius = 5;
  float LaunchAngle = 30;  // degrees above the ball's forward axis
  float TargetHeightOffsetFromGround = 0;
  bool RandomizeHeightOffset = false;
  bool bTargetReady = false;
  bool bTouchingGround = true;
  engine::Rigidbody* rigid = nullptr;
  engine::Vec3 initialPosition;
  engine::Quat initialRotation;
  engine::TrailRenderer* trail = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  engine::Node* camPointContainer = nullptr;
  engine::Node* camFollowBatsManPoint = nullptr;
  engine::Node* camFollowOther = nullptr;
  engine::Node* camLookPoint = nullptr;
  engine::Node* battingTarget = nullptr;
  engine::Node* catchTrigger = nullptr;
  std::string throwTo;
  // The delivery has still to pitch: its first touch of the pitch gives it the bar's pace, once.
  // Every bounce after that is the pitch's own, as a real ball's is; a pace given again at each
  // bounce would stop a slow ball dead short of the batsman and speed a quick one up.
  bool paceToCome = false;

  // Launch angle used when the target lies on or above the launch line (no flight at
  // LaunchAngle reaches it): this many degrees above the straight line to the target.
  static constexpr float kSteepenDegrees = 15.0f;
  static constexpr float kMaxLaunchDegrees = 85.0f;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void LaunchDefault();
  void ThrowBallTo(engine::Vec3 fromPoint, engine::Node* target);
  void OnHit(engine::Vec2 hitVal);
  void ResetBall();
  void ResetToInitialState();
  void ActivateLookAt();
  void ActivateBatsManCamera();
  void DeActivateCamera();
  void ActivateOtherCamera();
  void Launch(engine::Node* targetAt);

  float PlatformOffset() const;
  // The launch velocity in the ball's local frame (x 0): (0, Vy, Vz). Never non-finite: a target
  // on or above the launch line is reached at a steeper angle; R = 0 gives zero.
  static engine::Vec3 LocalLaunchVelocity(float R, float H, float launchAngleDeg, float gravityY);

  // Bounce, friction and size of the ball (the scene reads these when it builds the ball).
  static constexpr float kRadius = 0.06f;

 private:
  void Stop();
};
