#include "match/delivery_guard.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/keeper_controller.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/umpire_controller.h"
#include "match_state/game_timings.h"

namespace {
constexpr float kStillSpeed = 0.3f;  // m/s
constexpr float kBowlerGathers = 6;  // a return that died at the bowler's feet
// The keeper goes for a ball that stops close by him (farther off, his own volume in front of the
// batsman would call the chase off again).
constexpr float kKeeperFetch = 6;
}  // namespace

void DeliveryGuard::Watch(GameManager& gm, bool wicketCounted) {
  if (gm.releaseTime() < 0 || !gm.ball || !gm.ballRigid) return;
  const double now = engine::Time::timeAsDouble();
  if (gm.LegalWicketDecided()) {
    // The umpire's out signal ends the scene. Should the catch's throw (which counts the
    // wicket) or the end of the signal never come, the time limit counts it or ends it.
    if (!timedOut_ && now - gm.releaseTime() > timings::kDeliveryTimeLimit) {
      engine::Log("Delivery Timed Out");
      timedOut_ = true;
      if (!wicketCounted)
        gm.CheckForCatchOut();
      else if (UmpireController::instance)
        UmpireController::instance->OutAnimEnd();
    }
    return;
  }
  engine::Node* ballNode = gm.ball->node();
  const engine::Rigidbody& rigid = *gm.ballRigid;
  const bool still = !rigid.isKinematic && rigid.velocity.Magnitude() < kStillSpeed;
  // A shot that has come down where no fielder noticed it is fetched by the nearest one while it
  // still runs on, as a fielder goes for a ball in the gap, rather than once it lies still.
  const bool landedUnnoticed =
      gm.isBatsManHit && gm.onBounceFirst && !GameManager::isPickUp && !rigid.isKinematic && !still;
  const bool loose = still || landedUnnoticed;
  bool chased = false;
  if (!GameManager::isPickUp) {
    for (FielderController* f : gm.filders)
      if (f && (f->targetBall.get() == ballNode || (f->tryCatching && !gm.onBounceFirst)))
        chased = true;
    if (gm.keeperController && gm.keeperController->targetBall.get() == ballNode) chased = true;
  }
  // A six is returned by the umpire's signal and StartGameAgain; only the time limit below
  // stands behind them.
  if (loose && !chased && gm.currentBallScore != 6) {
    if (looseSince_ < 0) {
      looseSince_ = now;
    } else if (now - looseSince_ >= timings::kLooseBallFetch) {
      looseSince_ = -1;
      Fetch(gm, ballNode, still);
    }
  } else {
    looseSince_ = -1;
  }
  if (!timedOut_ && now - gm.releaseTime() > timings::kDeliveryTimeLimit && gm.bowlerController) {
    engine::Log("Delivery Timed Out");
    timedOut_ = true;
    gm.OnBallPickUpByFielder();
    gm.bowlerController->action.clear();
    gm.bowlerController->Catch();
  }
}

void DeliveryGuard::Fetch(GameManager& gm, engine::Node* ballNode, bool still) {
  GameManager::isPickUp = false;
  const float d =
      gm.centerPoint ? engine::Vec3::Distance(gm.centerPoint->position(), ballNode->position()) : 0;
  BowlerController* bowler = gm.bowlerController;
  if (still && bowler && bowler->catchPoint &&
      engine::Vec3::Distance(bowler->catchPoint->position(), ballNode->position()) <
          kBowlerGathers) {
    gm.OnBallPickUpByFielder();
    bowler->action.clear();
    bowler->Catch();
  } else if (still && d >= match_rules::kAutoReturn) {
    gm.CheckBallPosition();
  } else if (KeeperController* keeper = gm.keeperController;
             keeper && engine::Vec3::Distance(keeper->node()->position(), ballNode->position()) <
                           kKeeperFetch) {
    keeper->moveToDestination = false;
    keeper->targetBall = ballNode;
  } else if (FielderController* nearest = NearestFielder(gm, ballNode)) {
    nearest->Fetch(ballNode);
  }
}

FielderController* DeliveryGuard::NearestFielder(const GameManager& gm,
                                                 const engine::Node* ballNode) {
  FielderController* nearest = nullptr;
  float best = 0;
  for (FielderController* f : gm.filders) {
    if (!f || f->isInCatchingState) continue;
    const float g = engine::Vec3::Distance(f->node()->position(), ballNode->position());
    if (!nearest || g < best) {
      nearest = f;
      best = g;
    }
  }
  return nearest;
}
