#pragma once
// A fresh Engine for each test, stepped at the headless rate of 60 frames a second.
//
//   class MyTest : public test_support::EngineTest {};
//   TEST_F(MyTest, ...) { Build([&] { ... create nodes ... }); Step(30); ... }

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/engine.h"

namespace test_support {

inline constexpr float kFrameDt = 1.0f / 60;  // seconds per headless frame

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(engine_.emplace()) {}
  // The engine goes down here, while the derived fixture's members still live: its teardown runs
  // OnDestroy hooks, which may write into them. Call this from an overriding TearDown.
  void TearDown() override { engine_.reset(); }

  // Steps `frames` frames of 1/60 s each.
  void Step(int frames = 1);
  // Steps until `done()` holds after a frame; returns the frames stepped, or -1 when it still
  // does not hold after `maxFrames` (default: one minute of play).
  int StepUntil(const std::function<bool()>& done, int maxFrames = 3600);
  // Runs `build` the way a scene is built: Awake follows once everything is in place.
  void Build(const std::function<void()>& build);
  long long frame() const { return engine.frameCount(); }

 private:
  std::optional<engine::Engine> engine_;

 protected:
  engine::Engine& engine;
};

}  // namespace test_support
