#pragma once
// A clip as the animator sees it: how long it runs, whether it loops, and the events marked on
// it. The poses themselves belong to the renderer, which reads the animator's state and time.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/messages.h"

namespace engine {

// At `time` seconds into the clip, `function` is called on the behaviours of the animator's node
// with `arg` (nothing, an int, a float or a string): the release frame, the contact frame, ...
struct AnimationEvent {
  float time = 0;
  std::string function;
  MessageArg arg;
};

struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string clipName, float seconds, bool looping = false)
      : name(std::move(clipName)), length(seconds), loop(looping) {}

  // Marks an event; reads like data: AnimationClip("Bowl", 1.4f).Event(0.9f, "OnThrowBall").
  AnimationClip& Event(float seconds, std::string function, MessageArg arg = {}) {
    events.push_back({seconds, std::move(function), std::move(arg)});
    return *this;
  }

  std::string name;
  float length = 1;  // seconds; a fielder's run loop is about 0.6, a bowling action about 1.5
  bool loop = false;
  std::vector<AnimationEvent> events;  // kept sorted by time once in a controller
};

}  // namespace engine
