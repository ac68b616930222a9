/*
 * Runs the keeper between two jobs, going back to his place and chasing the ball, and handles the
 * ball once he has it. Update works from two pieces of state, moveToDestination and targetBall,
 * and the return comes first. SideReport and OnStart set them from outside, while a pick-up, a
 * dropped chase or straying too far ends the chase. GameManager::isPickUp is shared through the
 * manager: once it is set, neither the glove check nor a chase here takes the ball. ThrowBall then
 * sends it to the bowler and schedules the manager's call that follows.
 */
#include "match/keeper_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/renderers.h"
#include "match/bowler_controller.h"
#include "match/chase.h"
#include "match/game_manager.h"
#include "match/ground_moves.h"
#include "match/projectile.h"
#include "match_state/game_timings.h"
#include "presentation/music_controller.h"

namespace {
// World units. It must stay above the 1 unit at which Update stops running, or he would halt
// beside a still ball and never pick it up.
constexpr float kPickUpReach = 1.5f;
}  // namespace

// The delayed calls below name ResetParamRetry and MoveToDestination by string, so those names
// must match the entries here.
void KeeperController::Register(engine::Messages& m) {
  m.Add("OnReady", &KeeperController::OnReady);
  m.Add("OnBatsManHit", &KeeperController::OnBatsManHit);
  m.Add("ResetParamRetry", &KeeperController::ResetParamRetry);
  m.Add("ResetParameter", &KeeperController::ResetParameter);
  m.Add("OnBatsManMiss", &KeeperController::OnBatsManMiss);
  m.Add("OnStart", &KeeperController::OnStart);
  m.Add("Picked", &KeeperController::Picked);
  m.Add("ThrowBall", &KeeperController::ThrowBall);
  m.Add("MoveToDestination", &KeeperController::MoveToDestination);
  m.Add("EnableBall", &KeeperController::EnableBall);
  m.Add("DisableBall", &KeeperController::DisableBall);
}

void KeeperController::Awake() {
  startPos = node()->position();
  anim = node()->GetComponent<engine::Animator>();
}

void KeeperController::SetSpeed(float s) {
  if (anim) anim->SetFloat("Speed", s);
}

void KeeperController::FaceAtOnce(engine::Vec3 p) {
  ground_moves::FaceAtOnce(node(), p);
}
void KeeperController::TurnToward(engine::Vec3 p) {
  ground_moves::TurnToward(node(), p);
}
void KeeperController::RunToward(engine::Vec3 p) {
  ground_moves::RunToward(node(), p, speed, initialDamp);
}

void KeeperController::Update() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  if (moveToDestination) {
    // Within one unit counts as home; he is not snapped to startPos and may stand slightly off it.
    if (engine::Vec3::Distance(node()->position(), startPos) > 1) {
      SetSpeed(1);
      TurnToward(startPos);
      RunToward(startPos);
    } else {
      SetSpeed(0);
      moveToDestination = false;
      if (gm->bowlerController) FaceAtOnce(gm->bowlerController->node()->position());
    }
    // A target reported during the return is kept, and the chase starts on the frame after he
    // arrives.
    return;
  }
  if (engine::Node* ballNode = targetBall.get()) {
    // Any state but On stops him; only Drop forgets the ball, so otherwise the chase can resume on
    // a later frame.
    if (const Chase chase = ChaseOf(ballNode); chase != Chase::On) {
      SetSpeed(0);
      if (chase == Chase::Drop) targetBall = nullptr;
      return;
    }
    // Measured before this frame's step and not refreshed: at 1.8 he runs and returns below, at
    // 1.2 he runs and picks up in the same frame.
    distance = engine::Vec3::Distance(node()->position(), ballNode->position());
    // Within a unit he does not run on but still picks the ball up (see the fielders).
    if (distance > 1) {
      TurnToward(ballNode->position());
      RunToward(ballNode->position());
    }
    // The limit is measured from his own place, not from the ball, so a long chase cannot draw him
    // far across the field.
    if (engine::Vec3::Distance(node()->position(), startPos) > kGiveUpDistance) {
      moveToDestination = true;
      targetBall = nullptr;
      return;
    }
    if (distance > kPickUpReach) {
      SetSpeed(1);
      return;
    }
    // If the ball is already taken, he just stands still with his target kept.
    if (!GameManager::isPickUp) {
      isPickedBall = true;
      engine::Log("Picking Up");
      GameManager::isPickUp = true;
      gm->OnBallPickUpByFielder();
      if (anim) anim->SetTrigger("PickUp");
      targetBall = nullptr;
    }
    engine::Log("Stoping Up");
    SetSpeed(0);
    return;
  }
  SetSpeed(0);
}

void KeeperController::OnReady() {
  isHit = false;
  if (anim) {
    anim->SetInteger("CatchId", 0);
    anim->SetBool("Ready", true);
  }
}

void KeeperController::OnBatsManHit() {
  isHit = false;
  if (anim) {
    anim->SetInteger("CatchId", 0);
    anim->SetBool("Retry", true);
  }
  // Retry stays true until this delayed call clears it.
  Invoke("ResetParamRetry", timings::kKeeperRetryReset);
}

void KeeperController::ResetParamRetry() {
  isHit = false;
  if (anim) anim->SetBool("Retry", false);
}

void KeeperController::ResetParameter(const std::string&) {
  isHit = false;
  if (anim) anim->SetBool("Ready", false);
}

void KeeperController::OnBatsManMiss() {
  isHit = true;
}

void KeeperController::OnStart() {
  targetBall = nullptr;
  moveToDestination = true;
}

// Takes a ball that reaches him while he is neither chasing nor returning. isPickedBall stays
// unset, so a throw after this does not turn him to the bowler first.
void KeeperController::GloveCheck(engine::Collider& other) {
  if (other.node()->name != "Ball" || isHit || targetBall || moveToDestination ||
      GameManager::isPickUp)
    return;
  GameManager* gm = GameManager::instance.get();
  if (anim) {
    anim->SetBool("Ready", false);
    anim->SetInteger("CatchId", catchId);
  }
  if (gm) {
    if (gm->ballRenderer) gm->ballRenderer->enabled = false;
    if (gm->ballRigid) gm->ballRigid->isKinematic = true;
  }
  GameManager::isPickUp = true;
}

void KeeperController::SideReport(engine::Collider& other, const std::string& msg) {
  if (other.node()->name != "Ball") return;
  if (msg.empty()) {
    if (WorthChasing(other.node())) targetBall = other.node();
  } else if (msg == "GoToDestination") {
    GameManager* gm = GameManager::instance.get();
    // A hidden ball is one already in hand, as GloveCheck and Picked hide it, so the chase is
    // called off only while it is still drawn.
    if (targetBall && gm && gm->ballRenderer && gm->ballRenderer->enabled) {
      targetBall = nullptr;
      moveToDestination = true;
    }
  }
}

// Swaps the match ball for the one in his hand: the first is hidden and frozen, the second shown.
void KeeperController::Picked() {
  MusicController::Cue(SoundCue::KeeperTake);
  engine::LogError("Disabled Hered");
  if (GameManager* gm = GameManager::instance.get()) {
    if (gm->ballRenderer) gm->ballRenderer->enabled = false;
    if (gm->ballRigid) gm->ballRigid->isKinematic = true;
  }
  EnableBall();
}

void KeeperController::ThrowBall() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  BowlerController* bowler = gm->bowlerController;
  // Must come before the flag is cleared; only a ball picked up from a chase needs the turn.
  if (isPickedBall && bowler) FaceAtOnce(bowler->node()->position());
  isPickedBall = false;
  GameManager::isPickUp = true;
  if (bowler) bowler->action = "Catch";
  if (gm->ball)
    gm->ball->ThrowBallTo(throwPoint ? throwPoint->position() : node()->position(),
                          bowler ? bowler->catchPoint : nullptr);
  DisableBall();
  gm->KeepStartThrowing();
  Invoke("MoveToDestination", timings::kBackToPlace);
}

void KeeperController::MoveToDestination() {
  // Does not set moveToDestination itself; the manager is told instead, and OnStart is what sends
  // him back.
  if (GameManager* gm = GameManager::instance.get()) gm->CallOnStartsFielder();
}

void KeeperController::EnableBall() {
  if (ballRen) ballRen->enabled = true;
}

void KeeperController::DisableBall() {
  if (ballRen) ballRen->enabled = false;
}
