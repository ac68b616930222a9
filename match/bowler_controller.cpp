/*
 * Walks the bowler back to his mark, runs him in, releases the ball and takes its return. Three
 * coroutines turn or move his node in small steps, and the handle each one keeps is non-zero while
 * it runs, so it doubles as a busy flag. The run-up waits for the walk back to clear its handle.
 * OnThrowBall passes the release point to GameManager; later OnBallArrived starts the catch, Catch
 * hides and freezes the ball, and StartAgain asks the ball to reset.
 */
#include "match/bowler_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "match/cricket_camera.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match_state/game_timings.h"
#include "presentation/music_controller.h"

void BowlerController::Register(engine::Messages& m) {
  m.Add("RotateToBatsman", &BowlerController::RotateToBatsman);
  m.Add("MoveToStartPoint", &BowlerController::MoveToStartPoint);
  m.Add("StartThrowingBall", &BowlerController::StartThrowingBall);
  m.Add("OnThrowBall", &BowlerController::OnThrowBall);
  m.Add("EnableBall", &BowlerController::EnableBall);
  m.Add("DisableBall", &BowlerController::DisableBall);
  m.Add("Catch", &BowlerController::Catch);
  m.Add("StartAgain", &BowlerController::StartAgain);
}

void BowlerController::Awake() {
  anim = node()->GetComponent<engine::Animator>();
}

// The holder takes his rotation at once but closes only part of the gap in position: at 60 frames
// a second k is 1/30. The clamp stops a frame longer than half a second from overshooting him.
void BowlerController::LateUpdate() {
  if (!camHolder) return;
  camHolder->SetRotation(node()->rotation());
  const float k = std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f);
  const engine::Vec3 c = camHolder->position();
  camHolder->SetPosition(c + (node()->position() - c) * k);
}

void BowlerController::TurnStep(engine::Vec3 p) {
  const engine::Vec3 dir = p - node()->position();
  if (dir.SqrMagnitude() < 1e-10f) return;
  const engine::Quat want = engine::Quat::LookRotation(dir);
  const engine::Quat now = node()->rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. Near enough to
  // the goal he snaps to it, which avoids dividing by a tiny angle below.
  if (std::fabs(engine::Quat::Dot(now, want)) > 0.999999f) {
    node()->SetRotation(want);
    return;
  }
  const float step = kTurnDegreesPerSecond * engine::Time::deltaTime();
  const float remaining = engine::Quat::Angle(now, want);
  node()->SetRotation(
      engine::Quat::Slerp(now, want, remaining > 0 ? std::min(1.0f, step / remaining) : 1.0f));
}

// The walking loops end only when the distance is exactly zero, so the last step has to land on p
// and not pass it.
void BowlerController::MoveStep(engine::Vec3 p) {
  node()->SetPosition(
      engine::Vec3::MoveTowards(node()->position(), p, kRunSpeed * engine::Time::deltaTime()));
}

void BowlerController::RotateToBatsman() {
  // The walk back and the run-up turn the same node, so this turn does not start while either is
  // under way.
  if (rotateToBatsManRoutine || moveToStartRoutine || startThrowingBallRoutine) return;
  rotateToBatsManRoutine = StartRoutine(TryRotateToBatsMan());
}

engine::Routine BowlerController::TryRotateToBatsMan() {
  co_await engine::WaitSeconds(timings::kBowlerSetOff);
  for (int i = 0; i < 10; ++i) {
    if (bowlerEyePoint) TurnStep(bowlerEyePoint->position());
    co_await engine::WaitSeconds(timings::kBowlerStep);
  }
  rotateToBatsManRoutine = 0;
}

void BowlerController::MoveToStartPoint() {
  if (moveToStartRoutine) return;
  moveToStartRoutine = StartRoutine(TryMoveToStartPoint());
  // A routine that ends before its first wait would leave a stale handle.
}

engine::Routine BowlerController::TryMoveToStartPoint() {
  if (anim) anim->SetBool("BowlStartPoint", true);
  // The last walk left this at zero; a large value stands in until the real distance is measured
  // after the wait.
  distance = 100;
  co_await engine::WaitSeconds(timings::kBowlerSetOff);
  if (CricketCamera* cam = CricketCamera::instance.get()) {
    cam->target = camFollowPoint;
    cam->lookAt = camLookPoint;
  }
  if (BowlingStartPoint) {
    distance = engine::Vec3::Distance(node()->position(), BowlingStartPoint->position());
    while (distance > 0) {
      TurnStep(BowlingStartPoint->position());
      MoveStep(BowlingStartPoint->position());
      distance = engine::Vec3::Distance(node()->position(), BowlingStartPoint->position());
      co_await engine::WaitSeconds(timings::kBowlerStep);
    }
  }
  // Having reached his mark he turns to face the run-up, and the handle is cleared only
  // afterwards, so a waiting run-up cannot begin mid-turn.
  for (int i = 0; i < 10; ++i) {
    if (bowlingEndPoint) TurnStep(bowlingEndPoint->position());
    co_await engine::WaitSeconds(timings::kBowlerStep);
  }
  moveToStartRoutine = 0;
}

void BowlerController::StartThrowingBall() {
  if (startThrowingBallRoutine) return;
  startThrowingBallRoutine = StartRoutine(TryStartThrowingBall());
}

engine::Routine BowlerController::TryStartThrowingBall() {
  while (moveToStartRoutine) co_await engine::WaitSeconds(timings::kBowlerStep);
  if (anim) {
    anim->SetBool("BowlStartPoint", false);
    anim->SetBool("BowlStartThrow", true);
  }
  distance = 100;
  MusicController::Cue(SoundCue::RunUp);
  co_await engine::WaitSeconds(timings::kBowlerSetOff);
  if (bowlingEndPoint) {
    distance = engine::Vec3::Distance(node()->position(), bowlingEndPoint->position());
    while (distance > 0) {
      TurnStep(bowlingEndPoint->position());
      MoveStep(bowlingEndPoint->position());
      distance = engine::Vec3::Distance(node()->position(), bowlingEndPoint->position());
      // Runs again on every step under 10 units from the end point, so the call must bear
      // repeating; it may set the time scale to 0 to show a help hand.
      if (distance < 10)
        if (GameManager* gm = GameManager::instance.get()) gm->TryShowingBatsmanHandHelp();
      co_await engine::WaitSeconds(timings::kBowlerStep);
    }
  }
  startThrowingBallRoutine = 0;
}

void BowlerController::OnThrowBall() {
  GameManager* gm = GameManager::instance.get();
  if (gm) {
    if (gm->ball) gm->ball->throwTo.clear();
    gm->onBounceFirst = false;
  }
  // The ball leaving his hand is no return to wait for: one still awaited from a delivery that
  // ended another way would have him catch his own delivery as it left.
  action.clear();
  // A restart still pending from an earlier catch would send ResetBall to the ball he is just
  // releasing.
  CancelInvoke("StartAgain");
  DisableBall();
  if (anim) anim->SetBool("BowlStartThrow", false);
  if (gm && throwPoint) gm->OnThrowBall(throwPoint->position());
}

void BowlerController::EnableBall() {
  if (ballRen) ballRen->enabled = true;
}

void BowlerController::DisableBall() {
  if (ballRen) ballRen->enabled = false;
}

void BowlerController::OnBallArrived(engine::Collider& other) {
  if (other.node()->name != "Ball" || action != "Catch") return;
  if (CricketCamera* cam = CricketCamera::instance.get()) cam->lookAt = catchPoint;
  if (anim) anim->SetTrigger("Catch");
  // Clearing the action makes one return give one catch, even if the ball arrives again.
  action.clear();
}

void BowlerController::Catch() {
  // The clip's moment of taking the ball, from a catch still playing when the next delivery had
  // already begun (its return came as the delivery ended another way): that delivery is not his
  // to start again, and doing so left his walk back and his run-up running against each other.
  if (moveToStartRoutine || startThrowingBallRoutine) return;
  GameManager* gm = GameManager::instance.get();
  if (gm) {
    if (gm->ballRenderer) gm->ballRenderer->enabled = false;
    if (gm->ballRigid) gm->ballRigid->isKinematic = true;
  }
  // Going through Invoke leaves the restart pending for a moment, where OnThrowBall can still
  // cancel it.
  Invoke("StartAgain", timings::kNextFrame);
}

void BowlerController::StartAgain() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->ball) gm->ball->node()->SendMessage("ResetBall", {}, false);
}
