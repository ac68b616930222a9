/*
 * Drives the current state of a controller and the parameter values that decide when to leave it.
 * Step fires the events owed at entry, advances the clip, tries the transitions and fires the
 * events of a state just entered; a false result on the way means an event changed the state or
 * switched the animator off, and ends the old state's turn. Advance records where the step began
 * and ended, and Passes tests exit times against that record. States start through EnterState,
 * whose counter lets Fire notice a change made by the operation it called.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animator_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Clip time is summed in doubles; an event is crossed when within this of the clip time, so a
// 0.5 s event fires on the 30th frame of 1/60 s exactly as a 0.5 s delayed call would.
constexpr double kTimeEpsilon = 1e-6;
// A frame that spans more loops than this (a stalled frame over a very short loop) fires the
// events of this many loops only and skips the rest, instead of spinning.
constexpr int kMaxLoopsWithEventsPerStep = 100;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::OnAttach() {
  engine().GetSystem<AnimatorSystem>().Add(this);
}

void Animator::OnDetach() {
  if (auto* system = engine().FindSystem<AnimatorSystem>()) system->Remove(this);
}

bool Animator::isActiveAndEnabled() const {
  return enabled && !IsDestroying() && node() && node()->activeInHierarchy();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Values sit at the same index as their parameters in the controller, so an index found there,
  // or stored in a condition, addresses both.
  values_.assign(controller_ ? controller_->parameters().size() : 0, Value{});
  ResetValues(false);
  state_ = -1;
  // Counted here too, so that Fire notices a controller replaced from an event even when the new
  // one has no default state to enter.
  ++entries_;
  if (controller_ && controller_->defaultState() >= 0) EnterState(controller_->defaultState());
}

// ---- parameters ----

int Animator::Index(std::string_view name, AnimatorParameterType type, const char* op) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    LogError(std::string(op) + ": no animator parameter \"" + std::string(name) + "\" on " +
             NodeName());
    return -1;
  }
  AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(i)].type;
  // Bools and triggers share the field b, so only this check keeps SetBool from setting a trigger.
  if (actual != type) {
    LogError(std::string(op) + ": animator parameter \"" + std::string(name) + "\" on " +
             NodeName() + " is a " + AnimatorParameterTypeName(actual));
    return -1;
  }
  return i;
}

std::string Animator::NodeName() const {
  return node() ? node()->name : std::string();
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Index(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Index(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    values_[i].b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Trigger, "GetTrigger");
  return i >= 0 && values_[i].b;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Index(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i].b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Index(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Index(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Index(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::ResetToDefault(std::string_view name) {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    LogError("ResetToDefault: no animator parameter \"" + std::string(name) + "\" on " +
             NodeName());
    return;
  }
  const AnimatorParameter& p = controller_->parameters()[static_cast<size_t>(i)];
  values_[i] = {p.defaultBool, p.defaultInt, p.defaultFloat};
}

void Animator::ResetParameters() {
  ResetValues(false);
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::ResetValues(bool triggersOnly) {
  if (!controller_) return;
  const auto& params = controller_->parameters();
  for (size_t i = 0; i < params.size(); ++i) {
    // Triggers come back unset whatever their default says, while ResetToDefault gives a trigger
    // its defaultBool.
    if (params[i].type == AnimatorParameterType::Trigger)
      values_[i].b = false;
    else if (!triggersOnly)
      values_[i] = {params[i].defaultBool, params[i].defaultInt, params[i].defaultFloat};
  }
}

// ---- state ----

void Animator::Play(std::string_view stateName) {
  int i = controller_ ? controller_->FindState(stateName) : -1;
  if (i < 0) {
    LogError("Play: no animator state \"" + std::string(stateName) + "\" on " + NodeName());
    return;
  }
  EnterState(i);
}

const AnimatorState* Animator::currentState() const {
  return state_ >= 0 ? &controller_->states()[static_cast<size_t>(state_)] : nullptr;
}

const std::string& Animator::GetCurrentStateName() const {
  // Static, so the returned reference outlives the call when there is no current state.
  static const std::string none;
  const AnimatorState* s = currentState();
  return s ? s->name : none;
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimatorState* s = currentState();
  return s && s->name == stateName;
}

double Animator::normalizedTime() const {
  const AnimatorState* s = currentState();
  // Two finished loops of a 0.6 s clip and 0.3 s of the third give 2 + 0.5 = 2.5. The clip length
  // must be above zero.
  return s ? loops_ + clip_time_ / s->clip.length : 0.0;
}

float Animator::posePhase() const {
  const AnimatorState* s = currentState();
  if (!s) return 0;
  // A held one-shot runs past its length: 3 s into a 1.5 s clip is 2, capped to 1. A loop's
  // clip_time_ starts again with each loop, so no whole loops need removing.
  return static_cast<float>(std::min(1.0, clip_time_ / s->clip.length));
}

double Animator::stateTime() const {
  const AnimatorState* s = currentState();
  return s ? loops_ * s->clip.length + clip_time_ : 0.0;
}

// Entering the current state again restarts it. No event fires here: pending_entry_ leaves that to
// Step, so a Play from game code calls no operation before the animator is next stepped.
void Animator::EnterState(int index) {
  state_ = index;
  clip_time_ = 0;
  loops_ = 0;
  pending_entry_ = true;
  fresh_ = true;
  ++entries_;
}

void Animator::Sleep() {
  if (asleep_) return;
  asleep_ = true;
  // Without a step since the last sleep there is nothing to undo, so a state played or a trigger
  // set before the first step survives.
  if (!has_run_ || !controller_) return;
  has_run_ = false;
  ResetValues(true);
  if (controller_->defaultState() >= 0) EnterState(controller_->defaultState());
}

// ---- stepping ----

void Animator::Step(float dt) {
  // Written as a negated comparison so that a NaN dt is turned away as well.
  if (!controller_ || state_ < 0 || !(dt > 0)) return;
  has_run_ = true;
  // An event's operation may replace the controller; the one being played lives to the end of
  // the step, since its event names and arguments are still being passed along.
  std::shared_ptr<const AnimatorController> playing = controller_;
  bool going = FirePendingEntry();
  if (going) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
    going = Advance(static_cast<double>(dt) * std::max(0.0f, speed) * s.speed);
  }
  if (going) TryTransitions();
  // Reached also when an event cut the step short, so a state it played starts now. This runs
  // once: if one of these events calls Play again, that state's own entry events wait for the next
  // step.
  if (isActiveAndEnabled()) FirePendingEntry();
}

bool Animator::FirePendingEntry() {
  if (!pending_entry_) return true;
  // Cleared before firing, because an event may call Play, which sets it again for the new state.
  pending_entry_ = false;
  return FireEventsAtZero();
}

// Calls one event; false when the call changed the state or switched the animator off, so
// the caller stops firing the old state's events.
bool Animator::Fire(const AnimationEvent& event, double clipTime) {
  // The counter, unlike the state index, also changes when an event plays the state that is
  // already running.
  unsigned entries = entries_;
  clip_time_ = clipTime;  // an operation that reads the animator sees the event's time
  node()->SendMessage(event.function, event.arg, /*requireReceiver=*/true);
  return entries == entries_ && isActiveAndEnabled();
}

bool Animator::FireEventsAtZero() {
  const auto& events = controller_->states()[static_cast<size_t>(state_)].clip.events;
  for (size_t i = 0; i < events.size() && events[i].time <= kTimeEpsilon; ++i)
    if (!Fire(events[i], clip_time_)) return false;
  return true;
}

bool Animator::FireEvents(double from, double to) {
  const auto& events = controller_->states()[static_cast<size_t>(state_)].clip.events;
  // The start is excluded and the end included, both shifted by the tolerance, so steps that meet
  // at a point share no event: 0.4 to 0.5 fires an event at 0.5, and 0.5 to 0.6 skips it. The
  // search relies on the events being sorted by time.
  auto it = std::upper_bound(events.begin(), events.end(), from + kTimeEpsilon,
                             [](double t, const AnimationEvent& e) { return t < e.time; });
  for (size_t i = static_cast<size_t>(it - events.begin()); i < events.size(); ++i) {
    if (events[i].time > to + kTimeEpsilon) break;
    if (!Fire(events[i], events[i].time)) return false;
  }
  return true;
}

bool Animator::Advance(double delta) {
  const AnimationClip& clip = controller_->states()[static_cast<size_t>(state_)].clip;
  const double length = clip.length;
  step_from_ = normalizedTime();
  step_from_entry_ = fresh_;
  fresh_ = false;
  double t0 = clip_time_;
  double t1 = t0 + delta;
  if (clip.loop) {
    int loopsWithEvents = 0;
    // Each pass finishes one loop. For a 0.6 s clip at 0.5 s and a delta of 0.8, t1 is 1.3: the
    // passes fire 0.5 to 0.6, then 0 to 0.6, each followed by the events at 0, and the last 0.1 s
    // is left for the call after the loop.
    while (t1 + kTimeEpsilon >= length) {
      if (loopsWithEvents == kMaxLoopsWithEventsPerStep) {
        // Drops whole loops in one go but still counts them: with 0.0505 s left of a 0.001 s clip,
        // loops_ grows by 50 and 0.0005 s remains, whose events still fire because t0 is 0 by now.
        double skipped = std::floor((t1 + kTimeEpsilon) / length);
        loops_ += skipped;
        t1 -= skipped * length;
        break;
      }
      ++loopsWithEvents;
      if (!FireEvents(t0, length)) return false;
      // Count and clip time move on together before the events at 0, so an operation that reads
      // normalizedTime sees the start of the new loop.
      loops_ += 1;
      t0 = 0;
      t1 -= length;
      clip_time_ = 0;
      if (!FireEventsAtZero()) return false;
    }
    // The loop accepts a time just short of the end, so the subtraction can leave t1 slightly
    // negative.
    t1 = std::max(0.0, t1);
    if (!FireEvents(t0, t1)) return false;
    clip_time_ = t1;
  } else {
    // The first test keeps the end events from firing again on a finished clip. Events stop at the
    // length, but the stored time runs on, which lets normalizedTime grow past 1 and reach later
    // exit times.
    if (t0 + kTimeEpsilon < length && !FireEvents(t0, std::min(t1, length))) return false;
    clip_time_ = t1;
  }
  step_to_ = normalizedTime();
  return true;
}

bool Animator::Passes(const AnimatorTransition& t) const {
  // All conditions must hold. An empty list passes, which leaves the exit time, if there is one,
  // as the only test.
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    bool isFloat = controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                   AnimatorParameterType::Float;
    double x = isFloat ? static_cast<double>(v.f) : static_cast<double>(v.i);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Equals:
        holds = x == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = x != c.threshold;
        break;
      case AnimatorConditionMode::Greater:
        holds = x > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = x < c.threshold;
        break;
    }
    if (!holds) return false;
  }
  if (!t.hasExitTime) return true;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
  // The tolerance is in seconds and exit times are in clip lengths, so it is divided by the
  // length: 2e-6 for a 0.5 s clip.
  const double eps = kTimeEpsilon / s.clip.length;
  const double exit = t.exitTime;
  if (step_to_ + eps < exit) return false;
  if (!s.clip.loop) return true;
  // The last crossing of exit + k (k = 0, 1, ...) up to now must lie within this step.
  double crossing = exit + std::floor(step_to_ + eps - exit);
  // With exit time 0.5, a step from 2.4 to 2.6 finds the crossing 2.5 and passes; the next, from
  // 2.6 to 2.8, finds 2.5 again, now behind its start, and is refused. The first advance after
  // entry includes its own start, since no earlier step could have taken a crossing there, such as
  // exit time 0.
  return step_from_entry_ ? crossing >= step_from_ - eps : crossing > step_from_ + eps;
}

void Animator::TryTransitions() {
  const AnimatorController& c = *controller_;
  const AnimatorTransition* chosen = nullptr;
  for (int i : c.anyStateTransitions()) {
    const AnimatorTransition& t = c.transitions()[static_cast<size_t>(i)];
    // Otherwise a bool condition that stays true would restart the target state on every step.
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    if (Passes(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (int i : c.states()[static_cast<size_t>(state_)].transitions) {
      const AnimatorTransition& t = c.transitions()[static_cast<size_t>(i)];
      if (Passes(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return;
  // Only the winner's triggers are used up; one tested solely by transitions that lost stays set
  // for a later step.
  for (const AnimatorCondition& cond : chosen->conditions)
    if (c.parameters()[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(cond.parameter)].b = false;
  EnterState(chosen->to);
}

}  // namespace engine
