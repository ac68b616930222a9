/*
 * Gives a component timed calls, routines and messages by passing them on. Calls and routines are
 * handed to the engine together with this behaviour as their owner, and messages go to its node.
 * Nothing is stored here.
 */
#include "engine/core/behaviour.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
  // The node is tested before it is used, so this can be asked without one.
  return enabled && !IsDestroying() && node() && node()->activeInHierarchy();
}

void Behaviour::Invoke(std::string_view name, float seconds) {
  engine().AddCall(this, name, seconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
  // A rate of 0 or below, or NaN, is passed as 0, the same as Invoke passes for a single call.
  engine().AddCall(this, name, seconds, repeatRate > 0 ? repeatRate : 0);
}

void Behaviour::CancelInvoke(std::string_view name) { engine().CancelCalls(this, name, false); }
void Behaviour::CancelInvoke() { engine().CancelCalls(this, {}, true); }
bool Behaviour::IsInvoking(std::string_view name) const { return engine().HasCall(this, name, false); }
bool Behaviour::IsInvoking() const { return engine().HasCall(this, {}, true); }

RoutineId Behaviour::StartRoutine(Routine routine) { return engine().AddRoutine(this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineId id) {
  // An id of 0 names no routine here, so stopping an unset id does nothing.
  if (id) engine().StopRoutines(this, id, false);
}
void Behaviour::StopAllRoutines() { engine().StopRoutines(this, 0, true); }

int Behaviour::SendMessage(std::string_view name, const MessageArg& arg, bool requireReceiver) {
  return node()->SendMessage(name, arg, requireReceiver);
}

}  // namespace engine
