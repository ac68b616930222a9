#pragma once
// The umpire signals fours, sixes, wickets and no balls; the end of his out signal records the
// dismissal and leaves the match scene.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

class UmpireController : public engine::Behaviour {
 public:
  static engine::Ref<UmpireController> instance;
  engine::Node* followPoint = nullptr;
  engine::Node* lookAtPoint = nullptr;
  engine::Animator* anim = nullptr;
  bool isIndicatingScore = false;

  void Register(engine::Messages& m) override;
  void Awake() override;

  void ShowIndicationForScore(int score);
  void OnSixHalfWay();
  void PlayNoBallAnimation();
  void NoBallAnimEnd();
  void PlayOutAnimation();
  void NoBallAndNotOutAnimEnd();
  void CatchOutCamera();
  void OutAnimEnd();
  void PlayTrigger(const std::string& triggerName);

 private:
  void CameraOnUmpire();
};
