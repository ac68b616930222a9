// One frame of the tween phase with 200 tweens running: moves and scales on UI-like nodes with
// a spread of easing curves, long enough that none ends during the measurement.

#include "engine/tween/tween.h"

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"

namespace {

constexpr int kTweens = 200;
constexpr float kDt = 1.0f / 60;

void Populate(engine::Engine& e) {
  engine::Node* canvas = e.CreateNode("Canvas");
  const engine::Ease eases[] = {engine::Ease::Linear, engine::Ease::EaseInCirc,
                                engine::Ease::EaseOutSine, engine::Ease::EaseInOutBack};
  for (int i = 0; i < kTweens; ++i) {
    engine::Node* n = e.CreateNode("Element", canvas);
    engine::Vec3 to{1280.0f + i, 0, 0};
    auto handle = i % 2 ? engine::Tween::MoveLocal(n, to, 1e6f) : engine::Tween::Scale(n, to, 1e6f);
    handle.SetEase(eases[i % 4]);
  }
}

// The tween phase alone, as the engine calls it each frame.
void BM_TweenPhase200(benchmark::State& state) {
  engine::Engine e;
  Populate(e);
  e.Step(kDt);  // past the frame they were made in
  auto& tweens = e.GetSystem<engine::TweenSystem>();
  for (auto _ : state) tweens.Tween(kDt);
  state.counters["running"] = tweens.runningCount();
}
BENCHMARK(BM_TweenPhase200);

// A whole engine frame with nothing but the 200 tweens in it.
void BM_FrameWith200Tweens(benchmark::State& state) {
  engine::Engine e;
  Populate(e);
  for (auto _ : state) e.Step(kDt);
  state.counters["running"] = e.GetSystem<engine::TweenSystem>().runningCount();
}
BENCHMARK(BM_FrameWith200Tweens);

}  // namespace
