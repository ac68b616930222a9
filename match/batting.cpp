// The batting hooks of the match controller: the timing needle, the computer batsman's moment
// and stance, the help hints and the hand-over of a hit to the ball.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/math/same_math.h"
#include "engine/render/renderers.h"
#include "engine/ui/rect_transform.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/swipe_feedback.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "presentation/music_controller.h"

namespace {
constexpr float kAiMoment = 320;     // needle at which the computer batsman plays
constexpr float kSweepReach = 1.5f;  // batsman this close to the aiming mark plays the sweep
constexpr float kAiMarkOffsetX = 1.1f;
constexpr float kEdgePower = 0.25f;  // a hit landing this short of the rope sounds off the edge

// How far the shot is going, 0 at the centre to 1 at the rope: how hard it sounds.
float HitPower(const GameManager& gm, engine::Vec2 landing) {
  if (!gm.centerPoint) return 0.6f;
  const engine::Vec3 c = gm.centerPoint->position();
  return engine::SameHypot(landing.x - c.x, landing.y - c.z) / gm.boundarySize;
}
}  // namespace

void GameManager::SwipeTiming() {
  if (!ball || !bowlerSideStump || !batsmanSideStump) return;
  // The ball has been in flight a third of a second: its pace and line are known, and the
  // column shows its window.
  if (!isBowling && swipeFeedback) swipeFeedback->ReadBall(*this);
  ballPos = ball->node()->position();
  if (ballingTarget) ballingTargetPos = ballingTarget->node()->position();
  const engine::Vec3 stump = batsmanSideStump->position();
  const float L = engine::Vec3::Distance(bowlerSideStump->position(), stump);
  const float d = engine::Vec3::Distance(ballPos, stump);
  const float y = match_rules::NeedleFor(d, L);
  if (needleSwipeTimer) {
    engine::Vec2 p = needleSwipeTimer->anchoredPosition();
    needleSwipeTimer->SetAnchoredPosition({p.x, y});
  }
  if (y >= kAiMoment) {
    int id = -100;
    if (batsMan && ballingTarget) {
      engine::Node* holder =
          batsMan->node()->parent() ? batsMan->node()->parent() : batsMan->node();
      const float g = engine::Vec3::Distance(holder->position(), ballingTarget->node()->position());
      if (g <= kSweepReach &&
          (GameData::GetCurrentDifficulty() > 1 || GameData::GetTotalWicket() >= 2))
        id = 3;
    }
    TryAIBatting(id);
  }
}

void GameManager::HandleBatsManAI() {
  if (!batsManMovable || !ballingTarget) return;
  engine::Node* mark = batsManMovable->node();
  engine::Vec3 p = mark->position();
  p.x = ballingTarget->node()->position().x + kAiMarkOffsetX;
  mark->SetPosition(p);
}

void GameManager::TryAIBatting(int id) {
  if (isBowling) {
    if (!isBatsManAITry) {
      isBatsManAITry = true;
      if (batsmanController) batsmanController->TryAiBatting(id);
    }
  } else if (!GameData::IsSwipeHelpShown()) {
    if (swipeToHitPage) swipeToHitPage->SetActive(true);
    engine::Time::SetTimeScale(0);
  }
}

bool GameManager::SwipeHintShown() const {
  return swipeToHitPage && swipeToHitPage->activeInHierarchy();
}

void GameManager::canSwipe() {
  stopSwipeTimingNeedle = false;
}

void GameManager::AISetBatsmanMovable() {
  if (batsManMovable) batsManMovable->SetAIRandom();
}

void GameManager::TryShowingBatsmanHandHelp() {
  if (throwCount <= 1 && !canSwipeDirection) {
    if (isBowling && !GameData::IsBowlerHelpHelpShown()) {
      engine::Time::SetTimeScale(0);
      if (moveTargetHand) moveTargetHand->SetActive(true);
    } else if (!isBowling && !GameData::IsBatsManMoveHelpShown()) {
      engine::Time::SetTimeScale(0);
      if (moveBatsmanHand) moveBatsmanHand->SetActive(true);
    }
  }
  if (!canSwipeDirection) {
    if (isBowling && targetMoveMark) targetMoveMark->SetBool("CanMove", true);
    if (!isBowling && targetLeftRighMark) targetLeftRighMark->SetBool("CanMove", true);
  }
}

void GameManager::OnOkBatsManSwipeHelp() {
  engine::Time::SetTimeScale(1);
  GameData::SetBatsManMoveHelpShownTo(1);
  if (moveBatsmanHand) moveBatsmanHand->SetActive(false);
}

void GameManager::OnBatsManHitBall(engine::Vec2 hitVal) {
  if (MusicController::instance) {
    const float power = HitPower(*this, hitVal);
    MusicController::instance->OnBallHit(power, power < kEdgePower);
  }
  if (keeperController) keeperController->OnBatsManHit();
  isBatsManHit = true;
  stopSwipeTimingNeedle = true;
  canSwipeDirection = false;
  if (ball) ball->OnHit(hitVal);
  if (ballRenderer) ballRenderer->enabled = true;
}

void GameManager::OnBatsManMiss() {
  isBatsManHit = false;
  canSwipeDirection = false;
  stopSwipeTimingNeedle = true;
  if (keeperController) keeperController->isHit = true;
}
