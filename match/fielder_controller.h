#pragma once
// A fielder: waits at his place, chases a ball that comes into his notice volumes, catches it in
// the air or picks it up, throws it back to the bowler, then walks back to his place.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vec3.h"

namespace engine {
class Animator;
class Node;
class MeshRenderer;
}  // namespace engine

class FielderController : public engine::Behaviour {
 public:
  engine::Animator* anim = nullptr;
  engine::Vec3 startPos;
  engine::Ref<engine::Node> targetBall;
  float distance = 0;
  float speed = 0.5f;        // units per second at full stride
  float initialDamp = 0.2f;  // speed factor, ramps up by 0.1 per running frame to 1
  bool moveToDestination = false;
  bool tryCatching = false;
  engine::Vec3 catchPoint;
  bool isInCatchingState = false;
  engine::MeshRenderer* ballRen = nullptr;
  engine::Node* throwPoint = nullptr;
  engine::Node* catchTrigger = nullptr;

  static constexpr float kCatchReach = 5;  // units: a ball this close in the air is caught
  static constexpr float kPickUpReach = 1.5f;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Update() override;

  void OnStart();
  void TryCatching(engine::Vec3 catchPoint);
  void Picked();
  void Catch();
  void ThrowBall();
  void MoveToDestination();
  void EnableBall();
  void DisableBall();
  void OnBallReported(engine::Node* ball);
  void OnBatsManHit();
  void RunAndCatch();
  // Sends this fielder to fetch a ball nobody has noticed (the delivery's safety net).
  void Fetch(engine::Node* ball);

 private:
  void TurnToward(engine::Vec3 p);
  void RunToward(engine::Vec3 p);
  void FaceAtOnce(engine::Vec3 p);
  void SetSpeed(float s);
};
