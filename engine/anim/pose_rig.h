#pragma once
// Base of the components that pose nodes from what an animator plays (FigureRig, NodeRig). The
// animation phase steps every rig after every animator, in creation order; a rig only writes
// the transforms of the nodes it poses and changes no other state. A rig whose pose costs work
// (a figure's reaching limbs) only notes in its step what to show and writes the joints when
// asked to Pose: a renderer asks before it draws, so the headless game pays nothing for it.

#include "engine/core/component.h"

namespace engine {

class Animator;

class PoseRig : public Component {
 public:
  // Whose current clip and state time drive the pose; when not set, the first step takes the
  // Animator on the rig's own node (if any).
  Animator* animator = nullptr;

  virtual void Step(float dt) = 0;
  virtual void Pose() {}

  void OnAttach() override;
  void OnDetach() override;

 protected:
  // The animator to follow, looked up once.
  Animator* Driver();

 private:
  bool looked_ = false;
};

}  // namespace engine
