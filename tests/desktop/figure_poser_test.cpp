// Figures posed from what their animators play.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/engine.h"
#include "frontend/render/figure_poser.h"

namespace frontend::render {
namespace {

using engine::Node;
using engine::Quat;
using engine::Vec3;

struct Figure {
  Node* root;
  Node* body;
  Node* rightHand;
  engine::Animator* animator;
};

// A figure as the scenes build it: root with the animator, "D_Player" with the kit parts.
Figure MakeFigure(engine::Engine& e, const char* clip, float length, bool loop) {
  engine::AnimatorControllerBuilder b("Test");
  b.AddState("Play", engine::AnimationClip(clip, length, loop));
  Figure f;
  f.root = e.CreateNode("Figure");
  f.animator = f.root->AddComponent<engine::Animator>(b.Build());
  f.body = e.CreateNode("D_Player", f.root);
  f.rightHand = e.CreateNode("D_Gloves", f.body);
  f.rightHand->localPosition = {0.3f, 1.0f, 0.15f};
  return f;
}

struct Posed {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};
Posed Pose(const Node& n) {
  Posed p{n.localPosition, n.localRotation, n.localScale};
  PoseFromAnimator(n, p.position, p.rotation, p.scale);
  return p;
}

TEST(FigurePoser, PosesBodyAndHandsByClipAndPhase) {
  engine::Engine e;
  e.BeginBuild();
  Figure bowler = MakeFigure(e, "Bowl", 1.0f, false);
  Figure umpire = MakeFigure(e, "SignalSix", 1.0f, false);
  Figure other = MakeFigure(e, "SomethingNew", 1.0f, true);
  e.EndBuild();
  for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);  // half-way through the clips

  // The bowling arm is over the top at mid-action and the body leans into the delivery.
  Posed hand = Pose(*bowler.rightHand);
  EXPECT_GT(hand.position.y, 1.8f);
  // Six: both hands high.
  EXPECT_GT(Pose(*umpire.rightHand).position.y, 1.9f);
  // A clip the poser does not know leaves the figure as the scene placed it.
  Posed still = Pose(*other.rightHand);
  EXPECT_EQ(still.position, other.rightHand->localPosition);
  EXPECT_EQ(Pose(*other.body).rotation, Quat::Identity());
  // The game's own transforms are never changed.
  EXPECT_EQ(bowler.rightHand->localPosition, (Vec3{0.3f, 1.0f, 0.15f}));
  // In the follow-through the bowler's body has driven well forward.
  for (int i = 0; i < 24; ++i) e.Step(1.0f / 60);
  Posed body = Pose(*bowler.body);
  EXPECT_GT(Quat::Angle(body.rotation, Quat::Identity()), 15.0f);
  EXPECT_GT((body.rotation * Vec3::Up()).z, 0.2f);  // leaning toward where he faces
}

TEST(FigurePoser, FallenStumpsTipAndMovableMarksPulse) {
  engine::Engine e;
  e.BeginBuild();
  engine::AnimatorControllerBuilder stumps("Stumps");
  stumps.AddState("Fallen", engine::AnimationClip("StumpsFallen", 0.4f));
  Node* wicket = e.CreateNode("Wicket");
  wicket->localPosition = {0, 0.36f, 0};
  wicket->localScale = {0.23f, 0.72f, 0.05f};
  wicket->AddComponent<engine::Animator>(stumps.Build());
  engine::AnimatorControllerBuilder glow("Glow");
  glow.AddState("Glow", engine::AnimationClip("MarkGlow", 0.8f, true));
  Node* aim = e.CreateNode("Aim");
  aim->AddComponent<engine::Animator>(glow.Build());
  Node* mark = e.CreateNode("Mark", aim);
  mark->localScale = {0.5f, 0.01f, 0.5f};
  e.EndBuild();
  for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);

  Posed w = Pose(*wicket);
  EXPECT_GT(Quat::Angle(w.rotation, Quat::Identity()), 60.0f);
  EXPECT_LT(w.position.y, 0.36f);  // turned about its foot, so its middle comes down
  float widest = 0, narrowest = 10;
  for (int i = 0; i < 48; ++i) {
    e.Step(1.0f / 60);
    Posed m = Pose(*mark);
    widest = std::max(widest, m.scale.x);
    narrowest = std::min(narrowest, m.scale.x);
    EXPECT_FLOAT_EQ(m.scale.y, 0.01f);
  }
  EXPECT_GT(widest - narrowest, 0.05f);
}

}  // namespace
}  // namespace frontend::render
