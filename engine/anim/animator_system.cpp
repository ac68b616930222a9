/*
 * Holds two lists of unowned pointers, animators and rigs, and steps the first list before the
 * second. While a step runs, a removal only nulls its slot, and Animate closes the gaps at the
 * end. Writing poses to nodes is separate: PoseRigs does it on request.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/pose_rig.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) {
  animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // Erasing now would shift later entries under the running index: with entry 0 gone while i is 1,
  // the old entry 2 would land in slot 1 and be skipped.
  if (stepping_)
    *it = nullptr;
  else
    animators_.erase(it);
}

void AnimatorSystem::AddRig(PoseRig* rig) { rigs_.push_back(rig); }

void AnimatorSystem::RemoveRig(PoseRig* rig) {
  auto it = std::find(rigs_.begin(), rigs_.end(), rig);
  if (it == rigs_.end()) return;
  if (stepping_)
    *it = nullptr;
  else
    rigs_.erase(it);
}

void AnimatorSystem::PoseRigs() {
  for (PoseRig* r : rigs_)
    if (r) r->Pose();
}

size_t AnimatorSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                           [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Animate(float dt) {
  stepping_ = true;
  // Animators created by a clip event during this phase start in the next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index on each turn, as an Add from inside Step may reallocate the vector.
    Animator* a = animators_[i];
    if (!a) continue;
    if (!a->isActiveAndEnabled()) {
      a->Sleep();
      continue;
    }
    if (a->asleep()) a->Wake();
    a->Step(dt);
  }
  // Poses read the states just reached; a rig changes no game state.
  for (size_t i = 0; i < rigs_.size(); ++i)
    if (PoseRig* r = rigs_[i]) r->Step(dt);
  stepping_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
  rigs_.erase(std::remove(rigs_.begin(), rigs_.end(), nullptr), rigs_.end());
}

}  // namespace engine
