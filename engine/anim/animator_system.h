#pragma once
// Steps every animator in the engine's animation phase, after Update, delayed calls and
// routines and before tweens and LateUpdate, in the order the animators were created; then
// poses every rig from the states its animator has reached.

#include <cstddef>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animator;
class PoseRig;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) {}

  // dt is scaled time: 0 while the time scale is 0, when every animator stands still.
  void Animate(float dt) override;

  size_t animatorCount() const;
  // Writes the pose of every rig into its nodes, as the last animation step left them: what a
  // frontend calls before it draws (and a test before it looks at a figure).
  void PoseRigs();

 private:
  friend class Animator;
  friend class PoseRig;
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void AddRig(PoseRig* rig);
  void RemoveRig(PoseRig* rig);

  std::vector<Animator*> animators_;  // creation order; null where one left during a step
  std::vector<PoseRig*> rigs_;
  bool stepping_ = false;
};

}  // namespace engine
