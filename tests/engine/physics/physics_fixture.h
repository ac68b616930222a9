#pragma once
// A small stage for physics tests: a ball, boxes, and a Listener behaviour that writes down
// every contact and trigger hook it hears. Every frame is stepped at 0.02 s, so one frame is
// exactly one physics step.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_test.h"

namespace physics_test {

using engine::Vec3;

inline constexpr float kStep = 0.02f;
inline constexpr float kBallRadius = 0.036f;  // a cricket ball

class Listener : public engine::Behaviour {
 public:
  // "<id>.CollisionEnter <other>" and the like, across listeners, in call order.
  std::vector<std::string>* journal = nullptr;
  std::string id;
  // Pointers in these may outlive their targets; the names stay readable.
  std::vector<engine::Collision> collisionEnters, collisionExits;
  std::vector<std::string> collisionEnterNames, collisionExitNames;
  std::vector<std::string> triggerEnters, triggerExits;  // the other collider's node name
  std::function<void(const engine::Collision&)> onCollisionEnter;
  std::function<void(engine::Collider&)> onTriggerEnter;

  void OnCollisionEnter(const engine::Collision& c) override {
    collisionEnters.push_back(c);
    collisionEnterNames.push_back(c.node->name);
    Note("CollisionEnter " + c.node->name);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const engine::Collision& c) override {
    collisionExits.push_back(c);
    collisionExitNames.push_back(c.node->name);
    Note("CollisionExit " + c.node->name);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    triggerEnters.push_back(other.node()->name);
    Note("TriggerEnter " + other.node()->name);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    triggerExits.push_back(other.node()->name);
    Note("TriggerExit " + other.node()->name);
  }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(id + "." + what);
  }
};

class PhysicsTest : public test_support::EngineTest {
 protected:
  engine::PhysicsWorld& world() { return engine.GetSystem<engine::PhysicsWorld>(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kStep);
  }

  engine::Rigidbody* MakeBall(Vec3 position, Vec3 velocity = {}, const std::string& name = "Ball") {
    engine::Node* n = engine.CreateNode(name);
    n->localPosition = position;
    n->AddComponent<engine::SphereCollider>()->radius = kBallRadius;
    auto* rb = n->AddComponent<engine::Rigidbody>();
    rb->velocity = velocity;
    return rb;
  }

  engine::BoxCollider* MakeBox(const std::string& name, Vec3 centre, Vec3 size,
                               engine::Quat rotation = {}, bool trigger = false) {
    engine::Node* n = engine.CreateNode(name);
    n->localPosition = centre;
    n->localRotation = rotation;
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  // A wide ground whose top face is at height `top`.
  engine::BoxCollider* MakeGround(float top = 0, const std::string& name = "Ground") {
    return MakeBox(name, {0, top - 0.5f, 0}, {200, 1, 200});
  }

  Listener* Listen(engine::Node* node, const std::string& id) {
    auto* l = node->AddComponent<Listener>();
    l->journal = &journal;
    l->id = id;
    return l;
  }

  std::vector<std::string> journal;
};

}  // namespace physics_test
