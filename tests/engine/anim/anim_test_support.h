#pragma once
// A figure for animator tests: a node with an Animator and a Recorder behaviour that writes down
// every clip event it receives, with the frame it came in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace anim_test {

class Recorder : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;  // "<frame> <what>"
  std::string tag;                          // written before <what> when set: "<frame> tag:<what>"
  std::function<void(const std::string&)> onMark;

  int pings = 0;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> strings;

  void Register(engine::Messages& m) override {
    m.Add("Mark", &Recorder::Mark);
    m.Add("Ping", &Recorder::Ping);
    m.Add("TakeInt", &Recorder::TakeInt);
    m.Add("TakeFloat", &Recorder::TakeFloat);
    m.Add("TakeString", &Recorder::TakeString);
  }
  void Mark(const std::string& what) {
    if (log)
      log->push_back(std::to_string(engine::Time::frameCount()) + " " +
                     (tag.empty() ? what : tag + ":" + what));
    if (onMark) onMark(what);
  }
  void Ping() { ++pings; }
  void TakeInt(int v) { ints.push_back(v); }
  void TakeFloat(float v) { floats.push_back(v); }
  void TakeString(const std::string& v) { strings.push_back(v); }
};

// A clip whose events mark its start, middle and end as "<prefix>.Start", ".Half", ".End".
inline engine::AnimationClip MarkedClip(const std::string& prefix, float length, bool loop) {
  engine::AnimationClip clip(prefix, length, loop);
  clip.Event(0, "Mark", prefix + ".Start")
      .Event(length / 2, "Mark", prefix + ".Half")
      .Event(length, "Mark", prefix + ".End");
  return clip;
}

struct Figure {
  engine::Node* node;
  engine::Animator* anim;
  Recorder* rec;
};

inline Figure MakeFigure(engine::Engine& e, std::shared_ptr<const engine::AnimatorController> c,
                         std::vector<std::string>* log, engine::Node* parent = nullptr) {
  engine::Node* n = e.CreateNode("Figure", parent);
  auto* rec = n->AddComponent<Recorder>();
  rec->log = log;
  auto* anim = n->AddComponent<engine::Animator>(std::move(c));
  return {n, anim, rec};
}

constexpr float kFrame = 1.0f / 60;

inline void StepFrames(engine::Engine& e, int frames, float dt = kFrame) {
  for (int i = 0; i < frames; ++i) e.Step(dt);
}

}  // namespace anim_test
