/*
 * Turns the match's state into two distances each frame, the metres run on a two and the metres
 * backed up, then sets both figures' body offsets and clips from them. Hands are read at the start
 * and again when the striker's name changes. Without a game manager the figures keep their last
 * pose.
 */
#include "presentation/batsmen_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"

namespace {

bool IsLeftHanded(const std::string& name) {
  GameSave* save = GameSave::instance.get();
  if (!save || name.empty()) return false;
  for (const PlayerDetail& p : save->GetPlayerDetailOfCountry(GameData::GetCurrentInningCountry()))
    if (p.playerName == name) return p.handType == playingStyle::leftHand;
  return false;
}

void Place(engine::FigureRig* rig, float forward) {
  if (rig && rig->body) rig->body->localPosition = {0, 0, forward};
}

}  // namespace

void BatsmenView::Start() { ReadHands(); }

void BatsmenView::ReadHands() {
  strikerName_ = GameData::GetFirstStricker();
  // A left-hander with the ball on his left needs no mirroring, as the two flips cancel out.
  if (striker) striker->mirrored = IsLeftHanded(strikerName_) != ballOnLeft;
  if (nonStriker) nonStriker->mirrored = IsLeftHanded(GameData::GetSecondStricker()) != ballOnLeft;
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
  if (!gm) return;
  const bool bowling = gm->bowlerAnim && gm->bowlerAnim->IsInState("Bowl");
  const bool runningTwo = gm->isScoreTrigger && gm->currentBallScore == 2;
  if (runningTwo) {
    // Held at the far end, about 3.1 seconds in (20.1 / 6.5), until the score trigger clears and
    // puts both back.
    run_ = std::min(run_ + runSpeed * dt, pitchLength);
  } else if (!gm->isScoreTrigger) {
    run_ = 0;
  }
  // Backing up: a few steps in with the bowler, back to the crease before the next ball.
  if (bowling || gm->isBatsManHit)
    backed_ = std::min(backed_ + 1.4f * dt, backingUp);
  else if (run_ == 0)
    backed_ = std::max(backed_ - 1.4f * dt, 0.0f);
  const bool onTheRun = run_ > 0 && run_ < pitchLength;
  Place(striker, run_);
  // The larger distance, not the sum: backed up 1.6, he waits there until the run passes 1.6, so
  // both finish level.
  Place(nonStriker, std::max(backed_, run_));
  if (striker) striker->playing = onTheRun ? "BatsmanRun" : "";
  if (nonStriker) {
    const bool walking = !onTheRun && backed_ > 0 && backed_ < backingUp;
    nonStriker->playing = onTheRun ? "BatsmanRun" : walking ? "NonStrikerWalk" : "NonStrikerIdle";
  }
}
