#include "frontend/headless/reach_watch.h"

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "frontend/session/json_line.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"

namespace frontend::headless {

namespace {
constexpr float kStillSpeed = 0.3f;  // m/s: a ball this slow on the ground has stopped
}  // namespace

std::string ReachFigures::Json() const {
  session::JsonLine j;
  j.Add("event", "reach").Add("released", released).Add("reached", reached);
  j.Add("neverReached", neverReached()).Add("stopped", stopped).Add("takenOnTheWay", takenOnTheWay);
  return j.str();
}

void ReachWatch::AfterFrame(ReachFigures& figures) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const int load = engine_.scenes().loadedCount();
  if (load != load_) {
    load_ = load;
    ended_ = gm->deliveriesEnded;
    released_ = -1;
    return;
  }
  if (gm->deliveriesEnded != ended_) {
    ended_ = gm->deliveriesEnded;
    if (released_ >= 0) {
      ++figures.released;
      if (reached_)
        ++figures.reached;
      else if (stopped_)
        ++figures.stopped;
      else
        ++figures.takenOnTheWay;
    }
    released_ = -1;
  }
  if (gm->releaseTime() < 0) return;
  if (gm->releaseTime() != released_) {
    released_ = gm->releaseTime();
    reached_ = stopped_ = launched_ = false;
  }
  if (reached_ || !gm->ball || !gm->ballRigid || !gm->batsmanController ||
      gm->batsmanController->triggers.empty())
    return;
  if (gm->isBatsManHit) {
    reached_ = true;
    return;
  }
  // Every shot's zone stands in one place; its far face, toward the bowler, is its front.
  const engine::Node* zone = gm->batsmanController->triggers.front();
  const auto* box = zone->GetComponent<engine::BoxCollider>();
  const float front = zone->position().z - (box ? box->size.z / 2 : 0);
  const engine::Rigidbody& rigid = *gm->ballRigid;
  if (stopped_ || rigid.isKinematic) return;
  // In the hand until the launch the frame after the release.
  launched_ |= rigid.velocity.Magnitude() >= kStillSpeed;
  if (!launched_) return;
  if (gm->ball->node()->position().z >= front) reached_ = true;
  // Somebody has claimed it short of him (a pick-up stills it in the same frame).
  else if (GameManager::isPickUp) return;
  else if (rigid.velocity.Magnitude() < kStillSpeed) stopped_ = true;
}

}  // namespace frontend::headless
