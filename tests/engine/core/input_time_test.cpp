// Per-frame input from a script, and the clock the frame reads.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Input;
using engine::Time;
using engine::Vec2;

// Feeds the engine scripted pointer and key steps, or odd frame times and screen sizes, and checks
// what the static Input, Time and Screen readers then report. A script is attached with
// SetInputSource and used up one entry per frame, so the values read belong to the frame last
// stepped. The clock tests drive the same engine both through Time and directly, since the two
// share one state.
class InputTimeTest : public test_support::EngineTest {};

struct Seen {
  bool down, held, up, back;
  Vec2 at;
};

// Six script calls fill seven frames because Tap takes two, one to press and one to release. The
// eighth expected row is a frame with an empty script: the buttons are quiet and the position
// stays.
TEST_F(InputTimeTest, ScriptedStepsFillOneFrameEach) {
  engine::ScriptedInput script;
  engine.SetInputSource(&script);
  script.Press({100, 200});
  script.MoveTo({150, 210});
  script.Idle(1);
  script.Release({160, 220});
  script.Back();
  script.Tap({5, 6});
  const Seen expected[] = {
      {true, true, false, false, {100, 200}},   // pressed
      {false, true, false, false, {150, 210}},  // dragged
      {false, true, false, false, {150, 210}},  // held still
      {false, false, true, false, {160, 220}},  // released
      {false, false, false, true, {160, 220}},  // back key
      {true, true, false, false, {5, 6}},       // tap: press...
      {false, false, true, false, {5, 6}},      // ...then release
      {false, false, false, false, {5, 6}},     // nothing queued: as it was
  };
  for (const Seen& e : expected) {
    Step();
    SCOPED_TRACE(frame());
    EXPECT_EQ(Input::GetPointerDown(), e.down);
    EXPECT_EQ(Input::GetPointer(), e.held);
    EXPECT_EQ(Input::GetPointerUp(), e.up);
    EXPECT_EQ(Input::GetBackKeyDown(), e.back);
    EXPECT_EQ(Input::pointerPosition(), e.at);
  }
  const engine::ScriptedInput& view = script;
  EXPECT_TRUE(view.empty());
}

// An up event needs an earlier press, yet the position that comes with the release is still taken
// over.
TEST_F(InputTimeTest, ReleaseWithoutPressIsNoPointerUp) {
  engine::ScriptedInput script;
  engine.SetInputSource(&script);
  script.Release({1, 1});
  Step();
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vec2(1, 1));
}

TEST_F(InputTimeTest, WithoutASourceInputIsQuietAndThePointerStays) {
  engine::ScriptedInput script;
  engine.SetInputSource(&script);
  script.Press({7, 8});
  Step();
  // The pointer is still held when the source goes away, so the held state has to be cleared
  // rather than carried on.
  engine.SetInputSource(nullptr);
  Step();
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), Vec2(7, 8));
}

TEST_F(InputTimeTest, ClockScalesGameTimeButCountsEveryFrame) {
  Step(30);
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-6);
  Time::SetTimeScale(0);
  Step(10);
  EXPECT_EQ(Time::frameCount(), 40);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), test_support::kFrameDt);
  EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-6);
  // Real time covers all 40 frames, whereas game time stopped at 0.5 s when the scale became 0.
  EXPECT_NEAR(Time::unscaledTime(), 40.0f / 60, 1e-5);
  Time::SetTimeScale(2);
  Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 2 * test_support::kFrameDt);
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0) << "a negative scale clamps to 0";
}

TEST_F(InputTimeTest, BadFrameTimesDoNotPoisonTheClock) {
  Step(6);
  double before = engine.time();
  engine.Step(-1);
  engine.Step(std::numeric_limits<float>::quiet_NaN());
  // A scale that is not a number reads back as 0, which would stop game time, so the test sets it
  // to 1 before the next good frame.
  engine.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(engine.timeScale(), 0);
  engine.SetTimeScale(1);
  Step();
  EXPECT_TRUE(std::isfinite(engine.time()));
  EXPECT_NEAR(engine.time(), before + test_support::kFrameDt, 1e-6);
  // Six good frames, two bad ones and one good one make 9: a bad frame time adds nothing to the
  // clock, but its frame is counted.
  EXPECT_EQ(engine.frameCount(), 9);
}

TEST_F(InputTimeTest, ScreenSizeIsAtLeastOnePixel) {
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  engine.SetScreenSize(0, -5);
  EXPECT_EQ(engine::Screen::width(), 1);
  EXPECT_EQ(engine::Screen::height(), 1);
}

}  // namespace
