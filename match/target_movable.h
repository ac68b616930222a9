#pragma once
// A mark the player drags on the ground: the bowling aiming mark (isBalling) and the batsman's
// stance mark. 0.01 world units per screen pixel; right drags toward +x, up drags toward +z.

#include "engine/core/behaviour.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {
class Node;
}

class TargetMovable : public engine::Behaviour {
 public:
  engine::Vec3 currentPosition;
  engine::Vec3 clickMousePos;
  engine::Vec2 boundaryX{-1.6f, 1.6f};  // least and greatest world x
  engine::Vec2 boundaryZ{6.0f, 11.5f};  // least and greatest world z
  bool isBalling = false;
  // Drawn where a random placement is going, from the moment it is chosen; none by default.
  engine::Node* destination = nullptr;

  static constexpr float kUnitsPerPixel = 0.01f;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Update() override;
  void SetAIRandom();
  void OnReset();

  engine::Vec3 plusPosition() const { return plusPos; }

 private:
  engine::Vec3 plusPos;
  float xDis = 0;
  float zDis = 0;
};
