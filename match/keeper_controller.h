#pragma once
// The wicket keeper: crouches ready, takes a ball the batsman leaves in the gloves, chases one
// that goes past him within reach, throws it back to the bowler and walks back to his place.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vec3.h"

namespace engine {
class Animator;
class Node;
class MeshRenderer;
class Collider;
}  // namespace engine

class KeeperController : public engine::Behaviour {
 public:
  engine::Animator* anim = nullptr;
  engine::Vec3 startPos;
  bool isHit = false;
  engine::Ref<engine::Node> targetBall;
  float distance = 0;
  float speed = 0.5f;
  float initialDamp = 0.2f;
  bool moveToDestination = false;
  int catchId = 1;
  bool isPickedBall = false;
  engine::MeshRenderer* ballRen = nullptr;
  engine::Node* throwPoint = nullptr;

  static constexpr float kGiveUpDistance = 20;  // units from his place

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Update() override;

  void OnReady();
  void OnBatsManHit();
  void ResetParamRetry();
  void ResetParameter(const std::string& s);
  void OnBatsManMiss();
  void OnStart();
  void GloveCheck(engine::Collider& other);
  void SideReport(engine::Collider& other, const std::string& msg);
  void Picked();
  void ThrowBall();
  void MoveToDestination();
  void EnableBall();
  void DisableBall();

 private:
  void TurnToward(engine::Vec3 p);
  void RunToward(engine::Vec3 p);
  void FaceAtOnce(engine::Vec3 p);
  void SetSpeed(float s);
};
