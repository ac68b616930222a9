// Awake, Start, Update, LateUpdate and OnDestroy: when each comes, in what order, and that a
// destroyed behaviour hears nothing more.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using engine::Node;
using ::testing::ElementsAre;

// Builds small scenes, steps frames and compares the journal that the probes write with the exact
// order of hooks expected. Inside a Build, Awake is held back until the scene is complete; outside
// one, a behaviour on an active node awakes as soon as it is added. Start comes in the next frame
// the behaviour takes part in, ahead of its first Update. Destroy only marks a node: OnDestroy
// runs and the memory goes at the end of the frame, so tests look at Refs, not raw pointers, after
// that Step.
class LifecycleTest : public test_support::EngineTest {
 protected:
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeRunsOnceTheWholeSceneIsBuiltInCreationOrder) {
  Probe* b = nullptr;
  Build([&] {
    engine.CreateNode("A")->AddComponent<Probe>(&journal, "a");
    b = engine.CreateNode("B")->AddComponent<Probe>(&journal, "b");
    b->setting = 7;  // the builder sets fields after attaching
    engine.CreateNode("C")->AddComponent<Probe>(&journal, "c");
    EXPECT_TRUE(journal.empty()) << "Awake must wait for the end of the build";
  });
  EXPECT_THAT(journal, ElementsAre("a.Awake", "b.Awake", "c.Awake"));
  // The field was set after AddComponent had returned, so reading 7 in Awake shows that Awake
  // waited for the builder.
  EXPECT_EQ(b->settingAtAwake, 7);
}

TEST_F(LifecycleTest, FirstFrameRunsStartThenUpdateThenLateUpdate) {
  Build([&] {
    engine.CreateNode("A")->AddComponent<Probe>(&journal, "a");
    engine.CreateNode("B")->AddComponent<Probe>(&journal, "b");
  });
  journal.clear();
  Step();
  // Each phase passes over all behaviours before the next phase begins, so b has started before a
  // gets its first Update.
  EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                   "b.LateUpdate"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateAwakesAtOnceAndStartsNextFrame) {
  Probe* spawner = engine.CreateNode("Spawner")->AddComponent<Probe>();
  Probe* late = nullptr;
  spawner->onUpdate = [&](Probe&) {
    if (!late) late = engine.CreateNode("Late")->AddComponent<Probe>();
  };
  Step(2);  // frame 1 starts the spawner; its first Update adds the late one
  ASSERT_NE(late, nullptr);
  // Frame 1 was already past its Start phase when the late probe joined. It awakes within that
  // frame but gets neither Start nor Update until frame 2, which leaves it with one update after
  // two steps.
  EXPECT_EQ(late->awakeFrame, 1);
  EXPECT_EQ(late->startFrame, 2);
  EXPECT_EQ(late->firstUpdateFrame, 2);
  EXPECT_EQ(late->updates, 1);
}

TEST_F(LifecycleTest, InactiveNodesAwakeOnlyWhenActivated) {
  Node* parent = nullptr;
  Node* sleeper = nullptr;
  Probe *p = nullptr, *child = nullptr, *grandchild = nullptr, *offChild = nullptr;
  Build([&] {
    parent = engine.CreateNode("Parent");
    p = parent->AddComponent<Probe>(&journal, "parent");
    Node* c = engine.CreateNode("Child", parent);
    child = c->AddComponent<Probe>(&journal, "child");
    grandchild = engine.CreateNode("Grandchild", c)->AddComponent<Probe>(&journal, "grandchild");
    sleeper = engine.CreateNode("Sleeper", parent);
    offChild = sleeper->AddComponent<Probe>(&journal, "sleeper");
    // The sleeper is switched off by itself and also through its parent, so switching the parent
    // on later must not wake it.
    sleeper->SetActive(false);
    parent->SetActive(false);
  });
  Step(3);
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("parent.Awake", "child.Awake", "grandchild.Awake"))
      << "activation wakes the whole active subtree at once, parents first";
  EXPECT_EQ(offChild->awakes, 0);
  journal.clear();
  Step();
  EXPECT_EQ(journal.front(), "parent.Start");
  EXPECT_EQ(grandchild->startFrame, frame());
  EXPECT_EQ(child->firstUpdateFrame, frame());

  // Switching off and on again does not wake anything twice.
  parent->SetActive(false);
  // By now these behaviours have awoken, so switching the parent back on may run Awake for none of
  // them. The sleeper has not, and its own switch below gives it its first and only Awake.
  parent->SetActive(true);
  EXPECT_EQ(p->awakes, 1);
  sleeper->SetActive(true);
  EXPECT_EQ(offChild->awakes, 1);
}

TEST_F(LifecycleTest, BehaviourAddedOutsideABuildToAnInactiveNodeWaitsForActivation) {
  Node* n = engine.CreateNode("N");
  n->SetActive(false);
  Probe* p = n->AddComponent<Probe>();
  Step(2);
  EXPECT_EQ(p->awakes, 0);
  n->SetActive(true);
  EXPECT_EQ(p->awakes, 1);
}

TEST_F(LifecycleTest, KeptInactiveNodeActivatedDuringABuildAwakesWithTheScene) {
  Node* kept = engine.CreateNode("Kept");
  kept->SetActive(false);
  Probe* p = kept->AddComponent<Probe>(&journal, "kept");
  Build([&] {
    engine.CreateNode("New")->AddComponent<Probe>(&journal, "new");
    // Outside a build this switch would run Awake on the spot. Inside one the node joins the
    // waiting list, behind the probe added just before, so new awakes ahead of kept although kept
    // was created first.
    kept->SetActive(true);
    EXPECT_TRUE(journal.empty());
  });
  EXPECT_EQ(p->awakes, 1);
  EXPECT_THAT(journal, ElementsAre("new.Awake", "kept.Awake"));
}

// The enabled flag holds back Start, Update and LateUpdate but not Awake. Start is put off rather
// than lost: the probe is enabled after two frames, so it starts and updates in frame 3.
TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsAndUpdatesOnlyWhileEnabled) {
  Probe* p = nullptr;
  Build([&] {
    p = engine.CreateNode("N")->AddComponent<Probe>();
    p->enabled = false;
  });
  Step(2);
  EXPECT_EQ(p->awakes, 1);
  EXPECT_EQ(p->starts, 0);
  EXPECT_EQ(p->updates, 0);
  p->enabled = true;
  Step();
  EXPECT_EQ(p->startFrame, 3);
  EXPECT_EQ(p->updates, 1);
  p->enabled = false;
  Step(2);
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(p->lateUpdates, 1);
}

TEST_F(LifecycleTest, DestroyedBehaviourGetsNoMoreHooksAndItsRefsReadNull) {
  Probe* victim = nullptr;
  Probe* killer = nullptr;
  Build([&] {
    killer = engine.CreateNode("Killer")->AddComponent<Probe>(&journal, "killer");
    victim = engine.CreateNode("Victim")->AddComponent<Probe>(&journal, "victim");
  });
  engine::Ref<engine::Node> nodeRef(victim->node());
  engine::Ref<Probe> probeRef(victim);
  // Made from a Ref to the derived type, this one must turn null together with the Ref it came
  // from.
  engine::Ref<engine::Behaviour> baseRef(probeRef);
  victim->Invoke("Ping", 0);
  Step();
  // Set after the first frame so that both probes have started and only the frame of the kill is
  // journaled. The hook keeps a raw pointer to the victim, so another Step added at the end of
  // this test would reach through it after the victim is gone.
  killer->onUpdate = [&](Probe&) {
    victim->node()->Destroy();
    EXPECT_TRUE(victim->IsDestroying());
    EXPECT_TRUE(nodeRef) << "the node lives on until the end of the frame";
    // The victim still exists here but no longer receives messages. Passing false for the last
    // argument keeps the missing receiver from being logged as an error.
    EXPECT_EQ(victim->SendMessage("Ping", {}, false), 0);
  };
  journal.clear();
  Step();
  // The killer updates first, so the victim misses this frame's Update and LateUpdate.
  EXPECT_THAT(journal, ElementsAre("killer.Update", "killer.LateUpdate", "victim.OnDestroy"));
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(nodeRef.get(), nullptr);
  EXPECT_EQ(engine.Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyedBehaviourLosesItsPendingCallsAndRoutines) {
  Probe* p = engine.CreateNode("N")->AddComponent<Probe>();
  p->Invoke("Ping", 0.1f);
  // The probe is passed as a parameter because a coroutine keeps copies of its parameters in its
  // own frame. A capture would live in the lambda object, which is gone at the end of this
  // statement, before the wait is over.
  p->StartRoutine([](Probe* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.1f);
    self->Pong();
  }(p));
  ASSERT_EQ(engine.pendingCallCount(), 1u);
  ASSERT_EQ(engine.routineCount(), 1u);
  p->node()->Destroy();
  Step(30);
  EXPECT_EQ(engine.pendingCallCount(), 0u);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(LifecycleTest, OnDestroyRunsOncePerBehaviourWhateverOrderNodesAreDestroyed) {
  Node* parent = engine.CreateNode("Parent");
  parent->AddComponent<Probe>(&journal, "parent");
  Node* child = engine.CreateNode("Child", parent);
  child->AddComponent<Probe>(&journal, "child");
  child->Destroy();  // the child first, then the whole tree in the same frame
  parent->Destroy();
  parent->Destroy();
  Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
  EXPECT_EQ(engine.nodeCount(), 0u);
}

// OnDestroy pairs with Awake: a behaviour whose node was never active has had neither, yet its
// node is still removed.
TEST_F(LifecycleTest, BehaviourThatNeverAwokeGetsNoOnDestroy) {
  Node* n = engine.CreateNode("N");
  n->SetActive(false);
  n->AddComponent<Probe>(&journal, "asleep");
  n->Destroy();
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.nodeCount(), 0u);
}

// Whatever is created in, attached to or moved into a tree that is being destroyed goes with it,
// never awakes and never outlives its parent.
TEST_F(LifecycleTest, WhatJoinsADyingTreeDiesWithIt) {
  Node* dying = engine.CreateNode("Dying");
  Node* outsider = engine.CreateNode("Outsider");
  Probe* moved = outsider->AddComponent<Probe>(&journal, "moved");
  // This frame lets the outsider's probe awake, which is why it alone gets an OnDestroy below. The
  // probes added after Destroy never awake, so they leave no journal entry at all.
  Step();
  journal.clear();
  dying->Destroy();
  // Refs are taken at once because the raw pointers are of no use after the Step that removes the
  // tree.
  engine::Ref<Probe> added(dying->AddComponent<Probe>(&journal, "added"));
  Node* lateChild = engine.CreateNode("LateChild", dying);
  engine::Ref<Node> lateRef(lateChild);
  engine::Ref<Probe> lateProbe(lateChild->AddComponent<Probe>(&journal, "late"));
  outsider->SetParent(dying);
  engine::Ref<Probe> movedRef(moved);
  Step(2);
  EXPECT_FALSE(added);
  EXPECT_FALSE(lateRef);
  EXPECT_FALSE(lateProbe);
  EXPECT_FALSE(movedRef);
  EXPECT_THAT(journal, ElementsAre("moved.OnDestroy"));
  EXPECT_EQ(engine.nodeCount(), 0u);
}

TEST_F(LifecycleTest, NodesCreatedByOnDestroyUnderTheDyingTreeGoWithIt) {
  struct Spawner : engine::Behaviour {
    explicit Spawner(engine::Ref<Node>* out) : out(out) {}
    engine::Ref<Node>* out;
    void OnDestroy() override {
      // The new node hangs under a node whose OnDestroy is running, after the tree was marked, so
      // the engine must still pick it up in the same end of frame.
      Node* n = engine().CreateNode("Spawned", node());
      n->AddComponent<Probe>();
      *out = n;
    }
  };
  engine::Ref<Node> spawned;
  Node* root = engine.CreateNode("Root");
  root->AddComponent<Spawner>(&spawned);
  root->Destroy();
  Step();
  EXPECT_FALSE(spawned);
  EXPECT_EQ(engine.nodeCount(), 0u);
  Step();  // the Update loop must not reach a freed behaviour
}

TEST_F(LifecycleTest, OnDestroyMayDestroyOtherNodes) {
  struct TakesAlong : engine::Behaviour {
    explicit TakesAlong(Node* other) : other(other) {}
    Node* other;
    // The raw pointer is still good here because nothing else in the test destroys that node.
    void OnDestroy() override { other->Destroy(); }
  };
  Node* second = engine.CreateNode("Second");
  second->AddComponent<Probe>(&journal, "second");
  engine.CreateNode("First")->AddComponent<TakesAlong>(second);
  engine.Find("First")->Destroy();
  Step();
  // First was destroyed before the Step, but its OnDestroy comes at the end of that frame, so
  // Second still gets a full frame of hooks. Its own OnDestroy then follows in the same Step,
  // leaving no node behind.
  EXPECT_THAT(journal, ElementsAre("second.Awake", "second.Start", "second.Update",
                                   "second.LateUpdate", "second.OnDestroy"));
  EXPECT_EQ(engine.nodeCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedNodeIsSkippedByLookups) {
  Node* a = engine.CreateNode("A");
  engine.CreateNode("B", a)->AddComponent<Probe>();
  // No Step follows, so the node still exists: lookups must skip it from the moment Destroy is
  // called.
  a->Find("B")->Destroy();
  EXPECT_EQ(engine.Find("A/B"), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(engine.FindComponent<Probe>(), nullptr);
}

}  // namespace
