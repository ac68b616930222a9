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
  WorldShape s = BuildShape(n->TransformPoint(center), n->rotation(), n->lossyScale());
  s.ComputeBounds();
  return s;
}

void Collider::OnAttach() {
  engine().GetSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDetach() {
  if (world_) world_->Remove(this);
}

}  // namespace engine
