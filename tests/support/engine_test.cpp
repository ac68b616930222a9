/*
 * Drives a test's engine by fixed time steps, so equal frame counts mean equal play time, and
 * brackets node creation between BeginBuild and EndBuild.
 */
#include "tests/support/engine_test.h"

namespace test_support {

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(kFrameDt);
}

int EngineTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 1; i <= maxFrames; ++i) {
    engine.Step(kFrameDt);
    if (done()) return i;
  }
  return -1;
}

void EngineTest::Build(const std::function<void()>& build) {
  engine.BeginBuild();
  build();
  engine.EndBuild();
}

}  // namespace test_support
