/*
 * Links a collider to its node and to the physics world, which it joins on attach and leaves on
 * detach. The step rebuilds a live shape only when ShapeUnchanged fails, then calls NoteBuilt to
 * record the inputs.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

bool Collider::takesPart() const {
  return enabled && !IsDestroying() && node() && node()->activeInHierarchy();
}

Rigidbody* Collider::attachedRigidbody() const {
  return node() ? node()->GetComponentInParent<Rigidbody>() : nullptr;
}

WorldShape Collider::ComputeWorldShape() const {
  const Node* n = node();
  const Node::WorldPose pose = n->worldPose();
  // The offset is scaled before it is rotated, as it lies in local space.
  WorldShape s = BuildShape(pose.position + pose.rotation * Vec3::Scale(pose.scale, center), pose.rotation,
                            pose.scale);
  s.ComputeBounds();
  return s;
}

bool Collider::ShapeUnchanged() const {
  // A stamp of 0 means nothing has been recorded yet.
  return built_pose_stamp_ != 0 && built_pose_stamp_ == node()->poseStamp() && built_center_ == center &&
         built_params_ == Params();
}

void Collider::NoteBuilt() {
  built_pose_stamp_ = node()->poseStamp();
  built_center_ = center;
  built_params_ = Params();
}

void Collider::OnAttach() {
  engine().GetSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDetach() {
  // The world clears this pointer if it is destroyed first.
  if (world_) world_->Remove(this);
}

}  // namespace engine
