/*
 * Gathers the node's behaviours once, then has the controller visit its clip events and adds a
 * line for each one that none of them has a message for.
 */
#include "engine/anim/clip_event_check.h"

#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/node.h"

namespace engine {

std::vector<std::string> FindUnresolvedClipEvents(const AnimatorController& controller,
                                                  const Node& node) {
  std::vector<Behaviour*> behaviours = node.GetComponents<Behaviour>();
  std::vector<std::string> out;
  controller.ForEachEvent([&](const AnimatorState& state, const AnimationEvent& event) {
    // One match is enough; the return ends only this event's visit.
    for (Behaviour* b : behaviours)
      if (b->messages().Has(event.function)) return;
    char when[32];
    std::snprintf(when, sizeof when, "%.3f", event.time);
    out.push_back(state.name + ": " + event.function + " at " + when + " s");
  });
  return out;
}

std::vector<std::string> FindUnresolvedClipEvents(const Animator& animator) {
  // An animator without controller or node gives an empty list, just like one whose events all
  // resolve.
  if (!animator.controller() || !animator.node()) return {};
  return FindUnresolvedClipEvents(*animator.controller(), *animator.node());
}

}  // namespace engine
