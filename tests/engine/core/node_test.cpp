// Node transforms through a hierarchy, reparenting, lookups by path and by component.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

namespace {

using core_test::Probe;
using engine::Node;
using engine::Quat;
using engine::Vec3;

// Places nodes in small hierarchies and compares their world values, lookups and active flags with
// results worked out by hand or by a plain walk up the parents. Tests set the local position,
// rotation and scale, and the nodes derive the world values from these through their ancestors.
// World poses and active flags are kept between reads, so several tests change something higher up
// and check that the nodes below follow. Vectors are compared with a small tolerance because
// rotations leave rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class NodeTest : public test_support::EngineTest {};

// A stand turned a quarter right (+x becomes -z), moved 10 along x and scaled 2.
TEST_F(NodeTest, TransformsComposeThroughTheHierarchy) {
  Node* stand = engine.CreateNode("Stand");
  stand->localPosition = {10, 0, 0};
  stand->localRotation = Quat::AngleAxis(90, Vec3::Up());
  stand->localScale = {2, 2, 2};
  Node* seat = engine.CreateNode("Seat", stand);
  seat->localPosition = {1, 0, 0};

  // A local point is scaled, then turned, then moved: (1, 0, 0) becomes (2, 0, 0), the quarter
  // turn makes it (0, 0, -2), and adding the stand's position gives (10, 0, -2).
  ExpectNear(seat->position(), {10, 0, -2});
  ExpectNear(stand->TransformPoint({0, 1, 1}), {12, 2, 0});
  ExpectNear(stand->InverseTransformPoint({12, 2, 0}), {0, 1, 1});
  ExpectNear(stand->TransformDirection({1, 0, 0}), {0, 0, -1});  // directions ignore scale
  ExpectNear(stand->InverseTransformDirection({0, 0, -1}), {1, 0, 0});
  ExpectNear(stand->forward(), {1, 0, 0});
  ExpectNear(stand->right(), {0, 0, -1});
  ExpectNear(seat->lossyScale(), {2, 2, 2});

  seat->SetPosition({10, 4, 0});
  // SetPosition goes the other way: (10, 4, 0) less the stand's (10, 0, 0) is (0, 4, 0), the turn
  // leaves the y axis alone, and halving for the scale gives (0, 2, 0).
  ExpectNear(seat->localPosition, {0, 2, 0});
  seat->SetRotation(Quat::Identity());
  ExpectNear(seat->forward(), {0, 0, 1});
  // To face straight ahead in the world, the seat's local rotation has to cancel the stand's 90
  // degrees.
  EXPECT_NEAR(Quat::Angle(seat->localRotation, Quat::AngleAxis(-90, Vec3::Up())), 0, 1e-3f);
}

// The cached world pose follows any change up the chain, and its stamp tells when it moved.
TEST_F(NodeTest, WorldPoseAgreesWithTheTransformAndFollowsChangesUpTheChain) {
  Node* stand = engine.CreateNode("Stand");
  stand->localPosition = {10, 0, 0};
  stand->localRotation = Quat::AngleAxis(90, Vec3::Up());
  stand->localScale = {2, 2, 2};
  Node* row = engine.CreateNode("Row", stand);
  row->localPosition = {0, 3, 1};
  Node* seat = engine.CreateNode("Seat", row);
  seat->localPosition = {1, 0, 0};
  seat->localRotation = Quat::AngleAxis(30, Vec3::Right());

  // Compares the kept pose with the position, rotation and scale that the node reports one by one.
  // It is called after each change to catch a pose that has gone stale.
  auto expectAgrees = [&] {
    Node::WorldPose pose = seat->worldPose();
    ExpectNear(pose.position, seat->position());
    EXPECT_NEAR(Quat::Angle(pose.rotation, seat->rotation()), 0, 1e-3f);
    ExpectNear(pose.scale, seat->lossyScale());
  };
  expectAgrees();
  const auto still = seat->poseStamp();
  EXPECT_EQ(seat->poseStamp(), still);  // nothing moved

  stand->localPosition = {-4, 1, 2};  // a grandparent moves
  // Here the stamp is read before the pose, while after the next change the pose is read first.
  // The stamp has to differ in both orders, whichever read notices the change.
  EXPECT_NE(seat->poseStamp(), still);
  expectAgrees();

  const auto before = seat->poseStamp();
  row->localRotation = Quat::AngleAxis(45, Vec3::Forward());
  expectAgrees();
  EXPECT_NE(seat->poseStamp(), before);

  const auto beforeReparent = seat->poseStamp();
  // The local values stay as they are, so only the change of parent can move the stamp. As a root,
  // the seat then has its local position (1, 0, 0) as its world position.
  seat->SetParent(nullptr, false);  // same local values, another parent
  EXPECT_NE(seat->poseStamp(), beforeReparent);
  ExpectNear(seat->worldPose().position, {1, 0, 0});
}

// A pass that promises nothing moves checks each pose once; what moves after it (or before the
// next) is seen again, and a pass inside another ends with the outer one.
TEST_F(NodeTest, AStillPassHidesNoMoveMadeOutsideIt) {
  Node* stand = engine.CreateNode("Stand");
  Node* seat = engine.CreateNode("Seat", stand);
  seat->localPosition = {1, 0, 0};
  for (int pass = 0; pass < 3; ++pass) {
    {
      const engine::Engine::StillPass still(engine);
      ExpectNear(seat->position(), {1.0f + pass, 0, 0});
      {
        const engine::Engine::StillPass inner(engine);
        ExpectNear(seat->worldPose().position, {1.0f + pass, 0, 0});
      }
      ExpectNear(seat->worldPose().position, {1.0f + pass, 0, 0});
    }
    stand->localPosition.x += 1;  // the stand moves between passes
    ExpectNear(seat->worldPose().position, {2.0f + pass, 0, 0});
  }
}

TEST_F(NodeTest, LookAtTurnsForwardOntoThePoint) {
  Node* camera = engine.CreateNode("Camera");
  camera->localPosition = {0, 5, -10};
  camera->LookAt({0, 0, 0});
  ExpectNear(camera->forward(), Vec3{0, -5, 10}.Normalized());
  EXPECT_GT(camera->up().y, 0) << "stays upright";
  Quat before = camera->rotation();
  // Looking at its own position gives a direction of length zero, which cannot be normalized, so
  // the rotation must stay exactly as it was.
  camera->LookAt(camera->position());  // no direction: nothing changes
  EXPECT_EQ(camera->rotation(), before);
}

TEST_F(NodeTest, SetParentKeepsTheWorldTransformUnlessAskedNot) {
  Node* ball = engine.CreateNode("Ball");
  ball->localPosition = {1, 2, 3};
  ball->localRotation = Quat::AngleAxis(30, Vec3::Right());
  Node* hand = engine.CreateNode("Hand");
  hand->localPosition = {5, 0, 0};
  hand->localRotation = Quat::AngleAxis(45, Vec3::Up());
  hand->localScale = {0.5f, 0.5f, 0.5f};

  ball->SetParent(hand);
  EXPECT_EQ(ball->parent(), hand);
  ExpectNear(ball->position(), {1, 2, 3});
  EXPECT_NEAR(Quat::Angle(ball->rotation(), Quat::AngleAxis(30, Vec3::Right())), 0, 1e-2f);
  // The world scale stays 1 under a hand scaled 0.5, which takes a local scale of 2.
  ExpectNear(ball->lossyScale(), {1, 1, 1});

  // With false the local values are kept and the ball may jump in the world. Under no parent,
  // local and world position are the same; back under the hand, the same local position is read in
  // the hand's space.
  ball->SetParent(nullptr, false);
  EXPECT_EQ(hand->childCount(), 0);
  ExpectNear(ball->localPosition, ball->position());
  ball->SetParent(hand, false);
  ExpectNear(ball->position(), hand->TransformPoint(ball->localPosition));
}

TEST_F(NodeTest, SetParentRefusesCycles) {
  Node* a = engine.CreateNode("A");
  Node* b = engine.CreateNode("B", a);
  Node* c = engine.CreateNode("C", b);
  // Either call would close a loop, and walks up the parents would then never end. Both are
  // ignored and the tree stays as it was.
  a->SetParent(c);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(c->parent(), b);
  EXPECT_TRUE(c->IsChildOf(a));
  EXPECT_FALSE(a->IsChildOf(c));
}

TEST_F(NodeTest, FindByPathIncludesInactiveNodes) {
  Node* canvas = engine.CreateNode("Canvas");
  Node* pause = engine.CreateNode("Pause", canvas);
  Node* ok = engine.CreateNode("Ok", pause);
  engine.CreateNode("Pause");  // a root of the same name does not shadow the path
  pause->SetActive(false);
  struct Case {
    const char* path;
    Node* found;
  };
  // A path starts at a root and names each level with exact case, so leaving out Pause or writing
  // canvas finds nothing. Node::Find, used below, starts from the children of the node instead.
  for (Case c : {Case{"Canvas", canvas}, Case{"Canvas/Pause", pause}, Case{"Canvas/Pause/Ok", ok},
                 Case{"Canvas/Ok", nullptr}, Case{"canvas", nullptr},
                 Case{"Canvas/Pause/Ok/X", nullptr}, Case{"Nope", nullptr}}) {
    EXPECT_EQ(engine.Find(c.path), c.found) << c.path;
  }
  EXPECT_EQ(canvas->Find("Pause/Ok"), ok);
  EXPECT_EQ(pause->Find("Ok"), ok);
}

TEST_F(NodeTest, ActivationFollowsTheAncestors) {
  Node* a = engine.CreateNode("A");
  Node* b = engine.CreateNode("B", a);
  a->SetActive(false);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
  // B's own switch was on all along, so leaving the inactive parent is enough to make it active.
  b->SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
}

// activeInHierarchy is a kept flag: after any run of switches and moves it must still say what a
// walk up the ancestors says.
TEST_F(NodeTest, ActiveInHierarchyAgreesWithTheAncestorsAfterAnySwitchesAndMoves) {
  std::vector<Node*> nodes;
  // Node i hangs under node (i - 1) / 2, which makes a binary tree: 1 and 2 under 0, 3 and 4 under
  // 1, and 11 under 5. Switches near the top therefore reach several levels down.
  for (int i = 0; i < 12; ++i)
    nodes.push_back(engine.CreateNode("N", i ? nodes[(i - 1) / 2] : nullptr));
  auto walk = [](const Node* n) {
    for (; n; n = n->parent())
      if (!n->activeSelf()) return false;
    return true;
  };
  // A fixed seed repeats the same run each time, so the step number in a failure leads back to the
  // same switch or move.
  engine::Random::InitState(77);
  for (int step = 0; step < 2000; ++step) {
    // Range leaves out its upper bound for integers, which keeps the index within the 12 nodes.
    Node* n = nodes[static_cast<size_t>(engine::Random::Range(0, 12))];
    if (engine::Random::Range(0, 3) == 0) {
      // A result of -1 makes the node a root. The target may also be the node itself or one below
      // it; SetParent refuses such moves, so they need no filter here.
      int to = engine::Random::Range(-1, 12);
      n->SetParent(to < 0 ? nullptr : nodes[static_cast<size_t>(to)],
                   engine::Random::Range(0, 2) == 0);
    } else {
      n->SetActive(!n->activeSelf());
    }
    // All nodes are checked, not just the one touched, because one switch or move can change the
    // flag of a whole subtree.
    for (Node* m : nodes) ASSERT_EQ(m->activeInHierarchy(), walk(m)) << "after step " << step;
  }
}

TEST_F(NodeTest, ComponentLookupsSkipInactiveUnlessAsked) {
  struct Fielder : Probe {};
  Node* ground = engine.CreateNode("Ground");
  Node* slip = engine.CreateNode("Slip", ground);
  Node* cover = engine.CreateNode("Cover", ground);
  Fielder* atSlip = slip->AddComponent<Fielder>();
  Fielder* atCover = cover->AddComponent<Fielder>();
  Probe* groundProbe = ground->AddComponent<Probe>();
  slip->SetActive(false);

  EXPECT_EQ(ground->GetComponentInChildren<Fielder>(), atCover);
  // Slip was created before Cover, so once inactive nodes count, its fielder is found first.
  EXPECT_EQ(ground->GetComponentInChildren<Fielder>(true), atSlip);
  EXPECT_EQ(ground->GetComponentsInChildren<Fielder>().size(), 1u);
  EXPECT_EQ(ground->GetComponentsInChildren<Fielder>(true).size(), 2u);
  // Fielder derives from Probe, so the fielders would match too; the ground's own probe has to
  // win.
  EXPECT_EQ(ground->GetComponentInChildren<Probe>(), groundProbe) << "the node itself first";
  EXPECT_EQ(ground->GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(atSlip->node()->GetComponentInParent<Probe>(), atSlip);
  // Boot has no behaviour, so the search goes on to its parent. It finds the fielder there
  // although Slip is inactive: the upward search does not skip inactive nodes as the downward one
  // does.
  EXPECT_EQ(engine.CreateNode("Boot", slip)->GetComponentInParent<Fielder>(), atSlip);
  EXPECT_EQ(engine.FindComponents<Fielder>().size(), 1u);
  EXPECT_EQ(engine.FindComponents<Fielder>(true).size(), 2u);
  EXPECT_EQ(engine.FindComponent<Fielder>(), atCover);
}

// The node keeps its last look-ups' answers: asked again after a component is added, or after
// the one it found is destroyed, it must answer as a fresh search would, for as many types
// asked in turn as a figure's behaviours ask for.
TEST_F(NodeTest, ComponentLookupsFollowAddedAndDestroyedComponents) {
  struct Bat : Probe {};
  struct Pad : Probe {};
  struct Glove : Probe {};
  struct Helmet : Probe {};
  struct Box : Probe {};
  Node* batsman = engine.CreateNode("Batsman");
  auto ask = [&] {
    return std::vector<Probe*>{batsman->GetComponent<Bat>(), batsman->GetComponent<Pad>(),
                               batsman->GetComponent<Glove>(), batsman->GetComponent<Helmet>(),
                               batsman->GetComponent<Box>(), batsman->GetComponent<Probe>()};
  };
  for (int round = 0; round < 3; ++round) EXPECT_EQ(ask(), std::vector<Probe*>(6, nullptr));
  EXPECT_EQ(batsman->GetComponent<Pad>(), nullptr);
  Pad* pad = batsman->AddComponent<Pad>();
  EXPECT_EQ(batsman->GetComponent<Pad>(), pad) << "asked just before it was added";
  EXPECT_EQ(ask(), (std::vector<Probe*>{nullptr, pad, nullptr, nullptr, nullptr, pad}));
  Bat* bat = batsman->AddComponent<Bat>();
  Bat* spare = batsman->AddComponent<Bat>();
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(ask(), (std::vector<Probe*>{bat, pad, nullptr, nullptr, nullptr, pad}));
  EXPECT_NE(bat, spare);

  // A node on its way out answers nothing, though its components are still there.
  Node* runner = engine.CreateNode("Runner");
  Helmet* helmet = runner->AddComponent<Helmet>();
  EXPECT_EQ(runner->GetComponent<Helmet>(), helmet);
  runner->Destroy();
  EXPECT_EQ(runner->GetComponent<Helmet>(), nullptr);
  EXPECT_EQ(runner->GetComponent<Probe>(), nullptr);
}

}  // namespace
