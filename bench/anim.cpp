// Animation cost of a full field: 50 figures running fielder-like controllers, with clip events
// on every state, speed changes and pick-up triggers, stepped at 60 frames a second.
//
//   bench_anim --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Budget: the animation phase of one frame (BM_AnimatePhase) at most 20 us median.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/anim/animator_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace {

constexpr int kFigures = 50;
constexpr float kFrame = 1.0f / 60;

class Receiver : public engine::Behaviour {
 public:
  long long calls = 0;
  long long sum = 0;
  void Register(engine::Messages& m) override {
    m.Add("Picked", &Receiver::Picked);
    m.Add("ThrowBall", &Receiver::ThrowBall);
    m.Add("Footfall", &Receiver::Footfall);
    m.Add("Sway", &Receiver::Sway);
    m.Add("Sound", &Receiver::Sound);
  }
  void Picked() { ++calls; }
  void ThrowBall() { ++calls; }
  void Footfall(int foot) { ++calls, sum += foot; }
  void Sway(float amount) { ++calls, sum += static_cast<long long>(amount); }
  void Sound(const std::string& name) { ++calls, sum += static_cast<long long>(name.size()); }
};

std::shared_ptr<const engine::AnimatorController> Fielder() {
  using engine::AnimationClip;
  engine::AnimatorControllerBuilder b("Fielder");
  b.AddFloat("Speed").AddTrigger("PickUp").AddBool("Catch");
  b.AddState("Idle",
             AnimationClip("Idle", 1.0f, true).Event(0, "Sway", 0.0f).Event(0.5f, "Sway", 1.0f));
  b.AddState("Run", AnimationClip("Run", 0.4f, true)
                        .Event(0, "Footfall", 0)
                        .Event(0.1f, "Sound", std::string("Step"))
                        .Event(0.2f, "Footfall", 1)
                        .Event(0.3f, "Sway", 0.5f));
  b.AddState("PickUp",
             AnimationClip("PickUp", 0.6f).Event(0.2f, "Picked").Event(0.5f, "ThrowBall"));
  b.AddState("Catch", AnimationClip("Catch", 0.8f).Event(0.3f, "Picked").Event(0.7f, "ThrowBall"));
  b.AddAnyStateTransition("PickUp").When("PickUp");
  b.AddAnyStateTransition("Catch").When("Catch");
  b.AddTransition("Idle", "Run").WhenGreater("Speed", 0.5f);
  b.AddTransition("Run", "Idle").WhenLess("Speed", 0.5f);
  b.AddTransition("PickUp", "Idle").ExitTime(1);
  b.AddTransition("Catch", "Idle").WhenNot("Catch").ExitTime(1);
  return b.Build();
}

struct Field {
  engine::Engine engine;
  std::vector<engine::Animator*> animators;
  std::vector<Receiver*> receivers;
  long long frame = 0;

  Field() {
    auto controller = Fielder();
    for (int i = 0; i < kFigures; ++i) {
      engine::Node* n = engine.CreateNode("Fielder" + std::to_string(i));
      receivers.push_back(n->AddComponent<Receiver>());
      animators.push_back(n->AddComponent<engine::Animator>(controller));
    }
  }

  // What the fielders' behaviours do to their animators in a frame: run and stop every 1.5 s,
  // pick the ball up every 2 s, a catch now and then, each figure on its own phase.
  void DriveParameters() {
    ++frame;
    for (int i = 0; i < kFigures; ++i) {
      engine::Animator* a = animators[static_cast<size_t>(i)];
      long long t = frame + i * 7;
      a->SetFloat("Speed", (t / 90) % 2 ? 1.0f : 0.0f);
      if (t % 120 == 0) a->SetTrigger("PickUp");
      if (t % 300 == 0) a->SetBool("Catch", true);
      if (t % 300 == 40) a->SetBool("Catch", false);
    }
  }

  long long Calls() const {
    long long n = 0;
    for (auto* r : receivers) n += r->calls;
    return n;
  }
};

// The animation phase alone: parameter writes plus AnimatorSystem::Animate for one frame.
void BM_AnimatePhase(benchmark::State& state) {
  Field field;
  auto& system = field.engine.GetSystem<engine::AnimatorSystem>();
  for (int i = 0; i < 600; ++i) {  // settle into the mix of states
    field.DriveParameters();
    system.Animate(kFrame);
  }
  long long before = field.Calls();
  for (auto _ : state) {
    field.DriveParameters();
    system.Animate(kFrame);
  }
  state.counters["events/frame"] = benchmark::Counter(static_cast<double>(field.Calls() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AnimatePhase)->Unit(benchmark::kMicrosecond);

// A whole engine frame with only the figures in it, for scale.
void BM_EngineFrame(benchmark::State& state) {
  Field field;
  for (int i = 0; i < 600; ++i) {
    field.DriveParameters();
    field.engine.Step(kFrame);
  }
  for (auto _ : state) {
    field.DriveParameters();
    field.engine.Step(kFrame);
  }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// Worst case: every figure's clip has an event in every frame.
void BM_AnimateEventEveryFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::AnimationClip clip("Shiver", 0.5f, true);
  for (int k = 0; k < 30; ++k) clip.Event(static_cast<float>(k) / 60, "Footfall", k);
  engine::AnimatorControllerBuilder b("Shiver");
  b.AddState("Shiver", clip);
  auto controller = b.Build();
  std::vector<Receiver*> receivers;
  for (int i = 0; i < kFigures; ++i) {
    engine::Node* n = engine.CreateNode("Figure");
    receivers.push_back(n->AddComponent<Receiver>());
    n->AddComponent<engine::Animator>(controller);
  }
  auto& system = engine.GetSystem<engine::AnimatorSystem>();
  for (auto _ : state) system.Animate(kFrame);
  long long calls = 0;
  for (auto* r : receivers) calls += r->calls;
  state.counters["events/frame"] =
      benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AnimateEventEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
