/*
 * Steps figures through marked clips and compares the log their Recorder writes, in which the
 * frame number before each mark shows when an event fired as well as in what order. Most tests
 * build a one-state controller, make a figure from it, step the engine at 60 frames a second or in
 * one long step, and compare the whole log. Some hook onMark to change the figure from inside a
 * running event: another state, another controller, or the figure switched off or destroyed. Clip
 * time follows the engine's time scale and the animator and state speeds, while the frame count
 * goes on regardless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator_system.h"
#include "engine/platform/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::kFrame;
using anim_test::MakeFigure;
using anim_test::MarkedClip;
using anim_test::StepFrames;
using Log = std::vector<std::string>;

// The lone state is also the default, so it starts without a Play call, and with no transitions
// nothing but the steps moves its clip.
std::shared_ptr<const engine::AnimatorController> OneState(engine::AnimationClip clip) {
  engine::AnimatorControllerBuilder b("Test");
  b.AddState("Swing", std::move(clip));
  return b.Build();
}

struct CrossingCase {
  const char* name;
  bool loop;
  int frames;
  Log want;
};

// A 1 s clip at 60 frames a second: 0.5 s is crossed on frame 30, the end on frame 60.
TEST(AnimatorEvents, FireOncePerCrossingIncludingStartAndEnd) {
  const CrossingCase cases[] = {
      {"one-shot holds its last pose", false, 200, {"1 S.Start", "30 S.Half", "60 S.End"}},
      {"loop fires the end, then the next start",
       true,
       140,
       {"1 S.Start", "30 S.Half", "60 S.End", "60 S.Start", "90 S.Half", "120 S.End",
        "120 S.Start"}},
  };
  // The step counts run past the last expected event to show that nothing more fires. The one-shot
  // is silent for the 140 frames after its end. The loop stops at frame 140, before its third
  // middle would be due on frame 150.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Log log;
    MakeFigure(e, OneState(MarkedClip("S", 1.0f, c.loop)), &log);
    StepFrames(e, c.frames);
    EXPECT_EQ(log, c.want);
  }
}

TEST(AnimatorEvents, OneLongFrameCrossesEveryLoopItSpans) {
  engine::Engine e;
  Log log;
  auto f = MakeFigure(e, OneState(MarkedClip("S", 1.0f, true)), &log);
  // 2.25 s from zero crosses starts at 0, 1 and 2, middles at 0.5 and 1.5, and ends at 1 and 2;
  // the middle at 2.5 is not reached. All seven carry frame 1. Normalised time keeps the whole
  // loops and the pose phase just the fraction.
  e.Step(2.25f);
  EXPECT_EQ(log, (Log{"1 S.Start", "1 S.Half", "1 S.End", "1 S.Start", "1 S.Half", "1 S.End",
                      "1 S.Start"}));
  EXPECT_NEAR(f.anim->normalizedTime(), 2.25, 1e-6);
  EXPECT_NEAR(f.anim->posePhase(), 0.25f, 1e-6f);
}

TEST(AnimatorEvents, StandStillAtTimeScaleZero) {
  engine::Engine e;
  Log log;
  auto f = MakeFigure(e, OneState(MarkedClip("S", 1.0f, true)), &log);
  StepFrames(e, 20);
  double before = f.anim->normalizedTime();
  e.SetTimeScale(0);
  StepFrames(e, 200);
  EXPECT_EQ(log, Log{"1 S.Start"});
  // Exact equality is meant here: a frame at time scale zero must add nothing at all, not merely
  // very little.
  EXPECT_EQ(f.anim->normalizedTime(), before);
  e.SetTimeScale(1);
  StepFrames(e, 10);  // 20 + 10 frames of clip time: the middle, once
  // The frame count ran on through the pause, so the middle comes on frame 20 + 200 + 10 = 230.
  EXPECT_EQ(log, (Log{"1 S.Start", "230 S.Half"}));
}

TEST(AnimatorEvents, StartEventWaitsForTheFirstFrameWithTime) {
  engine::Engine e;
  Log log;
  e.SetTimeScale(0);
  MakeFigure(e, OneState(MarkedClip("S", 1.0f, false)), &log);
  StepFrames(e, 5);
  EXPECT_TRUE(log.empty());
  e.SetTimeScale(1);
  e.Step(kFrame);
  // The start event is neither fired on creation nor lost during the five frozen frames; it comes
  // on frame 6, the first one that moves clip time.
  EXPECT_EQ(log, Log{"6 S.Start"});
}

TEST(AnimatorEvents, EveryArgumentKindReachesItsOperation) {
  engine::Engine e;
  engine::AnimationClip clip("Args", 1.0f);
  clip.Event(0.1f, "Ping")
      .Event(0.2f, "TakeInt", 7)
      .Event(0.3f, "TakeFloat", 0.25f)
      .Event(0.4f, "TakeString", std::string("Hook"))
      .Event(0.5f, "TakeFloat", 3);  // an int reaches a float operation as a float
  auto f = MakeFigure(e, OneState(clip), nullptr);
  StepFrames(e, 60);
  EXPECT_EQ(f.rec->pings, 1);
  EXPECT_EQ(f.rec->ints, std::vector<int>{7});
  EXPECT_EQ(f.rec->floats, (std::vector<float>{0.25f, 3.0f}));
  EXPECT_EQ(f.rec->strings, std::vector<std::string>{"Hook"});
}

TEST(AnimatorEvents, AnEventWithoutAReceiverIsALoggedError) {
  engine::ScopedLogCapture capture;
  engine::Engine e;
  engine::AnimationClip clip("Lost", 1.0f);
  clip.Event(0.5f, "OnThrowBal");
  MakeFigure(e, OneState(clip), nullptr);
  // Frame 29 ends just short of 0.5 s. The missing operation is reported when its event comes due,
  // not when the controller is built or the figure made.
  StepFrames(e, 29);
  EXPECT_FALSE(capture.sink.HasErrors());
  e.Step(kFrame);
  EXPECT_TRUE(capture.sink.Contains("OnThrowBal"));
}

TEST(AnimatorEvents, EventsMarkedOutOfOrderFireInTimeOrder) {
  engine::Engine e;
  Log log;
  engine::AnimationClip clip("S", 1.0f);
  // b and c share a time, so the tie must keep the order in which they were added.
  clip.Event(0.2f, "Mark", std::string("b"))
      .Event(0.1f, "Mark", std::string("a"))
      .Event(0.2f, "Mark", std::string("c"));
  MakeFigure(e, OneState(clip), &log);
  // One step crosses all three marks, so the order in the log comes from the clip and not from
  // separate frames.
  e.Step(0.5f);
  EXPECT_EQ(log, (Log{"1 a", "1 b", "1 c"}));
}

TEST(AnimatorEvents, AnimatorsStepInCreationOrder) {
  engine::Engine e;
  Log log;
  // Both figures share one controller but keep their own clip time. The tags are set before the
  // first step, so even the start marks carry them.
  auto controller = OneState(MarkedClip("S", 1.0f, false));
  auto a = MakeFigure(e, controller, &log);
  auto b = MakeFigure(e, controller, &log);
  a.rec->tag = "A";
  b.rec->tag = "B";
  StepFrames(e, 30);
  EXPECT_EQ(log, (Log{"1 A:S.Start", "1 B:S.Start", "30 A:S.Half", "30 B:S.Half"}));
}

// An event whose operation forces another state: the old clip's later events in that frame are
// not fired, and the new state starts in the same frame.
TEST(AnimatorEvents, PlayFromAnEventCutsTheOldClipShort) {
  engine::Engine e;
  Log log;
  engine::AnimatorControllerBuilder b("Test");
  engine::AnimationClip a("A", 1.0f);
  // Both marks sit at 0.2 s, so A.late is already due in the same step when A.jump switches the
  // state.
  a.Event(0.2f, "Mark", std::string("A.jump")).Event(0.2f, "Mark", std::string("A.late"));
  b.AddState("A", a);
  b.AddState("B", MarkedClip("B", 1.0f, false));
  auto f = MakeFigure(e, b.Build(), &log);
  f.rec->onMark = [&](const std::string& what) {
    if (what == "A.jump") f.anim->Play("B");
  };
  e.Step(0.5f);
  EXPECT_EQ(log, (Log{"1 A.jump", "1 B.Start"}));
  EXPECT_TRUE(f.anim->IsInState("B"));
  // The 0.3 s left of the step is not handed on to B: its start event fires and its clock stays at
  // zero until the next step.
  EXPECT_EQ(f.anim->normalizedTime(), 0.0);
}

// The figure's only hold on its old controller goes while that controller's event is running.
TEST(AnimatorEvents, AnEventMayReplaceTheController) {
  engine::Engine e;
  Log log;
  engine::AnimationClip clip("Old", 1.0f);
  clip.Event(0.2f, "Mark", std::string("swap")).Event(0.2f, "Mark", std::string("late"));
  // The controller is passed as a temporary and no local keeps it, so the animator is its last
  // owner when the swap comes.
  auto f = MakeFigure(e, OneState(clip), &log);
  // This recorder's log stays null, so the swap mark is written once although two behaviours
  // receive it.
  f.node->AddComponent<anim_test::Recorder>();  // the message goes on to a second receiver
  f.rec->onMark = [&](const std::string& what) {
    if (what == "swap") f.anim->SetController(OneState(MarkedClip("New", 1.0f, false)));
  };
  e.Step(0.5f);
  EXPECT_EQ(log, (Log{"1 swap", "1 New.Start"}));
}

TEST(AnimatorEvents, AFigureSwitchedOffOrDestroyedByItsEventStopsFiring) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off");
    engine::Engine e;
    Log log;
    engine::AnimationClip clip("S", 1.0f, true);
    clip.Event(0.5f, "Mark", std::string("leave")).Event(0.5f, "Mark", std::string("after"));
    auto f = MakeFigure(e, OneState(clip), &log);
    // Mark writes to the log before it calls onMark, so "leave" is recorded even when the handler
    // then destroys the node.
    f.rec->onMark = [&](const std::string& what) {
      if (what != "leave") return;
      if (destroy)
        f.node->Destroy();
      else
        f.node->SetActive(false);
    };
    // Two seconds of a looping 1 s clip would cross 0.5 s on frames 30 and 90, so a figure still
    // running would leave a second mark.
    StepFrames(e, 120);
    EXPECT_EQ(log, Log{"30 leave"});
    // A switched-off animator stays registered with the system so that it can come back; a
    // destroyed one is gone from the count.
    EXPECT_EQ(e.GetSystem<engine::AnimatorSystem>().animatorCount(), destroy ? 0u : 1u);
  }
}

struct SpeedCase {
  float animatorSpeed;
  float stateSpeed;
  // The frame on which 0.5 s of clip time is reached: 30 divided by the product of the two speeds.
  int halfFrame;  // 0: never within 120 frames
};

TEST(AnimatorEvents, SpeedsScaleClipTime) {
  // At 2 x 1 a frame moves the clip 1/30 s, so the middle comes on frame 15; 2 x 0.5 cancels out
  // to frame 30. With speed 0 or -1 the start event still fires, unlike at time scale zero, and
  // nothing follows it.
  const SpeedCase cases[] = {{1, 1, 30},    {2, 1, 15}, {1, 2, 15},
                             {2, 0.5f, 30}, {0, 1, 0},  {-1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animatorSpeed << " x " << c.stateSpeed);
    engine::Engine e;
    Log log;
    engine::AnimatorControllerBuilder b("Test");
    b.AddState("S", MarkedClip("S", 1.0f, false), c.stateSpeed);
    auto f = MakeFigure(e, b.Build(), &log);
    f.anim->speed = c.animatorSpeed;
    StepFrames(e, 120);
    Log want{"1 S.Start"};
    if (c.halfFrame) want.push_back(std::to_string(c.halfFrame) + " S.Half");
    ASSERT_GE(log.size(), 1u);
    // Just the front of the log is compared, because the end event also falls within the 120
    // frames when the clip runs. The min keeps the range valid when the log is shorter than
    // expected.
    EXPECT_EQ(Log(log.begin(), log.begin() + std::min(log.size(), want.size())), want);
    if (!c.halfFrame) {
      EXPECT_EQ(log.size(), 1u);
    }
  }
}

}  // namespace
