// Poses from keyframed data: clips sampled through their keys, two-bone reaching of hands and
// feet, mirrored figures, the blend into a new state, keyed moves of plain nodes, and the
// triangles of the mesh builder.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/figure_rig.h"
#include "engine/anim/node_rig.h"
#include "engine/core/node.h"
#include "engine/render/mesh.h"
#include "tests/support/engine_test.h"

namespace {

using engine::BodyPose;
using engine::FigureRig;
using engine::Node;
using engine::Vec3;

// The tolerance holds for each axis by itself, not for the distance. A failure is reported at
// these lines, so a caller that loops needs its own trace to tell which case failed.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Builds a bare skeleton of nodes, without meshes, and reads joints back in the space of the body,
// which is also the space of the pose targets.
class FigureRigTest : public test_support::EngineTest {
 protected:
  // A skeleton as a figure builder makes one: arms of 0.3 + 0.28, legs of 0.45 + 0.43.
  FigureRig* MakeRig(Node* parent = nullptr) {
    // Here engine is the fixture's object, while engine:: still finds the namespace, because name
    // lookup before :: ignores objects.
    Node* root = engine.CreateNode("Figure", parent);
    Node* body = engine.CreateNode("Body", root);
    // Positions are relative to the parent and add up along the chain: the shoulder rests at 0.95
    // + 0.08 + 0.4 = 1.43, the foot at 0.95 - 0.04 - 0.45 - 0.43 = 0.03.
    auto joint = [&](const char* name, Node* p, Vec3 at) {
      Node* n = engine.CreateNode(name, p);
      n->localPosition = at;
      return n;
    };
    auto* rig = root->AddComponent<FigureRig>();
    rig->body = body;
    Node* hips = joint("Hips", body, {0, 0.95f, 0});
    Node* chest = joint("Chest", hips, {0, 0.08f, 0});
    rig->joints[FigureRig::Hips] = hips;
    rig->joints[FigureRig::Chest] = chest;
    rig->joints[FigureRig::Head] = joint("Head", chest, {0, 0.43f, 0});
    for (int s = 0; s < 2; ++s) {
      // Left is negative x, right is positive.
      const float side = s ? 1.0f : -1.0f;
      Node* arm = joint("UpperArm", chest, {side * 0.2f, 0.4f, 0});
      Node* fore = joint("ForeArm", arm, {0, -0.3f, 0});
      Node* hand = joint("Hand", fore, {0, -0.28f, 0});
      Node* thigh = joint("Thigh", hips, {side * 0.1f, -0.04f, 0});
      Node* shin = joint("Shin", thigh, {0, -0.45f, 0});
      Node* foot = joint("Foot", shin, {0, -0.43f, 0});
      // The + 1 and + 2 below need the enum to list each limb from its root outward, without gaps:
      // upper arm, forearm, hand, and thigh, shin, foot.
      const int base = s ? FigureRig::UpperArmR : FigureRig::UpperArmL;
      const int leg = s ? FigureRig::ThighR : FigureRig::ThighL;
      rig->joints[base] = arm;
      rig->joints[base + 1] = fore;
      rig->joints[base + 2] = hand;
      rig->joints[leg] = thigh;
      rig->joints[leg + 1] = shin;
      rig->joints[leg + 2] = foot;
    }
    // Called once the body and the joints above are assigned and stand in their rest positions.
    rig->Bind();
    return rig;
  }
  // Going through the body takes out where the figure stands and faces, so results compare
  // directly with a pose.
  static Vec3 In(const FigureRig* rig, FigureRig::Joint j) {
    return rig->body->InverseTransformPoint(rig->joints[j]->position());
  }
};

TEST_F(FigureRigTest, HandsAndFeetReachTheirTargetsOrStretchTowardThem) {
  FigureRig* rig = MakeRig();
  // Moved and turned away from the origin, so that mixing up world and body space would miss the
  // targets.
  rig->node()->localPosition = {3, 0, -2};
  rig->node()->localRotation = engine::Quat::Euler(0, 70, 0);
  struct Case {
    Vec3 hips, handR, footL;
    Vec3 hipsTurn, chestTurn;
  };
  const Case cases[] = {
      {{0, 0.95f, 0}, {0.3f, 1.95f, 0.26f}, {-0.1f, 0.15f, 0.3f}, {}, {8, 0, 14}},  // arm over
      {{0.05f, 0.6f, 0.35f}, {0.2f, 0.35f, 0.95f}, {-0.15f, 0.12f, -0.3f}, {40, 0, 0}, {40, 0, 0}},
      {{0, 0.95f, 0}, {0.1f, 1.15f, 0.25f}, {0.3f, 0.3f, 0.2f}, {0, 60, 0}, {0, 20, 5}},
  };
  for (const Case& c : cases) {
    BodyPose p;
    p.hips = c.hips;
    p.handR = c.handR;
    p.footL = c.footL;
    p.hipsTurn = c.hipsTurn;
    p.chestTurn = c.chestTurn;
    rig->Apply(p);
    ExpectNear(In(rig, FigureRig::HandR), c.handR, 1e-3f);
    ExpectNear(In(rig, FigureRig::FootL), c.footL, 1e-3f);
    // The elbow stays a forearm's length from the hand: the limb keeps its bones.
    EXPECT_NEAR(Vec3::Distance(In(rig, FigureRig::ForeArmR), In(rig, FigureRig::HandR)), 0.28f, 1e-3f);
  }
  // Out of reach: the arm points straight at the target, as long as it is.
  BodyPose far;
  // The target is level with the resting shoulder at (0.2, 1.43, 0) and 1.8 away from it, far
  // beyond the arm's 0.3 + 0.28 = 0.58.
  far.handR = {2, 1.43f, 0};
  rig->Apply(far);
  const Vec3 shoulder = In(rig, FigureRig::UpperArmR), hand = In(rig, FigureRig::HandR);
  EXPECT_NEAR(Vec3::Distance(shoulder, hand), 0.58f, 2e-3f);
  // A dot product of unit vectors above 0.999 keeps the arm within about 2.6 degrees of the
  // target's direction.
  EXPECT_GT(Vec3::Dot((hand - shoulder).Normalized(), (far.handR - shoulder).Normalized()), 0.999f);
}

// Two equal skeletons play the same clip, one with the mirror flag. The pose is lopsided on
// purpose for the check: a symmetrical one would pass even if the sides were never swapped.
TEST_F(FigureRigTest, AMirroredFigureIsTheMirrorImage) {
  FigureRig* right = MakeRig();
  FigureRig* left = MakeRig();
  left->mirrored = true;
  engine::PoseLibrary lib;
  BodyPose p;
  p.hipsTurn = {10, 35, 5};
  p.chestTurn = {15, 20, -8};
  p.handR = {0.5f, 1.2f, 0.4f};
  p.handL = {-0.1f, 0.9f, 0.3f};
  p.footR = {0.3f, 0.2f, 0.4f};
  lib.Add("Swing", 1, false).Key(0, p);
  auto shared = std::make_shared<engine::PoseLibrary>(lib);
  right->poses = left->poses = shared;
  // Each rig does both its own sampling and its own applying, so the test does not depend on which
  // of the two steps mirrors.
  right->Apply(right->Sample("Swing", 0));
  left->Apply(left->Sample("Swing", 0));
  // The right joint of the plain figure is matched with the left joint of the mirrored one; the
  // head, having no partner, is matched with itself.
  const std::pair<FigureRig::Joint, FigureRig::Joint> pairs[] = {
      {FigureRig::HandR, FigureRig::HandL},     {FigureRig::ForeArmR, FigureRig::ForeArmL},
      {FigureRig::FootR, FigureRig::FootL},     {FigureRig::ShinR, FigureRig::ShinL},
      {FigureRig::UpperArmR, FigureRig::UpperArmL}, {FigureRig::Head, FigureRig::Head}};
  for (auto [a, b] : pairs) {
    Vec3 r = In(right, a), l = In(left, b);
    ExpectNear(l, {-r.x, r.y, r.z}, 1e-3f);
  }
}

TEST(PoseClip, PassesThroughItsKeysWrapsWhenLoopingAndHoldsItsEnds) {
  BodyPose a, b, c;
  a.hips = {0, 0.9f, 0};
  b.hips = {0, 1.0f, 0.2f};
  c.hips = {0, 0.8f, -0.1f};
  engine::PoseClip loop(0.9f, true), once(0.9f, false);
  // The last key is at 0.6 but the clips are 0.9 long. That gap of 0.3 is where the loop returns
  // to its first key and the one-shot holds its last.
  for (engine::PoseClip* clip : {&loop, &once}) clip->Key(0, a).Key(0.3f, b).Key(0.6f, c);
  for (engine::PoseClip* clip : {&loop, &once}) {
    ExpectNear(clip->Sample(0).hips, a.hips, 1e-5f);
    ExpectNear(clip->Sample(0.3).hips, b.hips, 1e-5f);
    ExpectNear(clip->Sample(0.6).hips, c.hips, 1e-5f);
  }
  // A loop runs from its last key back round to its first.
  ExpectNear(loop.Sample(1.2).hips, b.hips, 1e-4f);
  // 0.75 is halfway between the last key at 0.6 and the wrap at 0.9, so the height must lie
  // between 0.8 and 0.9, without fixing the shape of the curve.
  EXPECT_GT(loop.Sample(0.75).hips.y, 0.8f);
  EXPECT_LT(loop.Sample(0.75).hips.y, 0.9f);
  // A one-shot clip holds its last pose.
  ExpectNear(once.Sample(0.8).hips, c.hips, 1e-5f);
  // 0.8 lies after the last key but inside the clip, 5 lies beyond its whole length; both give the
  // last key.
  ExpectNear(once.Sample(5).hips, c.hips, 1e-5f);
}

TEST_F(FigureRigTest, ANewStateBlendsFromTheLastPoseShown) {
  FigureRig* rig = nullptr;
  engine::Animator* animator = nullptr;
  auto lib = std::make_shared<engine::PoseLibrary>();
  BodyPose low, high;
  low.handR = {0.2f, 0.9f, 0.1f};
  high.handR = {0.25f, 1.9f, 0.1f};
  // Each clip has a single key and so stands still. Any height between the two poses can then come
  // only from the blend. The names match those of the states and their clips.
  lib->Add("Down", 1, true).Key(0, low);
  lib->Add("Up", 1, true).Key(0, high);
  Build([&] {
    rig = MakeRig();
    rig->poses = lib;
    engine::AnimatorControllerBuilder b("Test");
    b.AddTrigger("Go");
    b.AddState("Down", engine::AnimationClip("Down", 1, true));
    b.AddState("Up", engine::AnimationClip("Up", 1, true));
    b.AddTransition("Down", "Up").When("Go");
    animator = rig->node()->AddComponent<engine::Animator>(b.Build());
  });
  // Poses the joints explicitly before they are read, so each check sees the state the steps have
  // led to.
  auto posed = [&] { engine.GetSystem<engine::AnimatorSystem>().PoseRigs(); };
  Step(3);
  posed();
  ExpectNear(In(rig, FigureRig::HandR), low.handR, 1e-3f);
  animator->SetTrigger("Go");
  Step(2);  // the state changes in the first of these frames
  posed();
  const float y = In(rig, FigureRig::HandR).y;
  // Two frames in, the hand must have left 0.9 by more than 0.05 but still be more than 0.3 short
  // of 1.9: between 0.95 and 1.6.
  EXPECT_GT(y, low.handR.y + 0.05f);
  EXPECT_LT(y, high.handR.y - 0.3f);
  // The cast drops a part frame and the + 1 makes up for it: a blend of 0.12 s gives 7.2, cut to
  // 7, so 8 steps.
  Step(static_cast<int>(rig->blendSeconds * 60) + 1);
  posed();
  ExpectNear(In(rig, FigureRig::HandR), high.handR, 1e-3f);
}

TEST_F(FigureRigTest, NodeRigMovesItsTracksAndPutsThemBackInAnotherClip) {
  Node* bail = nullptr;
  engine::Animator* animator = nullptr;
  Build([&] {
    Node* wicket = engine.CreateNode("Wicket");
    bail = engine.CreateNode("Bail", wicket);
    // This is the rest position. The clip's keys are offsets from it, not positions.
    bail->localPosition = {0.05f, 0.72f, 0};
    engine::AnimatorControllerBuilder b("Stumps");
    b.AddBool("Out");
    b.AddState("Standing", engine::AnimationClip("Standing", 1, true));
    b.AddState("Fallen", engine::AnimationClip("Fallen", 0.4f));
    b.AddTransition("Standing", "Fallen").When("Out");
    b.AddTransition("Fallen", "Standing").WhenNot("Out");
    animator = wicket->AddComponent<engine::Animator>(b.Build());
    auto clips = std::make_shared<engine::NodeClipLibrary>();
    engine::NodeClip fallen;
    fallen.length = 0.4f;
    // Each key holds a time, an offset and a turn. The first is zero, so the fall starts from
    // rest; the last lands at 0.72 - 0.7 = 0.02 in height. The track finds its node by the name
    // "Bail".
    fallen.Move("Bail", {{0, {}, {}}, {0.4f, {0, -0.7f, -1.2f}, {0, 90, 0}}});
    (*clips)["Fallen"] = fallen;
    wicket->AddComponent<engine::NodeRig>()->clips = clips;
  });
  Step(2);
  animator->SetBool("Out", true);
  // 40 frames are about 0.67 s, past the clip's 0.4 s, so this reads the held last key.
  Step(40);
  ExpectNear(bail->localPosition, {0.05f, 0.02f, -1.2f}, 1e-4f);
  EXPECT_NEAR(engine::Quat::Angle(bail->localRotation, engine::Quat::Identity()), 90, 0.1f);
  animator->SetBool("Out", false);
  Step(2);
  // "Standing" has no entry in the library, so nothing there moves the bail: it is back at rest
  // because the rig undoes the tracks of the clip it left.
  ExpectNear(bail->localPosition, {0.05f, 0.72f, 0}, 1e-6f);
  EXPECT_EQ(bail->localRotation, engine::Quat::Identity());
}

TEST(MeshBuilder, ShapesFaceOutwardAndStayInsideTheirBounds) {
  struct Case {
    const char* name;
    std::shared_ptr<const engine::Mesh> mesh;
    Vec3 inside;  // a point inside the closed shape
  };
  // The shapes are convex, so one inner point serves for all their faces. It must not lie in the
  // plane of a face, where the dot product below would be 0 and fail.
  const Case cases[] = {
      {"tube", engine::MeshBuilder("t").Tube({0, 0, 0}, {0, -0.45f, 0}, 0.08f, 0.05f).Build(), {0, -0.2f, 0}},
      {"flat tube", engine::MeshBuilder("f").Tube({0, 0, 0}, {0.3f, 0.2f, 0}, 0.05f, 0.05f, engine::Color::White(), false, 8, 0.5f).Build(), {0.15f, 0.1f, 0}},
      {"ellipsoid", engine::MeshBuilder("e").Ellipsoid({1, 2, 3}, {0.1f, 0.2f, 0.3f}).Build(), {1, 2, 3}},
      {"dome", engine::MeshBuilder("d").Ellipsoid({0, 0, 0}, {0.1f, 0.1f, 0.1f}, engine::Quat::Identity(), engine::Color::White(), 0).Build(), {0, 0.03f, 0}},
      {"box", engine::MeshBuilder("b").Box({0, 1, 0}, {0.2f, 0.4f, 0.1f}, engine::Quat::Euler(0, 30, 0)).Build(), {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Mesh& m = *c.mesh;
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // Two of the cases pass white explicitly, so white must count as no colour.
    EXPECT_TRUE(m.colors.empty());  // no shape gave a colour
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
           d = m.positions[m.indices[t + 2]];
      // The normal follows from the order of the corners, so this tests the winding of the
      // triangles; the stored normals are only counted above.
      Vec3 n = Vec3::Cross(b - a, d - a);
      // The cross product's length is twice the area, so this skips areas below 5e-8, where
      // rounding could decide the direction.
      if (n.SqrMagnitude() < 1e-14f) continue;  // a sliver at a pole
      EXPECT_GT(Vec3::Dot(n, (a + b + d) / 3 - c.inside), 0) << "triangle " << t / 3;
    }
    for (const Vec3& p : m.positions) EXPECT_LE(Vec3::Distance(p, m.boundsCentre), m.boundsRadius + 1e-5f);
  }
  // A real tint must give one colour for each vertex.
  auto tinted = engine::MeshBuilder("c").Box({}, Vec3::One(), engine::Quat::Identity(), engine::Color::Red()).Build();
  EXPECT_EQ(tinted->colors.size(), tinted->positions.size());
}

}  // namespace
