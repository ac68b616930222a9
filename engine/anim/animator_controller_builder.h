#pragma once
// Builds an AnimatorController so that content reads like data:
//
//   AnimatorControllerBuilder b("Fielder");
//   b.AddFloat("Speed").AddTrigger("PickUp").AddBool("Catch");
//   b.AddState("Idle", AnimationClip("Idle", 1.0f, true));
//   b.AddState("Run", AnimationClip("Run", 0.6f, true));
//   b.AddState("PickUp", AnimationClip("PickUp", 1.2f).Event(0.5f, "Picked").Event(1.0f,
//   "ThrowBall")); b.AddTransition("Idle", "Run").WhenGreater("Speed", 0.5f);
//   b.AddTransition("Run", "Idle").WhenLess("Speed", 0.5f);
//   b.AddAnyStateTransition("PickUp").When("PickUp");
//   b.AddTransition("PickUp", "Idle").ExitTime(1);
//   std::shared_ptr<const AnimatorController> fielder = b.Build();
//
// Names are resolved in Build, so the order of the calls does not matter. Every mistake (an
// unknown state or parameter, a condition that does not fit its parameter's type, a clip
// without length, an event outside its clip) is a logged error naming the controller; a
// transition with such a mistake is left out, so it never fires rather than firing always.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine {

class AnimatorControllerBuilder {
 public:
  // Shortest clip length accepted, seconds; shorter (or zero) lengths are raised to it.
  static constexpr float kMinClipLength = 0.001f;

  explicit AnimatorControllerBuilder(std::string name);

  AnimatorControllerBuilder& AddTrigger(std::string name);
  AnimatorControllerBuilder& AddBool(std::string name, bool initial = false);
  AnimatorControllerBuilder& AddInteger(std::string name, int initial = 0);
  AnimatorControllerBuilder& AddFloat(std::string name, float initial = 0);

  // The first state added is the default state unless SetDefaultState names another.
  AnimatorControllerBuilder& AddState(std::string name, AnimationClip clip, float speed = 1);
  AnimatorControllerBuilder& SetDefaultState(std::string name);

  // A handle on the transition just added; its conditions all have to hold.
  class TransitionRef {
   public:
    TransitionRef& When(std::string parameter);     // trigger set, or bool true
    TransitionRef& WhenNot(std::string parameter);  // bool false
    TransitionRef& WhenEquals(std::string parameter, int value);
    TransitionRef& WhenNotEqual(std::string parameter, int value);
    TransitionRef& WhenGreater(std::string parameter, float value);  // int or float
    TransitionRef& WhenLess(std::string parameter, float value);     // int or float
    // Only once the state's normalised time reaches `normalizedTime` (1: the end of the clip).
    TransitionRef& ExitTime(float normalizedTime = 1);
    TransitionRef& CanTransitionToSelf(bool can = true);

   private:
    friend class AnimatorControllerBuilder;
    TransitionRef(AnimatorControllerBuilder* owner, size_t index) : owner_(owner), index_(index) {}
    TransitionRef& Add(std::string parameter, AnimatorConditionMode mode, double threshold);
    AnimatorControllerBuilder* owner_;
    size_t index_;
  };

  TransitionRef AddTransition(std::string from, std::string to);
  TransitionRef AddAnyStateTransition(std::string to);

  std::shared_ptr<const AnimatorController> Build() const;

 private:
  struct PendingCondition {
    std::string parameter;
    AnimatorConditionMode mode;
    double threshold;
  };
  struct PendingTransition {
    bool anyState = false;
    std::string from;
    std::string to;
    std::vector<PendingCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
  };

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<PendingTransition> transitions_;
  std::string default_state_;
};

}  // namespace engine
