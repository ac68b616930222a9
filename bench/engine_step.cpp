// Cost of one Engine::Step for a busy scene: 500 behaviours updating their nodes, 200 delayed
// calls pending (a few firing and re-arming every frame or so) and 100 routines waiting (half on
// seconds, half looping frame by frame), stepped at 60 frames a second.
//
//   bench_engine_step --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Budget: at most 100 us median per step.

#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace {

constexpr int kBehaviours = 500;
constexpr int kPendingCalls = 200;
constexpr int kRearming = 10;  // of the pending calls, these fire and queue themselves again
constexpr int kRoutines = 100;
constexpr float kFrame = 1.0f / 60;
constexpr float kNever = 1e9f;  // seconds: stays pending for the whole run

class Worker : public engine::Behaviour {
 public:
  long long fired = 0;
  void Update() override {
    engine::Node* n = node();
    n->localPosition.x += 0.001f;
    n->localRotation.y = -n->localRotation.y;
  }
  void Register(engine::Messages& m) override {
    m.Add("Later", &Worker::Later);
    m.Add("Rearm", &Worker::Rearm);
  }
  void Later() { ++fired; }
  void Rearm() {
    ++fired;
    Invoke("Rearm", 0.05f);  // about every third frame
  }
};

engine::Routine WaitLoop(Worker* w, float seconds) {
  for (;;) {
    co_await engine::WaitSeconds(seconds);
    ++w->fired;
  }
}

engine::Routine FrameLoop(Worker* w) {
  for (;;) {
    co_await engine::NextFrame();
    ++w->fired;
  }
}

// A stand of ten blocks of fifty seats: the workers sit two levels down, as game actors do.
void BuildScene(engine::Engine& e, std::vector<Worker*>& workers) {
  e.BeginBuild();
  engine::Node* stand = e.CreateNode("Stand");
  engine::Node* block = nullptr;
  for (int i = 0; i < kBehaviours; ++i) {
    if (i % 50 == 0) block = e.CreateNode("Block", stand);
    workers.push_back(e.CreateNode("Seat", block)->AddComponent<Worker>());
  }
  e.EndBuild();
  for (int i = 0; i < kPendingCalls; ++i) {
    Worker* w = workers[static_cast<size_t>(i)];
    if (i < kRearming)
      w->Invoke("Rearm", 0.01f * static_cast<float>(i % 5));
    else
      w->Invoke("Later", kNever);
  }
  for (int i = 0; i < kRoutines; ++i) {
    Worker* w = workers[static_cast<size_t>(kBehaviours - 1 - i)];
    if (i % 2 == 0)
      w->StartRoutine(WaitLoop(w, 0.1f + 0.05f * static_cast<float>(i % 7)));
    else
      w->StartRoutine(FrameLoop(w));
  }
  e.Step(kFrame);  // Start everything
}

void BM_EngineStep(benchmark::State& state) {
  engine::Engine e;
  std::vector<Worker*> workers;
  BuildScene(e, workers);
  for (auto _ : state) e.Step(kFrame);
  if (e.pendingCallCount() != kPendingCalls || e.routineCount() != kRoutines)
    state.SkipWithError("the scene lost calls or routines");
  long long fired = 0;
  for (Worker* w : workers) fired += w->fired;
  benchmark::DoNotOptimize(fired);
  state.counters["fired/step"] =
      benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
