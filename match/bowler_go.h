#pragma once
// The squad scene's walking bowler: walks to a stop point while a camera follows him.

#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

class BowlerGo : public engine::Behaviour {
 public:
  engine::Animator* anim = nullptr;
  engine::Node* pointToStop = nullptr;
  engine::Node* cam = nullptr;
  engine::Node* camFollowPoint = nullptr;
  float walkSpeed = 2;  // units per second
  engine::Vec3 destination;
  float distance = 0;

  void Awake() override;
  void Update() override;
};
