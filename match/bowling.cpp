// The bowling controls of the match controller: the force bar, the computer's stop, the release
// from the bowler's hand and the launch at the aiming mark.

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/render/renderers.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event_system.h"
#include "match/bowler_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "match_state/game_timings.h"

namespace {
constexpr float kBarStep = 0.02f;  // per frame, not per second: 50 frames empty to full
constexpr float kLeastPace = 0.25f;
constexpr float kAiLeast = 0.45f;
constexpr float kAiTopMin = 0.85f, kAiTopMax = 1.0f;
}  // namespace

// Keeps a tap on a button from also stopping the force bar. The click frame covers a button that
// has already handled this release and may be gone from under the pointer; the position test
// covers one still there.
bool GameManager::ReleaseIsAButtons() const {
  if (buttonClickFrame_ == engine::Time::frameCount()) return true;
  return engine().GetSystem<engine::UiEventSystem>().ButtonAt(engine::Input::pointerPosition()) !=
         nullptr;
}

void GameManager::ControlForceBar() {
  if (!startForceBar || !forceBar_Fill) return;
  // The bar steps once a frame, but only in frames in which the match's time moves: behind the
  // pause page, a hint or the replay of the last ball it stands still with everything else, so
  // the computer's stop (timed by the clock) meets the bar where it would have without them.
  if (engine::Time::deltaTime() <= 0) return;
  if (engine::Input::GetPointerUp() && isBowling && !ReleaseIsAButtons()) {
    startForceBar = false;
    startTime = engine::Time::time();
    startThrow = true;
    if (throwCount <= 1 && tapToStopHand) tapToStopHand->SetActive(false);
    if (bowlerController) bowlerController->MoveToStartPoint();
    Invoke("AISetBatsmanMovable",
           engine::Random::Range(timings::kStanceMarkMin, timings::kStanceMarkMax));
    if (keeperController) keeperController->OnReady();
    if (bowlerController) bowlerController->StartThrowingBall();
    if (match_rules::IsNoBallLevel(forceBar_Fill->fillAmount)) wasNoBall = true;
  }
  if (ForceBarDirection == 1)
    forceBar_Fill->fillAmount += kBarStep;
  else
    forceBar_Fill->fillAmount -= kBarStep;
  const float f = forceBar_Fill->fillAmount;
  if (f >= 1 && ForceBarDirection == 1)
    ForceBarDirection = -1;
  else if (f <= 0 && ForceBarDirection == -1)
    ForceBarDirection = 1;
}

engine::Routine GameManager::AIStopForceBar() {
  co_await engine::WaitSeconds(
      engine::Random::Range(timings::kComputerStopMin, timings::kComputerStopMax));
  if (!startForceBar) co_return;  // a ball the over check ends is never bowled
  const int r = engine::Random::Range(0, 101);
  const float top = engine::Random::Range(kAiTopMin, kAiTopMax);
  const int difficulty = GameData::GetCurrentDifficulty();
  auto level = [this] {
    return forceBar_Fill ? static_cast<float>(forceBar_Fill->fillAmount) : 0.5f;
  };
  if (match_rules::IsForcedNoBallDraw(r, difficulty)) {
    engine::Log("Should Be A No Ball");
    while (!(level() >= top)) co_await engine::WaitSeconds(timings::kComputerPoll);
  } else {
    while (!(level() > kAiLeast && level() < top))
      co_await engine::WaitSeconds(timings::kComputerPoll);
  }
  if (keeperController) keeperController->OnReady();
  startForceBar = false;
  startTime = engine::Time::time();
  startThrow = true;
  if (targetMoveMark) targetMoveMark->SetBool("CanMove", false);
  if (throwCount <= 1) {
    if (moveTargetHand) moveTargetHand->SetActive(false);
    if (tapToStopHand) tapToStopHand->SetActive(false);
  }
  if (bowlerController) bowlerController->StartThrowingBall();
  if (ballingTarget) ballingTarget->SetAIRandom();
  if (match_rules::IsNoBallLevel(level())) wasNoBall = true;
}

// Launch speed from the bar's present fill: 0.6 gives 60% of frontForceSpeed, while 0.1 or a
// missing bar gives 25%, so a delivery keeps some pace.
float GameManager::GetForceValue() const {
  const float f = forceBar_Fill ? static_cast<float>(forceBar_Fill->fillAmount) : 0;
  return frontForceSpeed * std::max(f, kLeastPace);
}

void GameManager::OnThrowBall(engine::Vec3 pos) {
  Invoke("canSwipe", timings::kNeedleDelay);
  canSwipeDirection = true;
  if (bowlerAnim) bowlerAnim->SetBool("Start", false);
  if (ball) {
    ball->node()->SetPosition(pos);
    if (ballRenderer) ballRenderer->enabled = true;
  }
  startThrow = false;
  if (targetMoveMark) targetMoveMark->SetBool("CanMove", false);
  if (moveBatsmanHand) moveBatsmanHand->SetActive(false);
  if (moveTargetHand) moveTargetHand->SetActive(false);
  if (targetLeftRighMark) targetLeftRighMark->SetBool("CanMove", false);
  releaseTime_ = engine::Time::timeAsDouble();
  guard_.OnRelease();
  Invoke("LaunchBall", timings::kNextFrame);
}

void GameManager::LaunchBall() {
  // Help hints are tested against a count of at most 1, so they can still appear in the run-up
  // after a launch that brings it to 1, and stop from 2.
  ++throwCount;
  if (ball) ball->node()->SendMessage("LaunchDefault");
}

void GameManager::OnOkBowlerSwipeHelp() {
  // Undoes the pause set by TryShowingBatsmanHandHelp; the stored flag keeps that hint from
  // pausing play again.
  engine::Time::SetTimeScale(1);
  GameData::SetBowlerHelpShownTo(1);
  if (moveTargetHand) moveTargetHand->SetActive(false);
}

void GameManager::OnOkBowlerTapHelp() {
  engine::Time::SetTimeScale(1);
  if (tapToStopHand) tapToStopHand->SetActive(false);
}
