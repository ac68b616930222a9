/*
 * Runs one fielder as a set of flags that Update tests in a fixed order: the catch in progress,
 * the run to a catch, the walk home, the chase, then standing still. The other methods mostly set
 * or clear those flags, and the first one that applies decides the frame. A take leads through
 * Picked or Catch to ThrowBall, which sends the ball to the bowler and books the walk home.
 * IsCatching and isPickUp are static, so one fielder's claim on the ball is seen by the others.
 */
#include "match/fielder_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "match/bowler_controller.h"
#include "match/chase.h"
#include "match/game_manager.h"
#include "match/ground_moves.h"
#include "match/keeper_controller.h"
#include "match/projectile.h"
#include "match/umpire_controller.h"
#include "match_state/game_timings.h"
#include "presentation/music_controller.h"

void FielderController::Register(engine::Messages& m) {
  // Invoke finds a method by the name given here, so "MoveToDestination" and "RunAndCatch" must
  // match the strings used further down.
  m.Add("OnStart", &FielderController::OnStart);
  m.Add("Picked", &FielderController::Picked);
  m.Add("Catch", &FielderController::Catch);
  m.Add("ThrowBall", &FielderController::ThrowBall);
  m.Add("MoveToDestination", &FielderController::MoveToDestination);
  m.Add("EnableBall", &FielderController::EnableBall);
  m.Add("DisableBall", &FielderController::DisableBall);
  m.Add("OnBatsManHit", &FielderController::OnBatsManHit);
  m.Add("RunAndCatch", &FielderController::RunAndCatch);
}

void FielderController::Awake() {
  startPos = node()->position();
  anim = node()->GetComponent<engine::Animator>();
  // The manager sets its instance only in Start, so it is looked up in the scene here instead.
  GameManager* gm = engine().FindComponent<GameManager>();
  if (gm && gm->batsMan) FaceAtOnce(gm->batsMan->node()->position());
}

void FielderController::SetSpeed(float s) {
  if (anim) anim->SetFloat("Speed", s);
}

void FielderController::FaceAtOnce(engine::Vec3 p) {
  ground_moves::FaceAtOnce(node(), p);
}
void FielderController::TurnToward(engine::Vec3 p) {
  ground_moves::TurnToward(node(), p);
}
void FielderController::RunToward(engine::Vec3 p) {
  ground_moves::RunToward(node(), p, speed, initialDamp);
}

void FielderController::Update() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 me = node()->position();
  if (isInCatchingState) {
    // He keeps moving the way he faces at 2 units a second (0.04 in a 0.02 s frame) until
    // ThrowBall clears the flag.
    node()->SetPosition(me + node()->forward() * (2 * dt));
    return;
  }
  // Once the ball has bounced this branch is passed over even with tryCatching still set, and the
  // walk home or the chase takes its turn.
  if (tryCatching && !gm->onBounceFirst) {
    distance = engine::Vec3::Distance(me, catchPoint);
    const float fromCentre =
        gm->centerPoint ? engine::Vec3::Distance(me, gm->centerPoint->position()) : 0;
    // He stops within a unit of the catch point, or a unit inside the boundary: with a
    // boundarySize of 60 he runs no further once 59 from the centre.
    if (distance > 1 && fromCentre < gm->boundarySize - 1) {
      SetSpeed(1);
      if (gm->ball) TurnToward(gm->ball->node()->position());
      RunToward(catchPoint);
    } else {
      SetSpeed(0);
    }
    if (gm->ball) {
      const engine::Vec3 b = gm->ball->node()->position();
      const float toBall = engine::Vec3::Distance(node()->position(), b);
      const float ballFromCentre =
          gm->centerPoint ? engine::Vec3::Distance(b, gm->centerPoint->position()) : 0;
      // A ball already claimed (taken by the keeper, picked up, or on its way back to the
      // bowler) is not caught: a return throw flies without a bounce, too.
      if (toBall <= kCatchReach && ballFromCentre < gm->boundarySize && !GameManager::IsCatching &&
          !GameManager::isPickUp && !gm->onBounceFirst) {
        // Both flags go up at once, so another fielder updated later in the same frame finds the
        // ball claimed.
        GameManager::IsCatching = true;
        GameManager::isPickUp = true;
        if (catchTrigger) catchTrigger->SetActive(false);
        if (anim) anim->SetBool("Catch", true);
        isInCatchingState = true;
        // This only decides the wicket; it is counted later, when ThrowBall sends
        // CheckForCatchOut.
        gm->DecideWicket();
        MusicController::Cue(SoundCue::Caught);
      }
    }
    return;
  }
  if (moveToDestination) {
    distance = engine::Vec3::Distance(me, startPos);
    if (distance > 1) {
      SetSpeed(1);
      TurnToward(startPos);
      RunToward(startPos);
    } else {
      if (catchTrigger) catchTrigger->SetActive(true);
      SetSpeed(0);
      moveToDestination = false;
    }
    return;
  }
  if (engine::Node* ballNode = targetBall.get()) {
    // Any answer but On makes him stand, yet only Drop forgets the ball; otherwise the target is
    // kept and asked about again next frame.
    if (const Chase chase = ChaseOf(ballNode); chase != Chase::On) {
      SetSpeed(0);
      if (chase == Chase::Drop) targetBall = nullptr;
      return;
    }
    distance = engine::Vec3::Distance(me, ballNode->position());
    // A chaser who starts a frame already within a unit of the ball does not run on, but picks
    // it up like one in the 1 to 1.5 band, rather than standing beside it for ever.
    if (distance > 1) {
      TurnToward(ballNode->position());
      RunToward(ballNode->position());
    }
    // The distance is the one from before this frame's step: at 1.2 he steps and picks up in one
    // frame, at 2 he only runs.
    if (distance > kPickUpReach) {
      SetSpeed(1);
      return;
    }
    if (catchTrigger) catchTrigger->SetActive(false);
    gm->OnBallPickUpByFielder();
    if (gm->ballRigid) gm->ballRigid->velocity = engine::Vec3::Zero();
    GameManager::isPickUp = true;
    if (anim) anim->SetTrigger("PickUp");
    // Dropping the target makes the pick-up happen once, or the trigger would be set again next
    // frame.
    targetBall = nullptr;
    SetSpeed(0);
    return;
  }
  SetSpeed(0);
}

void FielderController::OnStart() {
  isInCatchingState = false;
  tryCatching = false;
  // Even a fielder already in place goes through the walk home, since its end switches the catch
  // trigger, turned off below, back on.
  moveToDestination = true;
  targetBall = nullptr;
  if (GameManager* gm = GameManager::instance.get())
    if (gm->bowlerController) FaceAtOnce(gm->bowlerController->node()->position());
  if (catchTrigger) catchTrigger->SetActive(false);
}

void FielderController::TryCatching(engine::Vec3 point) {
  if (catchTrigger) catchTrigger->SetActive(true);
  catchPoint = point;
  tryCatching = true;
}

// Takes the match ball out of play while the fielder's own ball mesh stands in for it. The
// delivery tracker reads either change as the end of the flight.
static void HoldMatchBall() {
  if (GameManager* gm = GameManager::instance.get()) {
    if (gm->ballRenderer) gm->ballRenderer->enabled = false;
    if (gm->ballRigid) gm->ballRigid->isKinematic = true;
  }
}

void FielderController::Picked() {
  HoldMatchBall();
  EnableBall();
}

void FielderController::Catch() {
  isInCatchingState = true;
  HoldMatchBall();
  EnableBall();
}

void FielderController::ThrowBall() {
  GameManager* gm = GameManager::instance.get();
  if (anim) anim->SetBool("Catch", false);
  // Cleared before the manager is checked, so he does not go on walking forward if there is none.
  isInCatchingState = false;
  if (!gm) return;
  if (GameManager::IsCatching) {
    if (UmpireController::instance) UmpireController::instance->CatchOutCamera();
  } else if (gm->ball) {
    gm->ball->node()->SendMessage("ActivateLookAt", {}, false);
  }
  BowlerController* bowler = gm->bowlerController;
  if (bowler) {
    FaceAtOnce(bowler->node()->position());
    const engine::Vec3 me = node()->position();
    const engine::Vec3 b = bowler->node()->position();
    // Points from the bowler to the fielder with the height left out, so the bowler turns without
    // tilting: fielder (10, 0, 5) and bowler (0, 0, 2) give (10, 0, 3). A near-zero direction is
    // skipped, as it has no heading.
    const engine::Vec3 dir{me.x - b.x, 0, me.z - b.z};
    if (dir.SqrMagnitude() > 1e-10f) bowler->node()->SetRotation(engine::Quat::LookRotation(dir));
    bowler->action = "Catch";
  }
  if (gm->ball) {
    gm->ball->throwTo = "Bowler";
    gm->ball->ThrowBallTo(throwPoint ? throwPoint->position() : node()->position(),
                          bowler ? bowler->catchPoint : nullptr);
  }
  Invoke("MoveToDestination", timings::kBackToPlace);
  DisableBall();
  if (GameManager::IsCatching) gm->node()->SendMessage("CheckForCatchOut", {}, false);
}

void FielderController::MoveToDestination() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // The restart goes through the manager rather than this fielder's own flag; the keeper is sent
  // home separately, his target cleared first.
  gm->CallOnStartsFielder();
  if (gm->keeperController) {
    gm->keeperController->targetBall = nullptr;
    gm->keeperController->moveToDestination = true;
  }
}

void FielderController::EnableBall() {
  if (ballRen) ballRen->enabled = true;
}

void FielderController::DisableBall() {
  if (ballRen) ballRen->enabled = false;
}

void FielderController::OnBallReported(engine::Node* ball) {
  if (WorthChasing(ball)) targetBall = ball;
}

void FielderController::OnBatsManHit() {
  Invoke("RunAndCatch", timings::kRunAndCatch);
}

void FielderController::RunAndCatch() {
  if (GameManager* gm = GameManager::instance.get())
    if (gm->ball) targetBall = gm->ball->node();
}

void FielderController::Fetch(engine::Node* ball) {
  // Update tests both flags before the target, so left set they would hold back the chase.
  moveToDestination = false;
  tryCatching = false;
  targetBall = ball;
}
