/*
 * Looks up the ball's shape among its node's components at each call, and registers the body with
 * the physics world on attach and removes it on detach.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

// The first match in component order wins; triggers are passed over.
SphereCollider* Rigidbody::sphere() const {
  for (const auto& c : node()->components())
    if (auto* s = dynamic_cast<SphereCollider*>(c.get()); s && !s->isTrigger && !s->IsDestroying())
      return s;
  return nullptr;
}

float Rigidbody::radius() const {
  SphereCollider* s = sphere();
  return s ? s->ComputeWorldShape().radius : 0;
}

void Rigidbody::OnAttach() {
  engine().GetSystem<PhysicsWorld>().Add(this);
}

void Rigidbody::OnDetach() {
  if (world_) world_->Remove(this);
}

}  // namespace engine
