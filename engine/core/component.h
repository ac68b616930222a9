#pragma once
// A piece of data or behaviour attached to exactly one node. Plain components (colliders,
// images, animators) hold data that an engine system reads; behaviours add the lifecycle hooks.

#include "engine/core/object.h"

namespace engine {

class Node;
class Engine;

class Component : public Object {
 public:
  Node* node() const { return node_; }
  Engine& engine() const;

  template <class T>
  T* GetComponent() const;

  // Called once right after the component is attached, before the caller sets its fields.
  // Systems use it to start tracking the component.
  virtual void OnAttach() {}
  // Called once when the component is destroyed (with its node or on its own).
  virtual void OnDetach() {}

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
};

}  // namespace engine
