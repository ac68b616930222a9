#include "match/batsmen_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"

namespace {

using engine::Vec3;

bool IsLeftHanded(const std::string& name) {
  GameSave* save = GameSave::instance.get();
  if (!save || name.empty()) return false;
  for (const PlayerDetail& p : save->GetPlayerDetailOfCountry(GameData::GetCurrentInningCountry()))
    if (p.playerName == name) return p.handType == playingStyle::leftHand;
  return false;
}

Vec3 Toward(Vec3 from, Vec3 to, float most) {
  return Vec3::MoveTowards(from, to, most);
}

}  // namespace

void BatsmenView::Start() { ReadHands(); }

void BatsmenView::ReadHands() {
  strikerName_ = GameData::GetFirstStricker();
  const bool ballOnLeft = ballLine < 0;
  if (striker) striker->mirrored = IsLeftHanded(strikerName_) != ballOnLeft;
  if (nonStriker) nonStriker->mirrored = IsLeftHanded(GameData::GetSecondStricker()) != ballOnLeft;
}

// The striker's feet and bat go to where the ball will be at the contact frame.
void BatsmenView::Swing(float dt) {
  GameManager* gm = GameManager::instance.get();
  engine::Animator* anim = gm ? gm->batsMan : nullptr;
  const bool inShot = anim && anim->currentState() && !anim->IsInState("Stance") && gm->ball;
  if (!inShot) {
    striker->propReach.weight = 0;
    wantFeet_ = {};
    feet_ = Toward(feet_, {}, 2.0f * dt);
    return;
  }
  // The contact frame: where the shot's clip calls OnHit.
  float contactTime = 0.4f;
  for (const auto& event : anim->currentState()->clip.events)
    if (event.function == "OnHit") contactTime = event.time;
  const float t = static_cast<float>(anim->stateTime()) + dt;  // after this frame's step
  const float left = contactTime - t;
  const engine::Node* root = striker->node();
  if (left > -0.5f * dt) {
    // Where the ball will be at the contact, on its flight (a bounce on the way turns it up).
    Vec3 p = gm->ball->node()->position();
    if (left > 0 && gm->ballRigid) {
      p += gm->ballRigid->velocity * left + Vec3{0, -9.81f, 0} * (0.5f * left * left);
      if (p.y < 0.05f) p.y = 0.05f + (0.05f - p.y) * 0.5f;
    }
    const Vec3 ball = root->InverseTransformPoint(p);
    const std::string& shot = anim->currentState()->clip.name;
    const Vec3 planned = striker->PropPointIn(striker->Sample(shot, contactTime));
    const float side = striker->body->localPosition.x - feet_.x;
    const Vec3 off = ball - planned - Vec3{side, 0, 0};
    wantFeet_ = {std::clamp(off.x, -reachAcross, reachAcross), 0, std::clamp(off.z, -reachAlong, reachAlong)};
    striker->propReach.target = ball - Vec3{side, 0, 0} - wantFeet_;
    striker->propReach.weight = engine::SmoothStep01((t - (contactTime - 0.22f)) / 0.22f);
  } else {
    striker->propReach.weight = 1 - engine::SmoothStep01((-left) / 0.2f);
  }
  feet_ = Toward(feet_, wantFeet_, 7.0f * dt);
}

void BatsmenView::Update() {
  const float dt = engine::Time::deltaTime();
  // The strike changes a second after a two: look now and then, not every frame.
  checkIn_ -= dt;
  if (checkIn_ <= 0) {
    checkIn_ = 0.5f;
    if (GameData::GetFirstStricker() != strikerName_) ReadHands();
  }
  GameManager* gm = GameManager::instance.get();
  if (!gm || !striker) return;
  const bool bowling = gm->bowlerAnim && gm->bowlerAnim->IsInState("Bowl");
  const bool runningTwo = gm->isScoreTrigger && gm->currentBallScore == 2;
  if (runningTwo)
    run_ = std::min(run_ + runSpeed * dt, pitchLength);
  else if (!gm->isScoreTrigger)
    run_ = 0;
  // Backing up: a few steps in with the bowler, back to the crease before the next ball.
  if (bowling || gm->isBatsManHit)
    backed_ = std::min(backed_ + 1.4f * dt, backingUp);
  else if (run_ == 0)
    backed_ = std::max(backed_ - 1.4f * dt, 0.0f);
  Swing(dt);
  const bool onTheRun = run_ > 0 && run_ < pitchLength;
  // A left-hander stands across the ball's line from where a right-hander would.
  const bool ballOnLeft = ballLine < 0;
  const float side = striker->mirrored == ballOnLeft ? 0.0f : 2 * ballLine;
  striker->body->localPosition = Vec3{side, 0, run_} + (run_ > 0 ? Vec3{} : feet_);
  striker->playing = onTheRun ? "BatsmanRun" : "";
  if (nonStriker) {
    nonStriker->body->localPosition = {0, 0, std::max(backed_, run_)};
    const bool walking = !onTheRun && backed_ > 0 && backed_ < backingUp;
    nonStriker->playing = onTheRun ? "BatsmanRun" : walking ? "NonStrikerWalk" : "NonStrikerIdle";
  }
}
