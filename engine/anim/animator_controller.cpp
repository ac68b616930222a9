/*
 * Answers name lookups by a linear scan that gives the first match's index, and hands each state's
 * clip events to a visitor.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  return "?";
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  // The same value as kAnyState, so code that stores the result as a transition's source has to
  // tell a failed lookup apart itself.
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::ForEachEvent(
    const std::function<void(const AnimatorState&, const AnimationEvent&)>& visit) const {
  for (const auto& state : states_)
    for (const auto& event : state.clip.events) visit(state, event);
}

}  // namespace engine
