#pragma once
// Plays an AnimatorController on a node: holds the parameter values, the current state and its
// time, takes transitions and calls the clip events on the node's behaviours. Stepped by the
// AnimatorSystem after Update, delayed calls and routines, on scaled time.
//
// One step of dt seconds (nothing at all happens when dt is 0, i.e. at time scale 0):
//   1. A state entered by Play (or the default state at the start) fires its events at time 0.
//   2. The clip advances by dt * speed * the state's speed. Events with t0 < time <= t1 fire,
//      each exactly once per crossing. A looping clip that reaches its end fires the events at
//      its end, then those at 0 of the next loop, then goes on; a one-shot clip fires its end
//      events once and then holds its last pose.
//   3. At most one transition is taken: any-state transitions first, then the state's own, each
//      list in definition order; the first whose conditions hold wins. The triggers it tests are
//      consumed. The old state has fired its events up to where this step took it.
//   4. A state entered in this step fires its events at time 0 at once; it advances from the
//      next step on.
// Exit time (normalised, 1 = the end of the clip): a one-shot state allows the transition from
// the step in which its normalised time reaches the exit time onward, so a condition that comes
// true later still leaves at once. A looping state allows it only in a step that crosses the
// exit time within a loop (0.5 crosses at 0.5, 1.5, 2.5, ...), so the loop finishes cleanly.
// Event operations may set parameters (seen by this step's transitions) or call Play: the step
// then stops firing the old state's events and the new state starts at once (step 4).
//
// An animator that is not active and enabled does nothing. Once it has run, switching it off
// sends it back to its default state and drops the triggers set so far; bool, int and float
// values are kept, and so is whatever is set or played while it is off. Switched on again it
// starts that state at time 0. The check is made in the animation phase, so switching a node
// off and on within one frame keeps its state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  bool enabled = true;
  float speed =
      1;  // playback multiplier; 0 holds the pose (transitions still run); < 0 counts as 0

  // Replaces the controller: parameters go back to their defaults, the default state starts.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters. An unknown name or a name of another type is a logged error and changes
  // nothing; a read of it gives false or 0.
  void SetTrigger(std::string_view name);  // stays set until a transition uses it or it is reset
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void ResetToDefault(std::string_view name);  // any type: the controller's initial value
  void ResetParameters();
  bool HasParameter(std::string_view name) const;

  // Forces a state; it starts at time 0 in the next step (or at once, from a clip event).
  // An unknown state is a logged error.
  void Play(std::string_view stateName);

  // What the renderer poses the figure from.
  const AnimatorState* currentState() const;
  const std::string& GetCurrentStateName() const;  // "" without a controller
  bool IsInState(std::string_view stateName) const;
  // Normalised time of the current state: 0 at entry, 1 at the end of one run of the clip. It
  // keeps counting past 1 for a one-shot clip that holds its last pose, and for a looping clip
  // its whole part is the number of loops completed.
  double normalizedTime() const;
  // Where in the clip to pose the figure, 0..1: the fraction of the current loop, or for a
  // one-shot clip its progress, held at 1 once done.
  float posePhase() const;
  double stateTime() const;  // seconds of clip time since the state was entered
  // Grows at every state entry (also into the same state again), so a pose can tell a new
  // swing from the one before.
  unsigned stateEntries() const { return entries_; }

  bool isActiveAndEnabled() const;

  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class AnimatorSystem;
  struct Value {
    bool b = false;  // bool or trigger
    int i = 0;
    float f = 0;
  };

  void Step(float dt);
  void Sleep();  // seen inactive or disabled
  void Wake() { asleep_ = false; }
  bool asleep() const { return asleep_; }

  void EnterState(int index);
  bool FirePendingEntry();
  bool FireEventsAtZero();
  bool FireEvents(double from, double to);
  bool Fire(const AnimationEvent& event, double clipTime);
  bool Advance(double delta);
  void TryTransitions();
  bool Passes(const AnimatorTransition& t) const;
  void ResetValues(bool triggersOnly);

  // Index of the parameter `name` of type `type`, or -1 after logging why `op` cannot use it.
  int Index(std::string_view name, AnimatorParameterType type, const char* op) const;
  std::string NodeName() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int state_ = -1;
  double clip_time_ = 0;  // seconds into the current loop; past the length for a held one-shot
  double loops_ = 0;      // loops completed
  double step_from_ = 0, step_to_ = 0;  // normalised time before and after the last advance
  bool step_from_entry_ = false;        // that advance began at the state's entry
  bool pending_entry_ = false;          // events at 0 still to fire
  bool fresh_ = true;                   // not advanced since entry
  unsigned entries_ = 0;                // counts state entries, to notice Play from an event
  bool asleep_ = false;
  bool has_run_ = false;
};

}  // namespace engine
