#pragma once
// A component with lifecycle hooks, named operations, delayed calls and routines. The game's
// controllers, actors and triggers are behaviours.
//
// Hooks, in the order the engine calls them:
//   Awake       once, when the node is first active after the behaviour was created (for a scene,
//               after the whole scene is built, so every field the builder set is in place).
//   Start       once, at the start of the first frame in which the behaviour is active and enabled.
//   Update      every frame while active and enabled, after physics.
//   LateUpdate  every frame while active and enabled, after animators and tweens.
//   OnDestroy   once, when the node or the behaviour is destroyed.
// Physics hooks (collision begin/end, trigger enter/exit) run during the physics phase.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/messages.h"
#include "engine/core/routine.h"

namespace engine {

struct Collision;
class Collider;

class Behaviour : public Component {
 public:
  bool enabled = true;
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void Start() {}
  // The empty hooks mark the behaviour as one without its own, so the engine skips it after the
  // first frame (most of a scene's behaviours are buttons and marks with neither).
  virtual void Update() { no_update_ = true; }
  virtual void LateUpdate() { no_late_update_ = true; }
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

  // Fills the table of operations callable by name. Called once, right after attaching.
  virtual void Register(Messages& messages) {}
  const Messages& messages() const { return messages_; }

  // Named delayed calls: `name` must be a registered operation that takes nothing (anything else
  // is a logged error and nothing is queued). A delay of 0 runs in the next frame. Calls run on
  // game time: at time scale 0 they wait.
  void Invoke(std::string_view name, float seconds);
  void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();  // every pending call of this behaviour
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Routines.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Sends a message to this behaviour's node (see Node::SendMessage).
  int SendMessage(std::string_view name, const MessageArg& arg = {}, bool requireReceiver = true);

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Engine;
  friend class Node;
  Messages messages_;
  bool awoken_ = false;
  bool started_ = false;
  bool no_update_ = false, no_late_update_ = false;
};

}  // namespace engine
