/*
 * Forwards calls made on a node to the TweenSystem of that node's engine. A started tween comes
 * back as a handle holding the system and an id, through which the chained setters reach it. For a
 * null node the handle is empty and its setters do nothing, so call chains need no check.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {
namespace {

TweenHandle Start(Node* node, TweenProperty property, Vec3 to, float seconds) {
  if (!node) return {};
  TweenSystem& system = node->engine().GetSystem<TweenSystem>();
  // Add returns 0 for a node being destroyed; no slot has that id, so the handle has no effect.
  return {&system, system.Add(node, property, to, seconds)};
}

}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (system_) system_->SetDelay(id_, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (system_) system_->SetEase(id_, ease);
  return *this;
}

bool TweenHandle::IsRunning() const {
  return system_ && system_->IsRunning(id_);
}

TweenHandle Tween::MoveLocal(Node* node, Vec3 to, float seconds) {
  return Start(node, TweenProperty::LocalPosition, to, seconds);
}

TweenHandle Tween::Scale(Node* node, Vec3 to, float seconds) {
  return Start(node, TweenProperty::LocalScale, to, seconds);
}

bool Tween::IsTweening(const Node* node) {
  if (!node) return false;
  const auto* system = node->engine().FindSystem<TweenSystem>();
  return system && system->IsTweening(node);
}

void Tween::Cancel(const Node* node) {
  if (!node) return;
  if (auto* system = node->engine().FindSystem<TweenSystem>()) system->Cancel(node);
}

}  // namespace engine
