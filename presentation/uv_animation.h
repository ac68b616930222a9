#pragma once
// The animated crowd: cycles a surface's texture offset over a sprite sheet of
// textureMatrix.x columns by textureMatrix.y rows, one frame every timeBetweenFrames seconds.
// A sheet without a row or a column has no frames: it shows no animation (and never runs a
// cycle that could loop without waiting).

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/math/vec2.h"

namespace engine {
class MeshRenderer;
}

class UVAnimation : public engine::Behaviour {
 public:
  engine::Vec2 textureMatrix;      // x columns, y rows
  float timeBetweenFrames = 0.1f;  // seconds
  float minStartDelay = 0.5f, maxStartDelay = 0.5f;
  bool animate = false;  // a frame cycle is running
  float minAnimTime = 5, maxAnimTime = 10;
  float _xOffset = 0, _yOffset = 0;
  float _timer = 0;
  engine::MeshRenderer* _renderer = nullptr;
  bool animateCrowd = false;

  void Start() override;
  void Update() override;

  bool HasFrames() const;
  engine::Routine StartAnimation();
  engine::Routine UpdateTiling();

 private:
  int columns() const { return static_cast<int>(textureMatrix.x); }
  int rows() const { return static_cast<int>(textureMatrix.y); }
};
