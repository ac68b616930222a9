#pragma once
// The one match camera: chases its follow target on a curve around the world origin and faces
// its look-at target. Every actor points it at his own camera points.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

class CricketCamera : public engine::Behaviour {
 public:
  static engine::Ref<CricketCamera> instance;
  engine::Node* target = nullptr;
  engine::Node* lookAt = nullptr;
  engine::Node* startPoint = nullptr;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void LateUpdate() override;
  void SetCamera(const std::string& to);
};
