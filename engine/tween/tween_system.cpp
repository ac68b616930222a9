/*
 * Keeps the running tweens in a vector and writes their values into the nodes once per step.
 * Ending a tween, by landing, replacement, cancelling or loss of its node, just clears `live` and
 * sets `dead_`; the slots are erased together at the end of Tween. Ids grow and erasing keeps the
 * order, which is what lets Find search by halves.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {
namespace {

// Tween time is summed in doubles; a tween is over when within this of its end, so 15 frames of
// 1/60 s finish a 0.25 s move exactly on the 15th frame.
constexpr double kTimeEpsilon = 1e-6;

Vec3& Target(Node& n, TweenProperty p) {
  return p == TweenProperty::LocalPosition ? n.localPosition : n.localScale;
}

}  // namespace

TweenSystem::Id TweenSystem::Add(Node* node, TweenProperty property, Vec3 to, float seconds) {
  if (!node || node->IsDestroying()) return 0;
  for (Slot& s : slots_)
    if (s.live && s.property == property && s.node.get() == node) {
      s.live = false;
      dead_ = true;
    }
  Slot slot{.id = next_id_++,
            .node = node,
            .property = property,
            .from = Target(*node, property),
            .to = to,
            .duration = std::max(0.0f, seconds),
            .madeInFrame = engine_.frameCount()};
  slots_.push_back(std::move(slot));
  return slots_.back().id;
}

TweenSystem::Slot* TweenSystem::Find(Id id) {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                             [](const Slot& s, Id want) { return s.id < want; });
  // A dead slot can remain until the next compaction, so a matching id alone is not enough.
  return it != slots_.end() && it->id == id && it->live ? &*it : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(Id id) const {
  return const_cast<TweenSystem*>(this)->Find(id);
}

void TweenSystem::SetDelay(Id id, float seconds) {
  // Once moving, a changed delay would shift the elapsed run and make the node jump.
  if (Slot* s = Find(id); s && !s->moving) s->delay = std::max(0.0f, seconds);
}

void TweenSystem::SetEase(Id id, Ease ease) {
  if (Slot* s = Find(id); s && !s->moving) s->ease = ease;
}

bool TweenSystem::IsRunning(Id id) const {
  const Slot* s = Find(id);
  return s && s->node && !s->node->IsDestroying();
}

bool TweenSystem::IsTweening(const Node* node) const {
  if (!node) return false;
  for (const Slot& s : slots_)
    if (s.live && s.node.get() == node) return true;
  return false;
}

void TweenSystem::Cancel(const Node* node) {
  if (!node) return;
  for (Slot& s : slots_)
    if (s.live && s.node.get() == node) {
      s.live = false;
      dead_ = true;
    }
}

int TweenSystem::runningCount() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.live && s.node && !s.node->IsDestroying();
  return n;
}

void TweenSystem::Tween(float dt) {
  if (dt > 0) {
    long long frame = engine_.frameCount();
    // No callbacks run in this loop, so no slot is added while it walks them.
    for (Slot& s : slots_) {
      if (!s.live) continue;
      Node* n = s.node.get();
      if (!n || n->IsDestroying()) {
        s.live = false;
        dead_ = true;
        continue;
      }
      // Skips the frame of creation, so a tween made before this phase gains no step over one made
      // after it.
      if (s.madeInFrame >= frame) continue;
      s.elapsed += dt;
      // Time past the delay already counts as movement: with a delay of 0.12 s and frames of 1/60
      // s, the eighth frame starts with about 0.013 s run.
      double run = s.elapsed - s.delay;
      if (run + kTimeEpsilon < 0) continue;
      Vec3& value = Target(*n, s.property);
      if (!s.moving) {
        s.moving = true;
        s.from = value;
      }
      // A duration of 0 lands here as soon as the delay is over, so the division below never sees
      // zero.
      if (run + kTimeEpsilon >= s.duration) {
        value = s.to;
        s.live = false;
        dead_ = true;
        continue;
      }
      float k = Evaluate(s.ease, static_cast<float>(run / s.duration));
      // Unclamped, so the Back and Elastic curves can pass the target.
      value = Vec3::LerpUnclamped(s.from, s.to, k);
    }
  } else {
    // With time standing still, slots whose node is gone are still cleared out.
    for (Slot& s : slots_)
      if (s.live && (!s.node || s.node->IsDestroying())) {
        s.live = false;
        dead_ = true;
      }
  }
  if (dead_) {
    slots_.erase(
        std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.live; }),
        slots_.end());
    dead_ = false;
  }
}

}  // namespace engine
