#pragma once
// The bowler: turns to the batsman while the player gets ready, walks back to the top of his
// run-up, runs in (the bowling clip releases the ball) and catches the return throws that end
// each delivery. Walking and turning are routines of small steps, about one per frame.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"

namespace engine {
class Animator;
class Node;
class MeshRenderer;
class Collider;
}  // namespace engine

class BowlerController : public engine::Behaviour {
 public:
  engine::Node* camLookPoint = nullptr;
  engine::Node* camFollowPoint = nullptr;
  engine::Node* camFollowC = nullptr;
  engine::Node* camHolder = nullptr;
  engine::Node* catchPoint = nullptr;
  engine::Node* BowlingStartPoint = nullptr;
  engine::Node* bowlingEndPoint = nullptr;
  engine::Node* bowlerEyePoint = nullptr;
  engine::Animator* anim = nullptr;
  float distance = 0;
  engine::RoutineId moveToStartRoutine = 0;
  engine::RoutineId startThrowingBallRoutine = 0;
  engine::RoutineId rotateToBatsManRoutine = 0;
  engine::Node* throwPoint = nullptr;
  engine::MeshRenderer* ballRen = nullptr;
  std::string action;

  static constexpr float kTurnDegreesPerSecond = 360;
  static constexpr float kRunSpeed = 5;  // units per second, walking back and running in

  void Register(engine::Messages& m) override;
  void Awake() override;
  void LateUpdate() override;

  void RotateToBatsman();
  void MoveToStartPoint();
  void StartThrowingBall();
  void OnThrowBall();
  void EnableBall();
  void DisableBall();
  void OnBallArrived(engine::Collider& other);
  void Catch();
  void StartAgain();

 private:
  engine::Routine TryRotateToBatsMan();
  engine::Routine TryMoveToStartPoint();
  engine::Routine TryStartThrowingBall();
  void TurnStep(engine::Vec3 point);
  void MoveStep(engine::Vec3 point);
};
