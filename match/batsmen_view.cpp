#include "match/batsmen_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "match/game_manager.h"
#include "match/ground_moves.h"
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

// A runner's heading between the wickets, in the world: from his crease to the other.
Vec3 BatsmenView::Heading(const engine::FigureRig& runner, float across) const {
  const engine::Node* frame = runner.body->parent();
  const Vec3 from = frame->TransformPoint({across, 0, 0});
  const Vec3 to = frame->TransformPoint({across, 0, pitchLength});
  const Vec3 d{to.x - from.x, 0, to.z - from.z};
  return d.SqrMagnitude() > 1e-8f ? d.Normalized() : Vec3{0, 0, 1};
}

// Which side of the bowler the runner sets off on, across his heading: he keeps to it.
Vec3 BatsmenView::SideOf(const engine::FigureRig& runner, float across, Vec3 bowler) const {
  const Vec3 along = Heading(runner, across);
  Vec3 side{along.z, 0, -along.x};
  const Vec3 at = runner.body->parent()->TransformPoint(runner.body->localPosition);
  if (Vec3::Dot(Vec3{at.x - bowler.x, 0, at.z - bowler.z}, side) < 0) side = side * -1.0f;
  return side;
}

// Bends the runner's straight line round the bowler where it would pass through him.
void BatsmenView::RunRound(engine::FigureRig& runner, float across, Vec3 side, Vec3 bowler) {
  engine::Node* frame = runner.body->parent();
  const Vec3 at = frame->TransformPoint(runner.body->localPosition);
  const Vec3 round =
      ground_moves::RoundFigure(at, bowler, Heading(runner, across), side, passingClearance);
  runner.body->localPosition = frame->InverseTransformPoint(round);
}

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
  // On the run he keeps the side he set off on: the strike changes a second into a two, with
  // him halfway down the pitch, and a change of hands then must not move him across it.
  if (run_ == 0) runSide_ = striker->mirrored == ballOnLeft ? 0.0f : 2 * ballLine;
  const float side = runSide_;
  striker->body->localPosition = Vec3{side, 0, run_} + (run_ > 0 ? Vec3{} : feet_);
  striker->playing = onTheRun ? "BatsmanRun" : "";
  if (nonStriker) nonStriker->body->localPosition = {0, 0, std::max(backed_, run_)};
  const engine::Node* bowler = gm->bowlerAnim ? gm->bowlerAnim->node() : nullptr;
  // From the first stride to the change of ends, so nobody steps back onto the line at the end.
  const bool ranOut = run_ > 0;
  if (ranOut && bowler) {
    if (!wasRunning_) {
      strikerSide_ = SideOf(*striker, side, bowler->position());
      if (nonStriker) nonStrikerSide_ = SideOf(*nonStriker, 0, bowler->position());
    }
    RunRound(*striker, side, strikerSide_, bowler->position());
    if (nonStriker) RunRound(*nonStriker, 0, nonStrikerSide_, bowler->position());
  }
  wasRunning_ = ranOut;
  if (nonStriker) {
    const bool walking = !onTheRun && backed_ > 0 && backed_ < backingUp;
    nonStriker->playing = onTheRun ? "BatsmanRun" : walking ? "NonStrikerWalk" : "NonStrikerIdle";
  }
}
