/*
 * Drives an animator from outside, as game code would: setting and reading parameters, forcing
 * states with Play, switching the figure off and on, and replacing its controller. Calls made
 * between steps change parameters and the current state at once, but clip events wait for the next
 * step, so the tests check the animator right after a call and the log after stepping. Most share
 * the Keeper controller, whose starting values differ from what the tests set, so that a reset can
 * be told from a value left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::kFrame;
using anim_test::MakeFigure;
using anim_test::MarkedClip;
using anim_test::StepFrames;
using engine::AnimatorControllerBuilder;
using Log = std::vector<std::string>;

// Idle is added first and so is the starting state. No transition reads a parameter: a set trigger
// stays set until something clears it, and Run is reached by Play alone. PickUp names both a
// trigger and a state, which do not clash.
std::shared_ptr<const engine::AnimatorController> Keeper() {
  AnimatorControllerBuilder b("Keeper");
  b.AddTrigger("PickUp").AddBool("Ready", true).AddInteger("CatchId", 2).AddFloat("Speed", 0.5f);
  b.AddState("Idle", MarkedClip("Idle", 1.0f, true));
  b.AddState("Run", MarkedClip("Run", 1.0f, true));
  b.AddState("PickUp", MarkedClip("PickUp", 1.0f, false));
  b.AddTransition("PickUp", "Idle").ExitTime(1);
  return b.Build();
}

TEST(AnimatorParameters, EachTypeSetsGetsAndResets) {
  engine::ScopedLogCapture capture;
  engine::Engine e;
  auto f = MakeFigure(e, Keeper(), nullptr);
  engine::Animator& a = *f.anim;

  // Starting values are the controller's.
  EXPECT_FALSE(a.GetTrigger("PickUp"));
  EXPECT_TRUE(a.GetBool("Ready"));
  EXPECT_EQ(a.GetInteger("CatchId"), 2);
  EXPECT_EQ(a.GetFloat("Speed"), 0.5f);

  // Each value set here differs from its starting value, so the checks after the resets cannot
  // pass by chance.
  a.SetTrigger("PickUp");
  a.SetBool("Ready", false);
  a.SetInteger("CatchId", -1);
  a.SetFloat("Speed", 1);
  EXPECT_TRUE(a.GetTrigger("PickUp"));
  EXPECT_FALSE(a.GetBool("Ready"));
  EXPECT_EQ(a.GetInteger("CatchId"), -1);
  EXPECT_EQ(a.GetFloat("Speed"), 1.0f);

  a.ResetTrigger("PickUp");
  a.ResetToDefault("CatchId");
  EXPECT_FALSE(a.GetTrigger("PickUp"));
  EXPECT_EQ(a.GetInteger("CatchId"), 2);
  EXPECT_FALSE(a.GetBool("Ready"));  // the others are untouched

  a.SetTrigger("PickUp");
  a.ResetParameters();
  EXPECT_FALSE(a.GetTrigger("PickUp"));
  // Ready was still false after the single resets above, so it is ResetParameters that brings it
  // back to true.
  EXPECT_TRUE(a.GetBool("Ready"));
  EXPECT_EQ(a.GetFloat("Speed"), 0.5f);
  EXPECT_FALSE(capture.sink.HasErrors());
}

TEST(AnimatorParameters, UnknownNamesAndWrongTypesAreLoggedAndChangeNothing) {
  engine::ScopedLogCapture capture;
  engine::Engine e;
  auto f = MakeFigure(e, Keeper(), nullptr);
  engine::Animator& a = *f.anim;

  // A setter of the wrong type must not convert: the trigger stays unset here, and CatchId below
  // keeps its 2 instead of taking 3.
  a.SetBool("PickUp", true);  // a trigger
  EXPECT_FALSE(a.GetTrigger("PickUp"));
  EXPECT_TRUE(capture.sink.Contains("\"PickUp\" on Figure is a trigger"));

  a.SetFloat("CatchId", 3);  // an int
  EXPECT_EQ(a.GetInteger("CatchId"), 2);
  EXPECT_TRUE(capture.sink.Contains("\"CatchId\" on Figure is a int"));

  // Cleared so that the messages from the wrong-type calls cannot satisfy the checks that follow.
  capture.sink.Clear();
  // This differs from the real parameter in one letter's case, so names are matched
  // case-sensitively. An unknown float reads as 0.
  a.SetTrigger("Pickup");
  EXPECT_EQ(a.GetFloat("Sped"), 0.0f);
  EXPECT_TRUE(capture.sink.Contains("no animator parameter \"Pickup\""));
  EXPECT_TRUE(capture.sink.Contains("no animator parameter \"Sped\""));
  EXPECT_FALSE(a.HasParameter("Pickup"));
  EXPECT_TRUE(a.HasParameter("Speed"));

  capture.sink.Clear();
  a.Play("Dive");
  EXPECT_TRUE(capture.sink.Contains("no animator state \"Dive\""));
  // A refused Play leaves the animator in the state it was in.
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
}

TEST(AnimatorParameters, PlayStartsTheStateInTheNextFrame) {
  engine::Engine e;
  Log log;
  auto f = MakeFigure(e, Keeper(), &log);
  StepFrames(e, 10);
  f.anim->Play("PickUp");
  // Play switches the state at once and rewinds it, yet nothing is logged before the next step.
  // Ten frames are too few for Idle's middle, so its start is still the last mark.
  EXPECT_TRUE(f.anim->IsInState("PickUp"));
  EXPECT_EQ(f.anim->normalizedTime(), 0.0);
  EXPECT_EQ(log.back(), "1 Idle.Start");
  e.Step(kFrame);
  EXPECT_EQ(log.back(), "11 PickUp.Start");
  // Frame 11 was PickUp's first, so 29 more make 30 frames, or 0.5 s, on frame 40. With a 1 s
  // clip, normalised time and seconds are the same number.
  StepFrames(e, 29);
  EXPECT_EQ(log.back(), "40 PickUp.Half");
  EXPECT_NEAR(f.anim->normalizedTime(), 0.5, 1e-6);
  EXPECT_NEAR(f.anim->stateTime(), 0.5, 1e-6);
}

// Playing past the end: a one-shot's normalised time keeps counting while its pose holds.
TEST(AnimatorParameters, OneShotTimeCountsOnPastItsEnd) {
  engine::Engine e;
  AnimatorControllerBuilder b("Test");
  b.AddState("Hold", engine::AnimationClip("Hold", 0.5f, false));
  auto f = MakeFigure(e, b.Build(), nullptr);
  // 45 frames are 0.75 s, one and a half times the 0.5 s clip; the pose phase stops at 1.
  StepFrames(e, 45);
  EXPECT_NEAR(f.anim->normalizedTime(), 1.5, 1e-5);
  EXPECT_EQ(f.anim->posePhase(), 1.0f);
}

struct SleepCase {
  const char* name;
  // Plain function pointers suffice because the lambdas capture nothing; the figure and its parent
  // are passed in, and each case uses the one it needs.
  void (*off)(anim_test::Figure&, engine::Node* parent);
  void (*on)(anim_test::Figure&, engine::Node* parent);
};

// A figure that is switched off does nothing; switched on again it starts over from its default
// state with its triggers cleared and its other values kept.
TEST(AnimatorParameters, SwitchedOffDoesNothingAndReturnsToTheDefaultState) {
  const SleepCase cases[] = {
      {"node", [](anim_test::Figure& f, engine::Node*) { f.node->SetActive(false); },
       [](anim_test::Figure& f, engine::Node*) { f.node->SetActive(true); }},
      {"parent", [](anim_test::Figure&, engine::Node* p) { p->SetActive(false); },
       [](anim_test::Figure&, engine::Node* p) { p->SetActive(true); }},
      {"animator disabled", [](anim_test::Figure& f, engine::Node*) { f.anim->enabled = false; },
       [](anim_test::Figure& f, engine::Node*) { f.anim->enabled = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Log log;
    engine::Node* parent = e.CreateNode("Fielders");
    auto f = MakeFigure(e, Keeper(), &log, parent);
    // Leaving the default state first makes the later return to Idle visible.
    f.anim->Play("Run");
    StepFrames(e, 10);
    f.anim->SetTrigger("PickUp");
    f.anim->SetFloat("Speed", 1);
    c.off(f, parent);
    // These are frames 11 to 70. Had the clip kept running, Run's middle would have been logged on
    // frame 30.
    StepFrames(e, 60);
    EXPECT_EQ(log, (Log{"1 Run.Start"}));
    c.on(f, parent);
    e.Step(kFrame);
    EXPECT_EQ(f.anim->GetCurrentStateName(), "Idle");
    // The restart comes on frame 71, the first one after switching on, and fires Idle's start
    // event again.
    EXPECT_EQ(log.back(), "71 Idle.Start");
    EXPECT_FALSE(f.anim->GetTrigger("PickUp"));
    EXPECT_EQ(f.anim->GetFloat("Speed"), 1.0f);
  }
}

TEST(AnimatorParameters, ReplacingTheControllerStartsAfresh) {
  engine::Engine e;
  Log log;
  auto f = MakeFigure(e, Keeper(), &log);
  f.anim->SetInteger("CatchId", 9);
  StepFrames(e, 5);
  AnimatorControllerBuilder b("Umpire");
  b.AddTrigger("Six");
  b.AddState("Stand", MarkedClip("Stand", 1.0f, true));
  f.anim->SetController(b.Build());
  // The parameters change together with the controller, before any step; the new default state's
  // start event waits for frame 6.
  EXPECT_FALSE(f.anim->HasParameter("CatchId"));
  e.Step(kFrame);
  EXPECT_EQ(log.back(), "6 Stand.Start");
  f.anim->SetController(nullptr);
  StepFrames(e, 5);  // an animator without a controller stands idle
  EXPECT_EQ(f.anim->GetCurrentStateName(), "");
}

}  // namespace
