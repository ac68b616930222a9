#pragma once
// The game's way to start tweens:
//
//   Tween::MoveLocal(topBar, {0, 385, 0}, 0.25f).SetDelay(0.12f).SetEase(Ease::EaseInCirc);
//   Tween::Scale(panel, Vec3::One(), 0.45f).SetEase(Ease::EaseOutSine);
//
// The rules (start value at the end of the delay, replacement, scaled time, ending with the
// node) are TweenSystem's. A handle is for setting up the tween it names; keep it no longer than
// the engine.

#include "engine/math/vec3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"

namespace engine {

class Node;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, TweenSystem::Id id) : system_(system), id_(id) {}

  // Both take effect only before the tween starts moving.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  bool IsRunning() const;
  TweenSystem::Id id() const { return id_; }

 private:
  TweenSystem* system_ = nullptr;
  TweenSystem::Id id_ = 0;
};

class Tween {
 public:
  // To a local position (for a UI node: its anchored position) over `seconds`.
  static TweenHandle MoveLocal(Node* node, Vec3 to, float seconds);
  // To a local scale over `seconds`.
  static TweenHandle Scale(Node* node, Vec3 to, float seconds);
  static bool IsTweening(const Node* node);
  static void Cancel(const Node* node);
};

}  // namespace engine
