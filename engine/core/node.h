#pragma once
// A scene object: name, tag, activation, a transform (position, rotation, scale relative to its
// parent) and the components attached to it. Nodes are created through the Engine, which owns
// them; children are listed in creation order.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/messages.h"
#include "engine/math/quat.h"

namespace engine {

// One address per component type, naming the type in Node's look-up cache.
template <class T>
inline constexpr char kComponentTypeKey = 0;

class Node : public Object {
 public:
  std::string name;
  std::string tag;

  Engine& engine() const { return *engine_; }

  // Activation. A node is active in the hierarchy when it and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and SetParent: the engine asks it for every behaviour twice a
  // frame, so it is a flag, not a walk up the ancestors.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Transform relative to the parent (the world for a root node).
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 lossyScale() const;
  // World position, rotation and scale in one walk up the hierarchy (cheaper than asking for
  // each apart; with non-uniform scale under rotation the scale is the usual approximation).
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  // Cached: recomputed only when this node's or an ancestor's local transform has changed.
  WorldPose worldPose() const;
  // Changes whenever worldPose() was recomputed; equal stamps mean an unchanged pose.
  unsigned long long poseStamp() const {
    RefreshPose();
    return pose_stamp_;
  }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 localDir) const { return rotation() * localDir; }
  Vec3 InverseTransformDirection(Vec3 worldDir) const { return rotation().Inverse() * worldDir; }
  // Turns the node so its forward points at `worldPoint`.
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

  // Hierarchy.
  Node* parent() const { return parent_; }
  // Cycles are refused. A node being destroyed is not moved; a node moved (or created) under one
  // is destroyed with it.
  void SetParent(Node* parent, bool keepWorldTransform = true);
  const std::vector<Node*>& children() const { return children_; }
  Node* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Finds a descendant by a path of child names, "A/B/C"; inactive nodes are found too.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node* ancestor) const;  // true for the node itself too

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this node first, then depth-first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;  // this node first, then up
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every behaviour of this node that has it. With
  // `requireReceiver`, a message that nobody takes is a logged error. Returns receivers reached.
  int SendMessage(std::string_view name, const MessageArg& arg = {}, bool requireReceiver = true);

  // Queues this node, its children and their components for destruction at the end of the
  // frame. From now on their behaviours get no more hooks, calls or routines.
  void Destroy();

  ~Node() override;

 private:
  friend class Engine;
  explicit Node(Engine* e) : engine_(e) {}
  Component* Attach(std::unique_ptr<Component> c);
  void OnActivationChanged(bool wasActive);
  void RefreshActiveInHierarchy();

  Engine* engine_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  void RefreshPose() const;
  // worldPose() cache: the local transform and parent it was computed from.
  mutable WorldPose pose_cache_;
  mutable Vec3 cached_position_;
  mutable Quat cached_rotation_;
  mutable Vec3 cached_scale_;
  mutable const Node* cached_parent_ = nullptr;
  mutable unsigned long long cached_parent_stamp_ = 0;
  mutable unsigned long long pose_stamp_ = 0;  // 0: nothing cached
  mutable unsigned long long checked_in_pass_ = 0;  // the Engine::StillPass it was checked in
  // GetComponent's last answers: the component type asked for, the first live one found (or
  // none) and how many components the node had then.
  struct LookUp {
    const void* type = nullptr;
    Component* found = nullptr;
    size_t count = 0;
  };
  static constexpr int kLookUps = 4;
  mutable LookUp lookups_[kLookUps];
  mutable int next_lookup_ = 0;
  bool activeInHierarchy_ = true;
  bool kept_across_loads_ = false;
  bool reaped_ = false;  // collected by the engine's destroy pass; freed at its end
};

// ---- template definitions ----

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Node::GetComponent() const {
  // Behaviours ask their node for the same component every frame (a fielder's animator), and a
  // failed cast through a figure's dozen components is dear: the last answers are kept. An
  // answer holds while no component was added (they are never taken off a node) and the one
  // found is not on its way out; a component never stops being on its way out once it is.
  const void* key = &kComponentTypeKey<T>;
  for (LookUp& l : lookups_)
    if (l.type == key && l.count == components_.size() && (!l.found || !l.found->IsDestroying()))
      return static_cast<T*>(l.found);
  T* found = nullptr;
  for (const auto& c : components_)
    if (!c->IsDestroying())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
  LookUp& slot = lookups_[next_lookup_];
  next_lookup_ = (next_lookup_ + 1) % kLookUps;
  // Kept as the Component it is, so the cast back above is the exact inverse of this one.
  slot = {key, static_cast<Component*>(found), components_.size()};
  return found;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsDestroying())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Node* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Node* child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_)
    if (T* t = n->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
