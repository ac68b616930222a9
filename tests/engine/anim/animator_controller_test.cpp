/*
 * Builds small controllers with AnimatorControllerBuilder and checks what Build makes of the
 * mistakes in them: what is logged, which transitions survive, how clips are repaired and in what
 * order their events come out. The table test starts from a correct two-state base and adds one
 * mistake per case, so a logged line can be traced to that mistake. The log capture has to be in
 * place before the builder is used. The last test puts a built controller on a figure and asks
 * which clip events no behaviour there would answer.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/clip_event_check.h"
#include "engine/platform/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorControllerBuilder;

struct ProblemCase {
  const char* name;
  std::function<void(AnimatorControllerBuilder&)> add;
  // A part of the expected log line, or null when the case must log no error.
  const char* logged;
  size_t transitions;  // kept in the controller (the base has one)
};

TEST(AnimatorController, BuildReportsEachMistakeAndDropsBadTransitions) {
  const ProblemCase cases[] = {
      {"valid", [](auto&) {}, nullptr, 1},
      {"unknown target", [](auto& b) { b.AddTransition("Idle", "Nowhere"); },
       "transition Idle -> Nowhere: no state \"Nowhere\"", 1},
      {"unknown source", [](auto& b) { b.AddTransition("Nowhere", "Idle"); },
       "no state \"Nowhere\"", 1},
      {"unknown parameter", [](auto& b) { b.AddAnyStateTransition("Run").When("Sped"); },
       "transition any state -> Run: no parameter \"Sped\"", 1},
      {"greater on a bool", [](auto& b) { b.AddTransition("Idle", "Run").WhenGreater("Catch", 0); },
       "the condition on \"Catch\" does not fit a bool", 1},
      {"bool false on a trigger", [](auto& b) { b.AddTransition("Idle", "Run").WhenNot("PickUp"); },
       "does not fit a trigger", 1},
      {"equals on a float", [](auto& b) { b.AddTransition("Idle", "Run").WhenEquals("Speed", 1); },
       "does not fit a float", 1},
      {"duplicate state", [](auto& b) { b.AddState("Idle", AnimationClip("Other", 2.0f)); },
       "state \"Idle\" declared twice", 1},
      {"duplicate parameter", [](auto& b) { b.AddBool("Speed"); },
       "parameter \"Speed\" declared twice", 1},
      {"unknown default", [](auto& b) { b.SetDefaultState("Dive"); },
       "default state \"Dive\" does not exist", 1},
      {"clip without length", [](auto& b) { b.AddState("Blink", AnimationClip("Blink", 0)); },
       "state \"Blink\": clip length", 1},
      {"event outside its clip",
       [](auto& b) { b.AddState("Throw", AnimationClip("Throw", 1).Event(1.5f, "ThrowBall")); },
       "event ThrowBall at 1.500000 s lies outside its clip", 1},
      {"event without an operation",
       [](auto& b) { b.AddState("Throw", AnimationClip("Throw", 1).Event(0.5f, "")); },
       "an event without an operation", 1},
  };
  // Every case gets its own capture and builder, so neither a log line nor a state can leak into
  // the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScopedLogCapture capture;
    AnimatorControllerBuilder b("Fielder");
    b.AddFloat("Speed").AddTrigger("PickUp").AddBool("Catch");
    b.AddState("Idle", AnimationClip("Idle", 1, true));
    b.AddState("Run", AnimationClip("Run", 0.6f, true));
    b.AddTransition("Idle", "Run").WhenGreater("Speed", 0.5f);
    // The mistake goes in after the base, so a duplicate clashes with a name already taken and the
    // first declaration is the one that stays.
    c.add(b);
    auto controller = b.Build();
    if (c.logged) {
      // This has to be an ASSERT: the failure message below reads entries[0], which does not exist
      // when nothing was logged.
      ASSERT_EQ(capture.sink.entries.size(), 1u);
      EXPECT_TRUE(capture.sink.Contains(c.logged)) << capture.sink.entries[0].line;
      EXPECT_TRUE(capture.sink.entries[0].line.starts_with("Animator controller Fielder: "));
    } else {
      EXPECT_FALSE(capture.sink.HasErrors());
    }
    EXPECT_EQ(controller->transitions().size(), c.transitions);
    // Idle was added first and stays the default even when SetDefaultState names a state that does
    // not exist.
    EXPECT_EQ(controller->states()[controller->defaultState()].name, "Idle");
  }
}

TEST(AnimatorController, RepairedClipsStayPlayable) {
  engine::ScopedLogCapture capture;
  AnimatorControllerBuilder b("Test");
  b.AddState("Blink", AnimationClip("Blink", -1));
  // Both events lie outside the 1 s clip, on opposite sides. 1.5 is pulled back to 1 and -1 up to
  // 0, and the result is in time order, so Pick comes first although it was added second.
  b.AddState("Throw", AnimationClip("Throw", 1).Event(1.5f, "ThrowBall").Event(-1, "Pick"));
  auto c = b.Build();
  EXPECT_EQ(c->states()[0].clip.length, AnimatorControllerBuilder::kMinClipLength);
  const auto& events = c->states()[1].clip.events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].function, "Pick");
  EXPECT_EQ(events[0].time, 0.0f);
  EXPECT_EQ(events[1].time, 1.0f);
}

TEST(AnimatorController, EventWalkFindsOperationsNoBehaviourHas) {
  engine::Engine e;
  AnimatorControllerBuilder b("Bowler");
  // Added at 1.0, 0.2 and 0.9 s, the events are walked as 0.2, 0.9, 1.0: time order within a
  // state, with the states in the order they were added.
  b.AddState("Bowl", AnimationClip("Bowl", 1.5f)
                         .Event(1.0f, "TakeInt", 1)
                         .Event(0.2f, "Ping")
                         .Event(0.9f, "OnThrowBal"));
  b.AddState("Catch", AnimationClip("Catch", 1).Event(0.4f, "Catch"));
  auto controller = b.Build();

  std::vector<std::string> walked;
  controller->ForEachEvent([&](const engine::AnimatorState& s, const engine::AnimationEvent& ev) {
    walked.push_back(s.name + "/" + ev.function);
  });
  EXPECT_EQ(walked, (std::vector<std::string>{"Bowl/Ping", "Bowl/OnThrowBal", "Bowl/TakeInt",
                                              "Catch/Catch"}));

  auto f = anim_test::MakeFigure(e, controller, nullptr);
  // Recorder registers Ping and TakeInt, so those two events are answered and the other two are
  // reported, in the order of the walk.
  EXPECT_EQ(engine::FindUnresolvedClipEvents(*f.anim),
            (std::vector<std::string>{"Bowl: OnThrowBal at 0.900 s", "Catch: Catch at 0.400 s"}));
  // A node without behaviours answers nothing, so all four events come back: three from Bowl and
  // one from Catch.
  engine::Node* bare = e.CreateNode("Bare");
  EXPECT_EQ(engine::FindUnresolvedClipEvents(*controller, *bare).size(), 4u);
}

}  // namespace
