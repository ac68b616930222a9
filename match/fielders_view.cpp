#include "match/fielders_view.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "match/game_manager.h"
#include "match/projectile.h"

namespace {

using engine::Vec3;

// 0 up to `from`, rising to 1 at `to`.
float Rise(float t, float from, float to) {
  return to > from ? engine::SmoothStep01((t - from) / (to - from)) : 1.0f;
}

}  // namespace

const FieldersView::Dive* FieldersView::DiveOf(const engine::FigureRig* figure) const {
  for (size_t i = 0; i < figures.size() && i < dives_.size(); ++i)
    if (figures[i] == figure) return &dives_[i];
  return nullptr;
}

void FieldersView::Update() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->ball) return;
  dives_.resize(figures.size());
  const float dt = engine::Time::deltaTime();
  const Vec3 ball = gm->ball->node()->position();
  for (size_t i = 0; i < figures.size(); ++i) {
    engine::FigureRig* rig = figures[i];
    Dive& dive = dives_[i];
    auto* anim = rig->node()->GetComponent<engine::Animator>();
    const float t =
        anim ? static_cast<float>(anim->stateTime()) + dt : 0;  // after this frame's step
    const bool catching = anim && anim->IsInState("Catching");
    if (!catching && dive.on) {
      // Up again and off: the body back on his feet where the game has him.
      dive.on = false;
      rig->playing.clear();
      rig->playingOnStateTime = false;
      rig->body->localPosition = {};
      rig->body->localRotation = engine::Quat::Identity();
    }
    if (anim && anim->IsInState("PickUp"))
      PickUp(rig, t, ball);
    else if (catching)
      Catching(rig, dive, t, ball);
    else
      rig->handReach.weight = 0;
  }
}

void FieldersView::PickUp(engine::FigureRig* rig, float t, Vec3 ball) {
  if (t <= takeTime) {
    // The wrist a hand's length above the ball, so the palm closes on it.
    rig->handReach.target = rig->body->InverseTransformPoint(ball + Vec3{0, 0.07f, 0});
    rig->handReach.weight = engine::SmoothStep01(t / takeTime);
  } else {
    rig->handReach.weight = std::max(0.0f, 1 - (t - takeTime) / 0.08f);  // back before the throw
  }
}

// At the first frame of a catch: a dive if the ball, where it is taken, is out of his reach.
void FieldersView::Choose(engine::FigureRig* rig, Dive& dive, float t, Vec3 ball) {
  auto* anim = rig->node()->GetComponent<engine::Animator>();
  dive.entries = anim->stateEntries();
  GameManager* gm = GameManager::instance.get();
  // Where the ball is at the take: on its flight for the few frames still to come.
  Vec3 taken = ball;
  if (t < catchTake && gm->ballRigid && !gm->ballRigid->isKinematic)
    taken += gm->ballRigid->velocity * (catchTake - t);
  const engine::Node* root = rig->node();
  const Vec3 b = root->InverseTransformPoint(taken);
  const Vec3 across{b.x, 0, b.z};
  dive.ball = taken;
  dive.on = !diveClip.empty() && rig->poses && rig->poses->Find(diveClip) &&
            across.Magnitude() > standingReach;
  if (!dive.on) return;
  // Turned toward the ball, his body flies so that his hands, where the pose has them at full
  // length, are at the ball.
  const engine::BodyPose stretched = rig->Sample(diveClip, diveStretch);
  const Vec3 hands = (stretched.handL + stretched.handR) * 0.5f;
  dive.turn = engine::Quat::LookRotation(across.Normalized());
  const Vec3 flat = dive.turn * Vec3{hands.x, 0, hands.z};
  dive.bodyAt = root->TransformPoint(across - flat);
  dive.lift = std::clamp(b.y - hands.y, 0.0f, mostLift);
  rig->playing = diveClip;
  rig->playingOnStateTime = true;
}

void FieldersView::Catching(engine::FigureRig* rig, Dive& dive, float t, Vec3 ball) {
  auto* anim = rig->node()->GetComponent<engine::Animator>();
  if (anim->stateEntries() != dive.entries || (!dive.on && t <= catchTake))
    Choose(rig, dive, t, ball);
  if (!dive.on) {
    // Hands up for it: the catching hand goes to the ball as it comes in, and brings it down.
    rig->handReach.target = rig->body->InverseTransformPoint(dive.ball + Vec3{0, 0.07f, 0});
    rig->handReach.weight =
        t < catchTake ? Rise(t, 0, catchTake) : 1 - Rise(t, catchTake + 0.15f, catchTake + 0.35f);
    return;
  }
  // How far along to where the body flies (kept there on the grass while the game walks him
  // in, then back onto his feet), how high off the grass, how far turned toward the ball.
  float along = 1;
  if (t < diveStretch) {
    const float u = std::clamp(t / diveStretch, 0.0f, 1.0f);
    along = 1 - (1 - u) * (1 - u);
  } else if (t > diveLieEnd) {
    along = 1 - Rise(t, diveLieEnd, diveUpright);
  }
  const float up = t < diveStretch ? Rise(t, 0, diveStretch) : 1 - Rise(t, diveStretch, diveLanded);
  const float turned = t < diveLieEnd ? Rise(t, 0, diveStretch * 0.5f) : along;
  engine::Node* root = rig->node();
  const Vec3 at = Vec3::Lerp(root->position(), dive.bodyAt, along) + Vec3{0, dive.lift * up, 0};
  rig->body->localPosition = root->InverseTransformPoint(at);
  rig->body->localRotation = engine::Quat::Slerp(engine::Quat::Identity(), dive.turn, turned);
  // The catching hand closes on the ball at full length and carries it down.
  rig->handReach.target = rig->body->InverseTransformPoint(dive.ball + Vec3{0, 0.07f, 0});
  rig->handReach.weight = t < diveStretch ? Rise(t, diveStretch * 0.5f, diveStretch)
                                          : 1 - Rise(t, diveStretch, diveLanded);
}
