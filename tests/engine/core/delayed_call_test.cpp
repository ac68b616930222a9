// Named delayed calls: when they run at 60 frames a second, cancelling, and game time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/platform/log.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using ::testing::ElementsAre;

// Queues named calls on probes, steps whole frames and reads back in which frame and in what order
// the calls ran. The probes keep the frame numbers in pings and pongs and write their hooks into
// one shared journal, so order shows across probes too. At 60 frames a second a delay becomes a
// frame count, 0.1 s being 6 frames, which lets the tests expect exact numbers. Changing the time
// scale slows or stops the calls while frames go on counting.
class DelayedCallTest : public test_support::EngineTest {
 protected:
  // Build has ended when this returns, so the probe is already awake, but no frame has run: the
  // first Step afterwards is frame 1 and also gives the probe its Start.
  Probe* MakeProbe(const char* name = "N") {
    Probe* p = nullptr;
    Build([&] { p = engine.CreateNode(name)->AddComponent<Probe>(&journal, name); });
    return p;
  }
  std::vector<std::string> journal;
};

struct DelayCase {
  float seconds;
  int frames;  // frames after the one that queued it, at 60 frames a second
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DelayCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.seconds << " s";
}

// The fixture already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class DelayTimingTest : public DelayedCallTest, public ::testing::WithParamInterface<DelayCase> {};

// Queued from inside a frame's Update, so "the next frame" is told apart from "later this frame".
TEST_P(DelayTimingTest, RunsInTheFirstFrameAtWhichTheDelayHasPassed) {
  Probe* p = MakeProbe();
  Step(5);
  long long queued = -1;
  p->onUpdate = [&](Probe& self) {
    // Update comes every frame, but only the first one after the hook is set may queue, or there
    // would be a ping for each later frame as well.
    if (queued < 0) {
      queued = engine.frameCount();
      self.Invoke("Ping", GetParam().seconds);
    }
  };
  // The first of these steps is the frame that queues the call, so the call falls due in step
  // frames + 1. The four steps left over would reveal a second run.
  Step(GetParam().frames + 5);
  ASSERT_THAT(p->pings, ElementsAre(queued + GetParam().frames));
}

// A delay between two frames rounds up: 0.02 s is 1.2 frames, so it runs after 2. Zero and
// negative delays still wait one frame. The exact multiples, such as 3 s, must not slip to frame
// 181 through rounding in the summed frame times.
INSTANTIATE_TEST_SUITE_P(AtSixtyFps, DelayTimingTest,
                         ::testing::Values(DelayCase{0, 1}, DelayCase{-1, 1}, DelayCase{0.01f, 1},
                                           DelayCase{1.0f / 60, 1}, DelayCase{0.02f, 2},
                                           DelayCase{0.5f, 30}, DelayCase{1, 60},
                                           DelayCase{3, 180}));

TEST_F(DelayedCallTest, ZeroDelayQueuedBetweenFramesRunsInTheNextFrameAfterUpdate) {
  Probe* p = MakeProbe("n");
  Step();
  p->Invoke("Ping", 0);
  EXPECT_TRUE(p->pings.empty());
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("n.Update", "n.Ping", "n.LateUpdate"));
}

TEST_F(DelayedCallTest, CancelByNameLeavesOtherNamesAndOtherBehaviours) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  a->Invoke("Ping", 0.1f);
  a->Invoke("Ping", 0.2f);
  a->Invoke("Pong", 0.1f);
  b->Invoke("Ping", 0.1f);
  EXPECT_TRUE(a->IsInvoking("Ping"));
  // One cancel drops both queued Pings, the one due at 0.1 s and the one due at 0.2 s. The 20
  // frames stepped below last a third of a second, past both.
  a->CancelInvoke("Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
  EXPECT_TRUE(a->IsInvoking("Pong"));
  EXPECT_TRUE(a->IsInvoking());
  Step(20);
  EXPECT_TRUE(a->pings.empty());
  EXPECT_EQ(a->pongs.size(), 1u);
  EXPECT_EQ(b->pings.size(), 1u);
  EXPECT_FALSE(a->IsInvoking());
  EXPECT_EQ(engine.pendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, CancelAllDropsEveryCallOfThatBehaviourOnly) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  a->Invoke("Ping", 0.1f);
  a->InvokeRepeating("Pong", 0.1f, 0.1f);
  b->Invoke("Pong", 0.1f);
  a->CancelInvoke();
  Step(30);
  EXPECT_TRUE(a->pings.empty());
  EXPECT_TRUE(a->pongs.empty());
  EXPECT_EQ(b->pongs.size(), 1u);
}

TEST_F(DelayedCallTest, CallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  a->Invoke("CancelPong", 0.1f);  // queued first, so it runs first in the frame both fall due
  a->Invoke("Pong", 0.1f);
  // Across behaviours: b's due call destroys a's node before a's second call would run.
  b->onPing = [&](Probe&) { a->node()->Destroy(); };
  // This must be queued before a's Ping. Both fall due in the same frame, and with the two lines
  // swapped A.Ping would run before the hook destroys its node.
  b->Invoke("Ping", 0.5f);
  a->Invoke("Ping", 0.5f);
  Step(40);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.Pong"), 0);
  EXPECT_EQ(b->pings.size(), 1u);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.Ping"), 0);
}

TEST_F(DelayedCallTest, DueCallsRunInOrderOfDueTimeThenOfQueueing) {
  Probe* p = MakeProbe("n");
  Step();
  // All three delays are shorter than one frame of 16.7 ms, so they fall due together. The Pong
  // queued first has the latest due time and must run last; running them purely in queue order
  // would give Pong, Ping, Pong.
  p->Invoke("Pong", 0.015f);
  p->Invoke("Ping", 0.01f);
  p->Invoke("Pong", 0.01f);
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("n.Update", "n.Ping", "n.Pong", "n.Pong", "n.LateUpdate"));
}

TEST_F(DelayedCallTest, CallQueuedByADueCallWaitsForALaterFrame) {
  Probe* p = MakeProbe();
  p->onPing = [](Probe& self) {
    // The probe records a ping before calling this hook, so the third ping sees a size of 3 and
    // queues no more. If a zero delay were served in the same pass, the frames would read 1, 1, 1.
    if (self.pings.size() < 3) self.Invoke("Ping", 0);
  };
  p->Invoke("Ping", 0);
  Step(5);
  EXPECT_THAT(p->pings, ElementsAre(1, 2, 3));
}

TEST_F(DelayedCallTest, RepeatingCallRunsFirstAfterItsDelayThenAtItsRate) {
  Probe* p = MakeProbe();
  p->InvokeRepeating("Ping", 0.1f, 0.5f);
  Step(80);
  // The first delay of 0.1 s is 6 frames and the rate of 0.5 s is 30, hence 6, 36 and 66. The next
  // run, at 96, lies beyond the 80 frames stepped.
  EXPECT_THAT(p->pings, ElementsAre(6, 36, 66));
  EXPECT_TRUE(p->IsInvoking("Ping"));
  // Cancelling from inside the repeating call itself must stop it: run 96 still counts, while 126,
  // also within the 60 frames below, must not come.
  p->onPing = [](Probe& self) { self.CancelInvoke("Ping"); };
  Step(60);
  EXPECT_THAT(p->pings, ElementsAre(6, 36, 66, 96));
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

TEST_F(DelayedCallTest, UnknownOrArgumentTakingNameIsALoggedErrorAndQueuesNothing) {
  Probe* p = MakeProbe("Bowler");
  engine::ScopedLogCapture log;
  p->Invoke("NoSuchCall", 0.1f);
  EXPECT_TRUE(log.sink.Contains("NoSuchCall")) << "the error names the operation";
  EXPECT_TRUE(log.sink.HasErrors());
  // Cleared so that the next check can only be met by the error for TakeInt, which is a registered
  // operation but needs an argument.
  log.sink.Clear();
  p->Invoke("TakeInt", 0.1f);
  EXPECT_TRUE(log.sink.Contains("TakeInt"));
  EXPECT_FALSE(p->IsInvoking("NoSuchCall"));
  EXPECT_FALSE(p->IsInvoking("TakeInt"));
  EXPECT_EQ(engine.pendingCallCount(), 0u);
  Step(10);
  EXPECT_TRUE(p->received.empty());
}

TEST_F(DelayedCallTest, AtTimeScaleZeroCallsStandStillWhileUpdateRunsAndResumeWhereTheyStopped) {
  Probe* p = MakeProbe();
  p->Invoke("Ping", 0.5f);
  p->InvokeRepeating("Pong", 0.1f, 0.1f);
  Step(15);  // a quarter second gone
  size_t pongs = p->pongs.size();
  int updates = p->updates;
  engine.SetTimeScale(0);
  Step(120);
  EXPECT_TRUE(p->pings.empty());
  EXPECT_EQ(p->pongs.size(), pongs);
  EXPECT_EQ(p->updates, updates + 120) << "Update goes on while paused";
  engine.SetTimeScale(1);
  long long resumed = frame();
  Step(30);
  // Before the pause 15 of the 30 frames had passed, so 15 remain. Had the calls counted real
  // time, the ping would have been overdue on resuming.
  EXPECT_THAT(p->pings, ElementsAre(resumed + 15)) << "the remaining quarter second, no more";
}

TEST_F(DelayedCallTest, HalfTimeScaleDoublesTheFrames) {
  Probe* p = MakeProbe();
  engine.SetTimeScale(0.5f);
  p->Invoke("Ping", 0.5f);
  Step(70);
  // At half scale each frame adds 1/120 s of game time, so half a second takes 60 frames.
  EXPECT_THAT(p->pings, ElementsAre(60));
}

TEST_F(DelayedCallTest, CallsOfAnInactiveNodeStillRun) {
  Probe* p = MakeProbe();
  p->Invoke("Ping", 0.1f);
  p->node()->SetActive(false);
  Step(10);
  EXPECT_EQ(p->pings.size(), 1u);
}

}  // namespace
