// Routines: the body runs to its first wait at once; waits resume on game time, never in the
// frame they began; routines die with their node and stop when it is switched off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/platform/log.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using engine::Routine;
using ::testing::ElementsAre;

// Frames at which the body passed each of its marks.
using Marks = std::vector<long long>;

// Coroutines started on Probe nodes write the current frame number into a Marks list at chosen
// points, and the tests compare those lists with frames worked out by hand. A fresh engine stands
// at frame 0 and Step(n) plays n frames at 60 a second, so a routine started before the first Step
// marks 0, and half a second later is frame 30. The lists and flags are locals of the tests,
// reached through raw pointers, so they must outlive every Step that can resume a routine.
void Mark(Marks* marks) {
  marks->push_back(engine::Time::frameCount());
}

Routine WaitFor(float seconds, Marks* marks) {
  Mark(marks);
  co_await engine::WaitSeconds(seconds);
  Mark(marks);
}

Routine EveryFrame(Marks* marks) {
  for (;;) {
    Mark(marks);
    co_await engine::NextFrame();
  }
}

// Started in frame 0 this marks 0, then 1 after NextFrame, then 7, because 0.1 s is six frames at
// 60 a second.
Routine Steps(Marks* marks) {
  Mark(marks);
  co_await engine::NextFrame();
  Mark(marks);
  co_await engine::WaitSeconds(0.1f);
  Mark(marks);
}

class RoutineTest : public test_support::EngineTest {
 protected:
  Probe* MakeProbe(engine::Node* parent = nullptr) {
    return engine.CreateNode("N", parent)->AddComponent<Probe>();
  }
};

TEST_F(RoutineTest, BodyRunsToItsFirstWaitAtOnce) {
  Probe* p = MakeProbe();
  Marks marks;
  engine::RoutineId id = p->StartRoutine(Steps(&marks));
  EXPECT_NE(id, 0u);
  EXPECT_THAT(marks, ElementsAre(0));
  EXPECT_EQ(engine.routineCount(), 1u);
  Step(10);
  EXPECT_THAT(marks, ElementsAre(0, 1, 7));
  EXPECT_EQ(engine.routineCount(), 0u) << "a finished routine is gone";
}

struct WaitCase {
  const char* name;
  // A factory rather than a ready Routine: the coroutine has to be made inside the Update under
  // test, with that test's own list.
  std::function<Routine(Marks*)> make;
  int frames;  // from the frame that started it to the frame it resumes, at 60 frames a second
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WaitCase; messages then show the case's name instead of its raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}

class WaitTimingTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Started inside Update: routines run after Update in the same frame, so a wait that resumed in
// the frame it began would show up here as 0 frames.
TEST_P(WaitTimingTest, ResumesInTheFirstLaterFrameItsTimeHasPassed) {
  Probe* p = MakeProbe();
  Step(3);
  Marks marks;
  p->onUpdate = [&](Probe& self) {
    // Update runs every frame, but the body marks at once, so the empty check lets only the first
    // call, in frame 4, start a routine.
    if (marks.empty()) self.StartRoutine(GetParam().make(&marks));
  };
  // One frame starts the routine and `frames` more reach the resume. The last two are slack, so a
  // slightly late resume shows as a wrong difference and not as a missing mark.
  Step(GetParam().frames + 3);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[1] - marks[0], GetParam().frames);
}

// A wait ends in the first later frame by which its time has passed: 0.01 s is less than one frame
// of 1/60 s, so 1; 0.02 s lies between one and two frames, so 2. A zero wait and a predicate that
// is already true still cost one frame. The names become part of the test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AtSixtyFps, WaitTimingTest,
    ::testing::Values(WaitCase{"Zero", [](Marks* m) { return WaitFor(0, m); }, 1},
                      WaitCase{"Hundredth", [](Marks* m) { return WaitFor(0.01f, m); }, 1},
                      WaitCase{"OneFrame", [](Marks* m) { return WaitFor(1.0f / 60, m); }, 1},
                      WaitCase{"TwoHundredths", [](Marks* m) { return WaitFor(0.02f, m); }, 2},
                      WaitCase{"Half", [](Marks* m) { return WaitFor(0.5f, m); }, 30},
                      WaitCase{"Two", [](Marks* m) { return WaitFor(2, m); }, 120},
                      WaitCase{"NextFrame",
                               [](Marks* m) -> Routine {
                                 Mark(m);
                                 co_await engine::NextFrame();
                                 Mark(m);
                               },
                               1},
                      WaitCase{"UntilAlreadyTrue",
                               [](Marks* m) -> Routine {
                                 Mark(m);
                                 co_await engine::WaitUntil([] { return true; });
                                 Mark(m);
                               },
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, LongRunOfWaitsDoesNotDrift) {
  Probe* p = MakeProbe();
  Marks marks;
  // The lambda is a temporary that dies with this statement while the coroutine lives on. Captures
  // would die with it, so the list comes in as a parameter, which is copied into the coroutine's
  // frame.
  p->StartRoutine([](Marks* m) -> Routine {
    for (int i = 0; i < 40; ++i) {
      co_await engine::WaitSeconds(0.5f);
      Mark(m);
    }
  }(&marks));
  // 40 waits of 30 frames end exactly in frame 1200, so a drift of even one frame would lose the
  // last mark.
  Step(1200);
  ASSERT_EQ(marks.size(), 40u);
  for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], 30 * static_cast<long long>(i + 1));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameAfterThePredicateTurnsTrue) {
  Probe* p = MakeProbe();
  bool go = false;
  Marks marks;
  p->StartRoutine([](bool* flag, Marks* m) -> Routine {
    co_await engine::WaitUntil([flag] { return *flag; });
    Mark(m);
  }(&go, &marks));
  Step(5);
  EXPECT_TRUE(marks.empty());
  go = true;
  Step();
  // The flag turns true between frames 5 and 6, so frame 6 is the first in which the predicate can
  // be seen to hold.
  EXPECT_THAT(marks, ElementsAre(6));
}

TEST_F(RoutineTest, AtTimeScaleZeroWaitsStandStillAndResumeWhereTheyStopped) {
  Probe* p = MakeProbe();
  Marks half, frames;
  p->StartRoutine(WaitFor(0.5f, &half));
  p->StartRoutine(EveryFrame(&frames));
  Step(10);
  engine.SetTimeScale(0);
  int updates = p->updates;
  Step(200);
  EXPECT_EQ(half.size(), 1u) << "the wait must not finish while paused";
  EXPECT_EQ(p->updates, updates + 200);
  // One mark at the start and one in each of the 10 + 200 frames stepped.
  EXPECT_EQ(frames.size(), 211u) << "NextFrame counts frames, not game time";
  engine.SetTimeScale(1);
  long long resumed = frame();
  Step(30);
  // Ten of the wait's 30 frames had passed before the pause, so 20 are left; the 200 paused frames
  // count for nothing.
  EXPECT_THAT(half, ElementsAre(0, resumed + 20));
}

TEST_F(RoutineTest, DeactivatingTheNodeOrAnAncestorStopsItsRoutinesForGood) {
  engine::Node* parent = engine.CreateNode("Parent");
  Probe* own = MakeProbe(parent);
  Probe* other = MakeProbe();
  Marks ownMarks, otherMarks;
  own->StartRoutine(EveryFrame(&ownMarks));
  other->StartRoutine(EveryFrame(&otherMarks));
  Step(3);
  parent->SetActive(false);
  Step(3);
  parent->SetActive(true);
  Step(3);
  // Marks from frames 0 to 3 only: switching the parent back on revives nothing. The other node's
  // routine marks 0 to 9.
  EXPECT_EQ(ownMarks.size(), 4u);
  EXPECT_EQ(otherMarks.size(), 10u);
  EXPECT_EQ(engine.routineCount(), 1u);
}

TEST_F(RoutineTest, RoutineThatSwitchesOffItsOwnNodeStopsAtItsNextWait) {
  Probe* p = MakeProbe();
  Marks marks;
  p->StartRoutine([](engine::Node* n, Marks* m) -> Routine {
    co_await engine::NextFrame();
    Mark(m);
    // This does not cut the body short: it runs on to its next co_await, so frame 1 is marked
    // twice and the last mark is never reached.
    n->SetActive(false);
    Mark(m);
    co_await engine::NextFrame();
    Mark(m);
  }(p->node(), &marks));
  Step(3);
  EXPECT_THAT(marks, ElementsAre(1, 1));
}

TEST_F(RoutineTest, StartingOnAnInactiveNodeIsALoggedErrorAndRunsNothing) {
  Probe* p = MakeProbe();
  p->node()->SetActive(false);
  engine::ScopedLogCapture log;
  Marks marks;
  // Calling WaitFor runs none of its body; that is left to StartRoutine, so a refused start leaves
  // the list empty. The id 0 stands for no routine.
  EXPECT_EQ(p->StartRoutine(WaitFor(0, &marks)), 0u);
  EXPECT_TRUE(log.sink.HasErrors());
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineStopsThatOneAndStopAllStopsTheRestOfThatBehaviour) {
  Probe* a = MakeProbe();
  Probe* b = MakeProbe();
  Marks first, second, others;
  engine::RoutineId one = a->StartRoutine(EveryFrame(&first));
  a->StartRoutine(EveryFrame(&second));
  b->StartRoutine(EveryFrame(&others));
  Step(2);
  a->StopRoutine(one);
  a->StopRoutine(0);  // "none": a no-op
  Step(2);
  a->StopAllRoutines();
  Step(2);
  // One mark at the start plus one per frame until stopped: 1 + 2, 1 + 4, and 1 + 6 for the other
  // behaviour, which StopAllRoutines on `a` leaves alone.
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(second.size(), 5u);
  EXPECT_EQ(others.size(), 7u);
}

TEST_F(RoutineTest, RoutineStartedByARoutineWaitsForTheNextFrameToResume) {
  Probe* p = MakeProbe();
  Marks inner;
  p->StartRoutine([](Probe* self, Marks* m) -> Routine {
    co_await engine::NextFrame();
    self->StartRoutine(Steps(m));
  }(p, &inner));
  Step(3);
  // The outer routine starts Steps in frame 1, which marks 1 at once and must not be resumed again
  // in that frame. Its 0.1 s wait then runs from frame 2 to 8, past the three frames stepped.
  EXPECT_THAT(inner, ElementsAre(1, 2));
}

}  // namespace
