/*
 * Keeps a rig registered with the animator system while it is attached, and finds the animator it
 * follows.
 */
#include "engine/anim/pose_rig.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/node.h"

namespace engine {

void PoseRig::OnAttach() { engine().GetSystem<AnimatorSystem>().AddRig(this); }

void PoseRig::OnDetach() {
  if (auto* system = engine().FindSystem<AnimatorSystem>()) system->RemoveRig(this);
}

Animator* PoseRig::Driver() {
  // The search runs once even when it finds nothing; an Animator added later has to be assigned to
  // `animator`.
  if (!animator && !looked_) animator = node()->GetComponent<Animator>();
  looked_ = true;
  return animator;
}

}  // namespace engine
