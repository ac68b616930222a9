/*
 * Runs tweens inside a real engine and compares the node's position or scale with the curve after
 * a known number of frames. Starting a tween moves nothing by itself; the engine's steps carry it
 * forward, so each test alternates between Tween calls and Frames. At 60 frames a second the
 * durations come out as whole frames, 0.25 s being 15 and 0.5 s being 30, which lets the tests
 * name the exact frame where a tween ends.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

struct Tweens : ::testing::Test {
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Must stay declared before node, whose initializer already calls it.
  Engine engine;
  Node* node = engine.CreateNode("Panel");
};

TEST_F(Tweens, MoveFollowsTheCurveAtEveryFrameAndLandsExactly) {
  const Vec3 to{100, -50, 7};
  for (Ease ease : {Ease::Linear, Ease::EaseInCirc, Ease::EaseOutSine}) {
    // The previous round left the node on the target, so without this reset the next curve would
    // have no distance to cover.
    node->localPosition = Vec3::Zero();
    Tween::MoveLocal(node, to, 0.5f).SetEase(ease);
    for (int k = 1; k < 30; ++k) {
      Frames(1);
      float share = Evaluate(ease, k * kDt / 0.5f);
      EXPECT_NEAR(node->localPosition.x, to.x * share, 1e-3) << EaseName(ease) << " frame " << k;
      EXPECT_NEAR(node->localPosition.y, to.y * share, 1e-3) << EaseName(ease) << " frame " << k;
      EXPECT_TRUE(Tween::IsTweening(node));
    }
    Frames(1);  // 30 frames of 1/60 s are the 0.5 s
    // Compared exactly, not nearly: the last frame has to set the target itself, with no rounding
    // left over from the steps.
    EXPECT_EQ(node->localPosition, to) << EaseName(ease);
    EXPECT_FALSE(Tween::IsTweening(node));
  }
}

TEST_F(Tweens, ScaleFollowsTheCurve) {
  node->localScale = Vec3::Zero();
  Tween::Scale(node, Vec3::One(), 0.45f).SetEase(Ease::EaseOutSine);
  // 0.45 s is 27 frames: 9 to look at the curve a third of the way, then 18 to the end.
  Frames(9);
  EXPECT_NEAR(node->localScale.x, Evaluate(Ease::EaseOutSine, 9 * kDt / 0.45f), 1e-4);
  Frames(18);
  EXPECT_EQ(node->localScale, Vec3::One());
}

TEST_F(Tweens, DelayHoldsStillAndTheStartIsTakenWhenItEnds) {
  Tween::MoveLocal(node, {100, 0, 0}, 0.25f).SetDelay(0.25f);
  Frames(5);
  EXPECT_EQ(node->localPosition, Vec3::Zero());
  node->localPosition = {40, 0, 0};  // moved by someone else while the tween waits
  Frames(10);                        // 15 frames: the delay is just over
  EXPECT_FLOAT_EQ(node->localPosition.x, 40);
  Frames(6);
  // The start is the 40 found when the delay ended, not the 0 from when the tween was made. Six of
  // 15 frames cover 0.4 of the remaining 60, giving 64.
  EXPECT_NEAR(node->localPosition.x, 40 + 60 * (6 * kDt / 0.25f), 1e-3);
  Frames(9);
  EXPECT_EQ(node->localPosition, Vec3(100, 0, 0));
}

TEST_F(Tweens, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
  Tween::MoveLocal(node, {600, 0, 0}, 1);
  Tween::Scale(node, {2, 2, 2}, 1);
  Frames(30);
  const float halfway = node->localPosition.x;
  EXPECT_NEAR(halfway, 300, 1e-2);

  // Starts from about 300 and runs 30 frames, so it should be near 150 after 15.
  TweenHandle back = Tween::MoveLocal(node, {0, 0, 0}, 0.5f);
  Frames(15);
  EXPECT_NEAR(node->localPosition.x, halfway / 2, 1e-2);  // from where the old one stopped
  Frames(15);
  EXPECT_EQ(node->localPosition, Vec3::Zero());
  EXPECT_FALSE(back.IsRunning());
  // Long enough for the replaced one-second move to have reached 600 had it still been running.
  Frames(60);
  EXPECT_EQ(node->localPosition, Vec3::Zero());  // the old move never comes back
  EXPECT_EQ(node->localScale, Vec3(2, 2, 2));    // the scale ran on beside the moves
}

TEST_F(Tweens, TimeScaleZeroStandsStill) {
  Tween::MoveLocal(node, {60, 0, 0}, 1).SetDelay(0.1f);
  // 0.5 s less the 0.1 s delay leaves 0.4 s of movement, so the pause falls in mid-move, near x =
  // 24.
  Frames(30);
  const Vec3 paused = node->localPosition;
  engine.SetTimeScale(0);
  // Two seconds of real frames, more than the whole tween needs, so one that ignored the time
  // scale would finish here.
  Frames(120);
  EXPECT_EQ(node->localPosition, paused);
  EXPECT_TRUE(Tween::IsTweening(node));
  engine.SetTimeScale(1);
  Frames(36);  // 30 + 36 frames = 1.1 s of game time
  EXPECT_EQ(node->localPosition, Vec3(60, 0, 0));
}

TEST_F(Tweens, DestroyedNodeEndsItsTweens) {
  Node* child = engine.CreateNode("Button", node);
  Node* other = engine.CreateNode("Other");
  Tween::MoveLocal(child, {10, 0, 0}, 1);
  TweenHandle parentScale = Tween::Scale(node, Vec3::Zero(), 1);
  Tween::MoveLocal(other, {10, 0, 0}, 1);
  auto& system = engine.GetSystem<TweenSystem>();
  Frames(10);
  EXPECT_EQ(system.runningCount(), 3);

  node->Destroy();  // takes the child with it
  // No frame has run since Destroy, so the tweens of the node and its child must end at once, not
  // at the next step.
  EXPECT_FALSE(parentScale.IsRunning());
  EXPECT_EQ(system.runningCount(), 1);
  EXPECT_FALSE(Tween::MoveLocal(child, {20, 0, 0}, 1).IsRunning());  // too late for a new one
  Frames(2);
  EXPECT_EQ(system.runningCount(), 1);
  // With the 12 frames before, this takes the other node's 60-frame move past its end.
  Frames(60);
  EXPECT_EQ(other->localPosition, Vec3(10, 0, 0));
  EXPECT_EQ(system.runningCount(), 0);
}

TEST_F(Tweens, CancelStopsWhereItIs) {
  Tween::MoveLocal(node, {60, 0, 0}, 1);
  Frames(30);
  Tween::Cancel(node);
  EXPECT_FALSE(Tween::IsTweening(node));
  // Near x = 30: cancelling neither jumps to the target nor goes back to the start.
  const Vec3 stopped = node->localPosition;
  Frames(60);
  EXPECT_EQ(node->localPosition, stopped);
}

// Starts a move from its Update in the first frame, as a page's show step does.
class Starter : public Behaviour {
 public:
  void Update() override {
    // Without the flag each frame would replace the move with a new one, and it would never get
    // going.
    if (!started_tween) Tween::MoveLocal(node(), {15, 0, 0}, 0.25f);
    started_tween = true;
  }
  bool started_tween = false;
};

TEST_F(Tweens, ATweenMadeDuringAFrameCountsFromTheNextFrame) {
  node->AddComponent<Starter>();
  Frames(1);
  EXPECT_EQ(node->localPosition, Vec3::Zero());
  Frames(1);
  EXPECT_NEAR(node->localPosition.x, 1, 1e-4);  // one frame of fifteen
  // Sixteen frames in all for a 15-frame move, because the frame that made it does not count.
  Frames(14);
  EXPECT_EQ(node->localPosition, Vec3(15, 0, 0));
}

}  // namespace
}  // namespace engine
