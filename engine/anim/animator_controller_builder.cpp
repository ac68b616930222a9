/*
 * Collects parameters, states and transitions by name, then turns them into a controller that
 * refers to them by index. The Add calls only append to lists; checking is left to Build, which
 * takes parameters, states, default state and transitions in that order, because a transition
 * looks its names up in the lists filled before it. Build is const and repairs copies, so the
 * builder is unchanged by it and can build again. A mistake is logged and then mended or dropped,
 * and a controller is returned either way.
 */
#include "engine/anim/animator_controller_builder.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"

namespace engine {
namespace {

// A trigger fits only If, and a float has no equality test, only Greater and Less. Build rejects
// the whole transition when one of its conditions fails here.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
  }
  return false;
}

}  // namespace

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddTrigger(std::string name) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Trigger});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddBool(std::string name, bool initial) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
  p.defaultBool = initial;
  parameters_.push_back(std::move(p));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddInteger(std::string name, int initial) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
  p.defaultInt = initial;
  parameters_.push_back(std::move(p));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddFloat(std::string name, float initial) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
  p.defaultFloat = initial;
  parameters_.push_back(std::move(p));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddState(std::string name, AnimationClip clip,
                                                               float speed) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  states_.push_back(std::move(s));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::SetDefaultState(std::string name) {
  default_state_ = std::move(name);
  return *this;
}

AnimatorControllerBuilder::TransitionRef AnimatorControllerBuilder::AddTransition(std::string from,
                                                                                  std::string to) {
  PendingTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  // The handle keeps an index, not a pointer to the element, because a later push_back may move
  // the vector's storage. It also keeps the builder's address, so the builder has to stay where it
  // is while the handle is used.
  return TransitionRef(this, transitions_.size() - 1);
}

AnimatorControllerBuilder::TransitionRef AnimatorControllerBuilder::AddAnyStateTransition(
    std::string to) {
  PendingTransition t;
  t.anyState = true;
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  return TransitionRef(this, transitions_.size() - 1);
}

using TransitionRef = AnimatorControllerBuilder::TransitionRef;

TransitionRef& TransitionRef::Add(std::string parameter, AnimatorConditionMode mode,
                                  double threshold) {
  // A double holds each 32-bit int and each float exactly, so one threshold field serves both
  // kinds of parameter.
  owner_->transitions_[index_].conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

TransitionRef& TransitionRef::When(std::string p) {
  return Add(std::move(p), AnimatorConditionMode::If, 0);
}
TransitionRef& TransitionRef::WhenNot(std::string p) {
  return Add(std::move(p), AnimatorConditionMode::IfNot, 0);
}
TransitionRef& TransitionRef::WhenEquals(std::string p, int v) {
  return Add(std::move(p), AnimatorConditionMode::Equals, v);
}
TransitionRef& TransitionRef::WhenNotEqual(std::string p, int v) {
  return Add(std::move(p), AnimatorConditionMode::NotEqual, v);
}
TransitionRef& TransitionRef::WhenGreater(std::string p, float v) {
  return Add(std::move(p), AnimatorConditionMode::Greater, v);
}
TransitionRef& TransitionRef::WhenLess(std::string p, float v) {
  return Add(std::move(p), AnimatorConditionMode::Less, v);
}

TransitionRef& TransitionRef::ExitTime(float normalizedTime) {
  auto& t = owner_->transitions_[index_];
  t.hasExitTime = true;
  t.exitTime = normalizedTime;
  return *this;
}

TransitionRef& TransitionRef::CanTransitionToSelf(bool can) {
  owner_->transitions_[index_].canTransitionToSelf = can;
  return *this;
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() const {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = name_;
  auto problem = [&](const std::string& what) {
    LogError("Animator controller " + name_ + ": " + what);
  };

  for (const auto& p : parameters_) {
    // Looking in the controller's own list finds duplicates, since it holds just the parameters
    // accepted so far.
    if (p.name.empty()) {
      problem("a parameter without a name");
    } else if (c->FindParameter(p.name) >= 0) {
      problem("parameter \"" + p.name + "\" declared twice; the first is kept");
    } else {
      c->parameters_.push_back(p);
    }
  }

  for (const auto& s : states_) {
    if (c->FindState(s.name) >= 0) {
      problem("state \"" + s.name + "\" declared twice; the first is kept");
      continue;
    }
    AnimatorState state = s;
    AnimationClip& clip = state.clip;
    // Written as a negated >= so that NaN, which fails every ordered comparison, is raised to the
    // minimum as well as zero and negative lengths.
    if (!(clip.length >= kMinClipLength)) {
      problem("state \"" + s.name + "\": clip length " + std::to_string(clip.length) +
              " s is too short");
      clip.length = kMinClipLength;
    }
    if (!(state.speed >= 0)) {
      problem("state \"" + s.name + "\": negative speed");
      state.speed = 0;
    }
    auto& events = clip.events;
    // Nameless events go first, so they are not also reported for a bad time. remove_if calls the
    // predicate once per event, which keeps it to one log line each.
    events.erase(
        std::remove_if(events.begin(), events.end(),
                       [&](const AnimationEvent& e) {
                         if (!e.function.empty()) return false;
                         problem("state \"" + s.name + "\": an event without an operation");
                         return true;
                       }),
        events.end());
    for (auto& e : events) {
      // Measured against the length as corrected above. In a 1.2 s clip an event at 1.5 s is moved
      // to 1.2 s rather than lost.
      if (e.time >= 0 && e.time <= clip.length) continue;
      problem("state \"" + s.name + "\": event " + e.function + " at " + std::to_string(e.time) +
              " s lies outside its clip");
      e.time = std::clamp(e.time, 0.0f, clip.length);
    }
    // Equal times keep the order they were marked in.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    c->states_.push_back(std::move(state));
  }

  // Without states the index stays -1. Otherwise state 0 is set first, so a default name that
  // matches nothing is logged and leaves the first state in place.
  if (!c->states_.empty()) {
    c->default_state_ = 0;
    if (!default_state_.empty()) {
      int i = c->FindState(default_state_);
      if (i < 0)
        problem("default state \"" + default_state_ + "\" does not exist");
      else
        c->default_state_ = i;
    }
  }

  for (const auto& pt : transitions_) {
    const bool any = pt.anyState;
    std::string label = "transition " + (any ? std::string("any state") : pt.from) + " -> " + pt.to;
    AnimatorTransition t;
    bool ok = true;
    t.from = any ? AnimatorController::kAnyState : c->FindState(pt.from);
    t.to = c->FindState(pt.to);
    // FindState's -1 for a miss equals kAnyState, so the flag has to decide; the index alone
    // cannot tell a misspelt source from any state.
    if (t.from < 0 && !any) {
      problem(label + ": no state \"" + pt.from + "\"");
      ok = false;
    }
    if (t.to < 0) {
      problem(label + ": no state \"" + pt.to + "\"");
      ok = false;
    }
    // The loop goes on after a bad condition, so one Build reports all the mistakes of a
    // transition.
    for (const auto& pc : pt.conditions) {
      int p = c->FindParameter(pc.parameter);
      if (p < 0) {
        problem(label + ": no parameter \"" + pc.parameter + "\"");
        ok = false;
        continue;
      }
      AnimatorParameterType type = c->parameters_[static_cast<size_t>(p)].type;
      if (!ModeFits(pc.mode, type)) {
        problem(label + ": the condition on \"" + pc.parameter + "\" does not fit a " +
                AnimatorParameterTypeName(type));
        ok = false;
        continue;
      }
      t.conditions.push_back({p, pc.mode, pc.threshold});
    }
    // Left out before an index is taken, so the numbers handed out below match positions in
    // transitions_.
    if (!ok) continue;
    t.hasExitTime = pt.hasExitTime;
    t.exitTime = pt.exitTime < 0 ? 0 : pt.exitTime;
    t.canTransitionToSelf = pt.canTransitionToSelf;
    int index = static_cast<int>(c->transitions_.size());
    c->transitions_.push_back(std::move(t));
    // The index goes on exactly one list, in the order the transitions were added. `from` is read
    // back from the stored element because t has been moved from.
    if (any)
      c->any_state_.push_back(index);
    else
      c->states_[static_cast<size_t>(c->transitions_.back().from)].transitions.push_back(index);
  }
  return c;
}

}  // namespace engine
