/*
 * Checks which transition an animator takes, in which frame it takes it, and what becomes of
 * triggers on the way. Each test builds a small controller, puts it on a figure in a fresh engine,
 * sets parameters and then steps, because transitions are looked for during a step. Where timing
 * matters, marked clips write their events to a log as frame number, clip and event, such as "11
 * Pull.Start". A frame lasts 1/60 s, so clip lengths turn into exact frame numbers: half a second
 * is 30 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::kFrame;
using anim_test::MakeFigure;
using anim_test::MarkedClip;
using anim_test::StepFrames;
using engine::AnimatorControllerBuilder;
using Log = std::vector<std::string>;

// A batsman's stance and one shot: the trigger "Pull" plays the shot, which returns to the
// stance when its clip ends.
std::shared_ptr<const engine::AnimatorController> Batsman() {
  // "Pull" is both a trigger and a state: When takes the parameter's name, AddTransition the names
  // of states. The shot lasts 0.5 s, so one entered in frame n ends in frame n + 30.
  AnimatorControllerBuilder b("Batsman");
  b.AddTrigger("Pull");
  b.AddState("Stance", MarkedClip("Stance", 1.0f, true));
  b.AddState("Pull", MarkedClip("Pull", 0.5f, false));
  b.AddTransition("Stance", "Pull").When("Pull");
  // No condition stands beside the exit time, so reaching the end of the clip is enough to go
  // back.
  b.AddTransition("Pull", "Stance").ExitTime(1);
  return b.Build();
}

TEST(AnimatorTransitions, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  engine::Engine e;
  Log log;
  auto f = MakeFigure(e, Batsman(), &log);
  // Ten frames first, so the step after the trigger is frame 11 and the shot ends in frame 11 + 30
  // = 41.
  StepFrames(e, 10);
  f.anim->SetTrigger("Pull");
  e.Step(kFrame);
  EXPECT_TRUE(f.anim->IsInState("Pull"));
  EXPECT_FALSE(f.anim->GetTrigger("Pull"));
  EXPECT_EQ(log.back(), "11 Pull.Start");  // the new state starts in the frame of the trigger
  // The shot plays once and the stance comes back: the trigger does not fire twice.
  StepFrames(e, 60);
  EXPECT_TRUE(f.anim->IsInState("Stance"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "41 Pull.End"), 1);
  // A trigger left set would start the shot again right after the stance returned, and this count
  // would then be 2.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& s) { return s.ends_with("Pull.Start"); }),
            1);
}

// A trigger that the current state cannot use waits, and replays the shot as soon as it can,
// unless it is reset first.
TEST(AnimatorTransitions, AnUnusedTriggerWaitsUntilResetOrUsed) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "left set");
    engine::Engine e;
    Log log;
    auto f = MakeFigure(e, Batsman(), &log);
    f.anim->SetTrigger("Pull");
    e.Step(kFrame);  // frame 1: into the shot
    // Set while the shot is playing. The one way out of "Pull" has no trigger condition, so
    // nothing can consume it there.
    f.anim->SetTrigger("Pull");
    StepFrames(e, 10);
    EXPECT_TRUE(f.anim->GetTrigger("Pull"));
    if (reset) f.anim->ResetTrigger("Pull");
    StepFrames(e, 20);  // frame 31: the shot ends, the stance starts
    // Holds even with the trigger still set: the return to the stance is the one change of this
    // frame, and the waiting trigger is used in the next, frame 32.
    EXPECT_TRUE(f.anim->IsInState("Stance"));
    e.Step(kFrame);
    EXPECT_EQ(f.anim->IsInState("Pull"), !reset);
    // Clear in both runs, for different reasons: the transition consumed it, or ResetTrigger had
    // cleared it.
    EXPECT_FALSE(f.anim->GetTrigger("Pull"));
  }
}

TEST(AnimatorTransitions, AnyStateFirstThenDefinitionOrder) {
  engine::Engine e;
  AnimatorControllerBuilder b("Umpire");
  b.AddTrigger("Go").AddBool("Cheer");
  b.AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
  b.AddState("Run", engine::AnimationClip("Run", 1.0f, true));
  b.AddState("Walk", engine::AnimationClip("Walk", 1.0f, true));
  b.AddState("Celebrate", engine::AnimationClip("Celebrate", 1.0f, true));
  // Both transitions out of "Idle" accept the same trigger, so the order of these two calls
  // decides. Swapped, they would lead to "Walk".
  b.AddTransition("Idle", "Run").When("Go");
  b.AddTransition("Idle", "Walk").When("Go");
  b.AddAnyStateTransition("Celebrate").When("Cheer");
  auto f = MakeFigure(e, b.Build(), nullptr);

  f.anim->SetTrigger("Go");
  e.Step(kFrame);
  EXPECT_EQ(f.anim->GetCurrentStateName(), "Run");

  f.anim->Play("Idle");
  f.anim->SetTrigger("Go");
  // Three transitions are now open at once. The one to "Celebrate" was defined last and still
  // wins, since any-state transitions go before those of the current state.
  f.anim->SetBool("Cheer", true);
  e.Step(kFrame);
  EXPECT_EQ(f.anim->GetCurrentStateName(), "Celebrate");
  EXPECT_TRUE(f.anim->GetTrigger("Go"));  // only the transition taken consumes its triggers
}

// The bool stays true, so the any-state condition holds in all 30 frames. By default the
// transition is passed over while its target is the current state, which gives one start. With
// self transitions allowed, the state is entered anew in each frame, which gives 30.
TEST(AnimatorTransitions, AnyStateReentersItsOwnTargetOnlyWhenAllowed) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "can transition to self" : "default");
    engine::Engine e;
    Log log;
    AnimatorControllerBuilder b("Keeper");
    b.AddBool("Ready");
    b.AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    b.AddState("Ready", MarkedClip("Ready", 1.0f, true));
    b.AddAnyStateTransition("Ready").When("Ready").CanTransitionToSelf(toSelf);
    auto f = MakeFigure(e, b.Build(), &log);
    f.anim->SetBool("Ready", true);
    StepFrames(e, 30);
    EXPECT_TRUE(f.anim->IsInState("Ready"));
    auto starts = std::count_if(log.begin(), log.end(),
                                [](const std::string& s) { return s.ends_with("Ready.Start"); });
    EXPECT_EQ(starts, toSelf ? 30 : 1);
  }
}

// One run of a 1 s clip whose transition needs both the bool "Go" and the exit time.
struct ExitCase {
  const char* name;
  bool loop;
  float exitTime;
  int goFrame;     // "Go" becomes true before this frame (0: from the start)
  int leaveFrame;  // the frame in which the figure is first in "Next"
};

// A 1 s clip entered at frame 0: normalised time n is reached on frame 60 n.
TEST(AnimatorTransitions, ExitTime) {
  // With exit time 0.5 a loop crosses it in frames 30, 90 and 150: "Go" at 10 catches 30, "Go" at
  // 40 has missed it and waits for 90. A one-shot has no later crossing, so once past its exit
  // time it leaves as soon as the condition holds. Exit time 2 counts loops since entry: 2 * 60 =
  // frame 120.
  const ExitCase cases[] = {
      {"one-shot leaves in the frame its end is reached", false, 1, 0, 60},
      {"one-shot past its exit time leaves when the condition comes", false, 0.5f, 45, 45},
      {"loop waits for the next crossing of its exit time", true, 0.5f, 40, 90},
      {"loop leaves at its first crossing", true, 0.5f, 10, 30},
      {"exit time past one waits for that loop", true, 2.0f, 0, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Log log;
    AnimatorControllerBuilder b("Test");
    b.AddBool("Go");
    b.AddState("Clip", MarkedClip("Clip", 1.0f, c.loop));
    b.AddState("Next", MarkedClip("Next", 1.0f, true));
    b.AddTransition("Clip", "Next").When("Go").ExitTime(c.exitTime);
    auto f = MakeFigure(e, b.Build(), &log);
    // 0 means "Next" has not been reached. The loop stops in the frame of the change, so the last
    // log entry belongs to that frame; with no change in 200 frames the check below fails on 0.
    int left = 0;
    for (int frame = 1; frame <= 200 && !left; ++frame) {
      if (frame == c.goFrame || (c.goFrame == 0 && frame == 1)) f.anim->SetBool("Go", true);
      e.Step(kFrame);
      if (f.anim->IsInState("Next")) left = frame;
    }
    EXPECT_EQ(left, c.leaveFrame);
    // The old clip's events of that frame come before the new state's start.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), std::to_string(c.leaveFrame) + " Next.Start");
  }
}

// The condition is put on the transition before the controller is built, while set acts on the
// running animator; taken says whether a single step must then change the state.
struct ConditionCase {
  const char* name;
  std::function<void(AnimatorControllerBuilder::TransitionRef&)> condition;
  std::function<void(engine::Animator&)> set;
  bool taken;
};

TEST(AnimatorTransitions, Conditions) {
  using T = AnimatorControllerBuilder::TransitionRef;
  using A = engine::Animator;
  // Greater and less are strict, so a value equal to the threshold fails both. Cases whose set
  // does nothing rely on a bool starting false and a trigger starting unset.
  const ConditionCase cases[] = {
      {"int equals, equal", [](T& t) { t.WhenEquals("I", 3); }, [](A& a) { a.SetInteger("I", 3); },
       true},
      {"int equals, other", [](T& t) { t.WhenEquals("I", 3); }, [](A& a) { a.SetInteger("I", 2); },
       false},
      {"int not equal, equal", [](T& t) { t.WhenNotEqual("I", 3); },
       [](A& a) { a.SetInteger("I", 3); }, false},
      {"int not equal, other", [](T& t) { t.WhenNotEqual("I", 3); },
       [](A& a) { a.SetInteger("I", -3); }, true},
      {"int greater, above", [](T& t) { t.WhenGreater("I", 3); },
       [](A& a) { a.SetInteger("I", 4); }, true},
      {"int greater, equal", [](T& t) { t.WhenGreater("I", 3); },
       [](A& a) { a.SetInteger("I", 3); }, false},
      {"int less, below", [](T& t) { t.WhenLess("I", 3); }, [](A& a) { a.SetInteger("I", 2); },
       true},
      {"int less, equal", [](T& t) { t.WhenLess("I", 3); }, [](A& a) { a.SetInteger("I", 3); },
       false},
      {"float greater, above", [](T& t) { t.WhenGreater("F", 0.5f); },
       [](A& a) { a.SetFloat("F", 0.51f); }, true},
      {"float greater, equal", [](T& t) { t.WhenGreater("F", 0.5f); },
       [](A& a) { a.SetFloat("F", 0.5f); }, false},
      {"float less, below", [](T& t) { t.WhenLess("F", 0.5f); },
       [](A& a) { a.SetFloat("F", 0.49f); }, true},
      {"float less, equal", [](T& t) { t.WhenLess("F", 0.5f); },
       [](A& a) { a.SetFloat("F", 0.5f); }, false},
      {"bool true, true", [](T& t) { t.When("B"); }, [](A& a) { a.SetBool("B", true); }, true},
      {"bool true, false", [](T& t) { t.When("B"); }, [](A& a) {}, false},
      {"bool false, false", [](T& t) { t.WhenNot("B"); }, [](A& a) {}, true},
      {"bool false, true", [](T& t) { t.WhenNot("B"); }, [](A& a) { a.SetBool("B", true); }, false},
      {"trigger, set", [](T& t) { t.When("T"); }, [](A& a) { a.SetTrigger("T"); }, true},
      {"trigger, unset", [](T& t) { t.When("T"); }, [](A& a) {}, false},
      {"all must hold", [](T& t) { t.WhenGreater("F", 0.5f).When("B"); },
       [](A& a) { a.SetFloat("F", 1); }, false},
      {"all hold", [](T& t) { t.WhenGreater("F", 0.5f).When("B"); },
       [](A& a) {
         a.SetFloat("F", 1);
         a.SetBool("B", true);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    AnimatorControllerBuilder b("Test");
    b.AddInteger("I").AddFloat("F").AddBool("B").AddTrigger("T");
    b.AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    b.AddState("Go", engine::AnimationClip("Go", 1.0f, true));
    auto t = b.AddTransition("Idle", "Go");
    // Must come before Build, so that the finished controller has the condition.
    c.condition(t);
    auto f = MakeFigure(e, b.Build(), nullptr);
    c.set(*f.anim);
    e.Step(kFrame);
    EXPECT_EQ(f.anim->IsInState("Go"), c.taken);
  }
}

// The engine's time scale stops transitions as well as clips: frames still run, but the trigger is
// neither used nor lost.
TEST(AnimatorTransitions, AtTimeScaleZeroATriggerWaits) {
  engine::Engine e;
  auto f = MakeFigure(e, Batsman(), nullptr);
  e.Step(kFrame);
  e.SetTimeScale(0);
  f.anim->SetTrigger("Pull");
  StepFrames(e, 10);
  EXPECT_TRUE(f.anim->IsInState("Stance"));
  EXPECT_TRUE(f.anim->GetTrigger("Pull"));
  e.SetTimeScale(1);
  e.Step(kFrame);
  EXPECT_TRUE(f.anim->IsInState("Pull"));
}

// Speed belongs to one animator and stops its clip time, yet transitions are still looked for in
// each frame, unlike under a time scale of 0.
TEST(AnimatorTransitions, AtSpeedZeroThePoseHoldsButTriggersStillSwitch) {
  engine::Engine e;
  auto f = MakeFigure(e, Batsman(), nullptr);
  f.anim->speed = 0;
  StepFrames(e, 10);
  EXPECT_EQ(f.anim->normalizedTime(), 0.0);
  f.anim->SetTrigger("Pull");
  e.Step(kFrame);
  EXPECT_TRUE(f.anim->IsInState("Pull"));
}

}  // namespace
