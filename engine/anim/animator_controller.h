#pragma once
// The shared, immutable description of a figure's animation: its parameters, its states (each
// playing one clip) and the transitions between them. Content code builds one per kind of figure
// with AnimatorControllerBuilder; every animator of that kind shares it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
const char* AnimatorParameterTypeName(AnimatorParameterType type);  // "trigger", "bool", ...

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;  // also a trigger's starting value (unset)
  int defaultInt = 0;
  float defaultFloat = 0;
};

enum class AnimatorConditionMode {
  If,        // trigger set, or bool true
  IfNot,     // bool false
  Equals,    // int ==
  NotEqual,  // int !=
  Greater,   // int or float >
  Less,      // int or float <
};

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters()
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  double threshold = 0;
};

struct AnimatorTransition {
  int from = 0;  // state index, or AnimatorController::kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition may only be taken once the state's normalised time has
  // reached `exitTime` (see Animator for the exact rule).
  bool hasExitTime = false;
  float exitTime = 1;
  // An any-state transition into the state already playing restarts it only when this is set;
  // otherwise a held parameter would restart the state every frame.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;               // playback multiplier of this state
  std::vector<int> transitions;  // indices into AnimatorController::transitions(), in order
};

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  // Every transition in definition order; states and the any-state list index into it.
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<int>& anyStateTransitions() const { return any_state_; }
  int defaultState() const { return default_state_; }  // -1 when there are no states

  int FindState(std::string_view name) const;      // -1 if absent
  int FindParameter(std::string_view name) const;  // -1 if absent

  // Visits every clip event of every state, in state order then time order. The content tests
  // use it to check that each event names an operation of the figure's behaviours.
  void ForEachEvent(
      const std::function<void(const AnimatorState&, const AnimationEvent&)>& visit) const;

 private:
  friend class AnimatorControllerBuilder;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> any_state_;
  int default_state_ = -1;
};

}  // namespace engine
