// The order of one Engine::Step and the systems' phases: what runs on real time, what on game
// time, and how many physics steps a frame gets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using ::testing::ElementsAre;

class Recorder : public engine::EngineSystem {
 public:
  explicit Recorder(engine::Engine&) {}
  std::vector<std::string>* journal = nullptr;
  int fixedSteps = 0;
  float lastEarly = -1, lastAnimate = -1, lastTween = -1;
  void EarlyUpdate(float dt) override {
    lastEarly = dt;
    Note("EarlyUpdate");
  }
  void FixedStep(float dt) override {
    EXPECT_FLOAT_EQ(dt, engine::Engine::kFixedStep);
    ++fixedSteps;
    Note("FixedStep");
  }
  void Animate(float dt) override {
    lastAnimate = dt;
    Note("Animate");
  }
  void Tween(float dt) override {
    lastTween = dt;
    Note("Tween");
  }

 private:
  void Note(const char* phase) {
    if (journal) journal->push_back(phase);
  }
};

class FrameOrderTest : public test_support::EngineTest {
 protected:
  std::vector<std::string> journal;
};

TEST_F(FrameOrderTest, OneStepRunsEveryPhaseInOrder) {
  Recorder& rec = engine.GetSystem<Recorder>();
  EXPECT_EQ(&engine.GetSystem<Recorder>(), &rec) << "one system of a kind";
  EXPECT_EQ(engine.FindSystem<Recorder>(), &rec);
  Probe* p = nullptr;
  Build([&] { p = engine.CreateNode("n")->AddComponent<Probe>(&journal, "n"); });
  p->Invoke("Ping", 0);
  p->StartRoutine([](std::vector<std::string>* j) -> engine::Routine {
    co_await engine::NextFrame();
    j->push_back("routine");
  }(&journal));
  Step(2);  // the first frame at 60 fps is short of a physics step
  rec.journal = &journal;
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("EarlyUpdate", "FixedStep", "n.Update", "Animate", "Tween",
                                   "n.LateUpdate"));
  // A behaviour added between frames, a call, a routine and a destroy, all in one frame.
  journal.clear();
  engine.Find("n")->Destroy();
  Probe* m = engine.CreateNode("m")->AddComponent<Probe>(&journal, "m");
  m->Invoke("Ping", 0);
  m->StartRoutine([](std::vector<std::string>* j) -> engine::Routine {
    co_await engine::NextFrame();
    j->push_back("routine");
  }(&journal));
  Step();
  EXPECT_THAT(journal,
              ElementsAre("m.Awake", "EarlyUpdate", "m.Start", "FixedStep", "m.Update", "m.Ping",
                          "routine", "Animate", "Tween", "m.LateUpdate", "n.OnDestroy"));
}

TEST_F(FrameOrderTest, FindSystemDoesNotCreate) {
  EXPECT_EQ(engine.FindSystem<Recorder>(), nullptr);
}

TEST_F(FrameOrderTest, PhysicsStepsFollowGameTimeAndCapAtTenAFrame) {
  Recorder& rec = engine.GetSystem<Recorder>();
  Step(60);
  EXPECT_EQ(rec.fixedSteps, 50) << "one second of 0.02 s steps";
  EXPECT_FLOAT_EQ(rec.lastEarly, test_support::kFrameDt);
  EXPECT_FLOAT_EQ(rec.lastAnimate, test_support::kFrameDt);

  engine.SetTimeScale(0);
  Step(30);
  EXPECT_EQ(rec.fixedSteps, 50);
  EXPECT_FLOAT_EQ(rec.lastEarly, test_support::kFrameDt) << "early systems run on real time";
  EXPECT_EQ(rec.lastAnimate, 0);
  EXPECT_EQ(rec.lastTween, 0);

  engine.SetTimeScale(1);
  rec.fixedSteps = 0;
  engine.Step(1.0f);  // a long stall: at most ten steps, and the backlog is dropped
  EXPECT_EQ(rec.fixedSteps, engine::Engine::kMaxFixedStepsPerFrame);
  rec.fixedSteps = 0;
  Step(3);
  EXPECT_LE(rec.fixedSteps, 3);
}

TEST_F(FrameOrderTest, LoadSceneNowDuringAFrameWaitsForItsEnd) {
  engine.scenes().Add("First", [this](engine::Engine& e) {
    e.CreateNode("first")->AddComponent<Probe>(&journal, "first");
  });
  engine.scenes().Add("Second", [this](engine::Engine& e) {
    e.CreateNode("second")->AddComponent<Probe>(&journal, "second");
  });
  engine.LoadSceneNow(0);
  Step();
  Probe* first = engine.Find("first")->GetComponent<Probe>();
  first->StartRoutine([](engine::Engine* e) -> engine::Routine {
    co_await engine::NextFrame();
    e->LoadSceneNow(1);  // from inside a routine: must not tear the routine down under itself
    co_await engine::NextFrame();
  }(&engine));
  journal.clear();
  Step();
  EXPECT_THAT(journal,
              ElementsAre("first.Update", "first.LateUpdate", "first.OnDestroy", "second.Awake"));
  EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
}

}  // namespace
