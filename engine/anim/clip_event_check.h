#pragma once
// Checks that every clip event of a controller names an operation of the behaviours on the node
// that will play it, so a misspelt event shows up in a test and not in the middle of a match.

#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine {

class Node;
class Animator;

// One line per event that no behaviour of `node` registers: "<state>: <operation> at <t> s".
// Empty when every event resolves.
std::vector<std::string> FindUnresolvedClipEvents(const AnimatorController& controller,
                                                  const Node& node);
// The same for an animator's own controller on its own node.
std::vector<std::string> FindUnresolvedClipEvents(const Animator& animator);

}  // namespace engine
