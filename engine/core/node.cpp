/*
 * Gives scene nodes their behaviour: activation, transforms, tree changes, path look-up,
 * components and messages. Local transforms are the source data; world values are worked out by
 * walking up through the parents, or taken from a cached pose that is checked by stamps.
 * Activation runs the other way, from a node down to its children, and is stored as a flag.
 * Changes the rest of the engine must know of are passed to the Engine once the node's own state
 * has been updated.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {

Engine& Component::engine() const { return node_->engine(); }

Node::~Node() = default;

// Relies on the parent's flag being current, so the flag is set before descending to the children.
// A child that is itself switched off stays inactive and ends the walk on its branch.
void Node::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  for (Node* child : children_) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  OnActivationChanged(was);
}

// Called by SetActive and SetParent after the subtree's flags are refreshed, and only for the node
// they changed, not for each descendant. Switching a node under an inactive parent leaves its
// effective state alone, so the engine isn't told.
void Node::OnActivationChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || IsDestroying()) return;
  if (now)
    engine_->NodeActivated(this);
  else
    engine_->NodeDeactivated(this);
}

Vec3 Node::TransformPoint(Vec3 p) const {
  // Scale, then rotate, then shift: with scale 2, no rotation and position x = 1, a point at x = 3
  // lands at 7 in the parent's space.
  Vec3 local = localPosition + localRotation * Vec3::Scale(localScale, p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint from the root downwards, so the ancestors' transforms come off first.
  // Here 7 becomes (7 - 1) / 2 = 3; an axis with zero scale can't be undone and gives 0.
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 v = localRotation.Inverse() * (inParent - localPosition);
  auto safeDiv = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
  return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

Vec3 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Node::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Node::SetRotation(Quat world) {
  // World rotation is parent * local, hence the parent's inverse on the left. Normalizing stops
  // rounding errors from building up over repeated calls.
  localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Node::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

namespace {
// Shared by all nodes and incremented before use, so no two recomputations get the same stamp and
// 0 stays free to mean "nothing cached".
unsigned long long poseStamps = 0;
}  // namespace

Node::WorldPose Node::worldPose() const {
  RefreshPose();
  return pose_cache_;
}

void Node::RefreshPose() const {
  // Within a pass that moves nothing, a node shared by many (a stand under its stadium, a
  // fielder's volumes under the fielder) is checked once.
  const unsigned long long pass = engine_->still_pass_;
  // Pass 0 means no such pass is running, and then every call checks fully. During a pass, a
  // transform changed after this node's first check would go unnoticed until later.
  if (pass != 0 && checked_in_pass_ == pass) return;
  checked_in_pass_ = pass;
  unsigned long long parentStamp = 0;
  if (parent_) {
    // The parent goes first: if anything above changed, its stamp is new and the comparison below
    // fails here too.
    parent_->RefreshPose();
    parentStamp = parent_->pose_stamp_;
  }
  // Bitwise comparison: cheap, and a changed value always counts as a change.
  if (pose_stamp_ != 0 && cached_parent_ == parent_ && cached_parent_stamp_ == parentStamp &&
      std::memcmp(&cached_position_, &localPosition, sizeof(Vec3)) == 0 &&
      std::memcmp(&cached_rotation_, &localRotation, sizeof(Quat)) == 0 &&
      std::memcmp(&cached_scale_, &localScale, sizeof(Vec3)) == 0)
    return;
  if (parent_) {
    const WorldPose& p = parent_->pose_cache_;
    pose_cache_.position = p.position + p.rotation * Vec3::Scale(p.scale, localPosition);
    pose_cache_.rotation = p.rotation * localRotation;
    pose_cache_.scale = Vec3::Scale(p.scale, localScale);
  } else {
    pose_cache_ = {localPosition, localRotation, localScale};
  }
  cached_position_ = localPosition;
  cached_rotation_ = localRotation;
  cached_scale_ = localScale;
  cached_parent_ = parent_;
  cached_parent_stamp_ = parentStamp;
  pose_stamp_ = ++poseStamps;
}

void Node::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Node::SetParent(Node* parent, bool keepWorldTransform) {
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // A node on its way out stays in the tree it is destroyed with.
  if (IsDestroying()) return;
  // World values are read before parent_ changes, because they are computed through it.
  bool wasActive = activeInHierarchy();
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++engine_->hierarchy_stamp_;
  RefreshActiveInHierarchy();
  if (keepWorldTransform) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Dividing by the new parent's scale restores the old world scale: 6 under a parent of 2 gives
    // a local 3.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto safeDiv = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  // Moved into a tree that is being destroyed: it goes with that tree.
  if (parent_ && parent_->IsDestroying()) engine_->MarkDestroying(this);
  OnActivationChanged(wasActive);
}

// An empty path returns this node. Each step takes the first live child with that name and never
// backtracks, so with two children "A", "A/B" searches only the first.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (Node* c : cur->children_)
      if (!c->IsDestroying() && c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Component* Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before the engine is told, since a component reaches the engine through its node.
  raw->node_ = this;
  components_.push_back(std::move(c));
  engine_->Attached(raw);
  return raw;
}

int Node::SendMessage(std::string_view name, const MessageArg& arg, bool requireReceiver) {
  if (engine_->onMessage) engine_->onMessage(*this, name);
  int reached = 0;
  // Index loop: a receiver may add components to this node.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->IsDestroying()) continue;
    if (b->messages().Call(name, arg)) ++reached;
  }
  if (reached == 0 && requireReceiver)
    LogError("SendMessage " + std::string(name) + " has no receiver on " + this->name);
  return reached;
}

void Node::Destroy() {
  if (IsDestroying()) return;
  engine_->QueueDestroy(this);
}

}  // namespace engine
