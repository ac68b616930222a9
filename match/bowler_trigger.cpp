/*
 * Sorts contacts by node name: at "CatchPoint" a node named "Ball" is hidden and stopped there,
 * while other contacts go to the bowler, who does his own filtering.
 */
#include "match/bowler_trigger.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "match/bowler_controller.h"
#include "match/game_manager.h"

void BowlerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (node()->name == "CatchPoint" && other.node()->name == "Ball") {
    if (GameManager* gm = GameManager::instance.get()) {
      if (gm->ballRenderer) gm->ballRenderer->enabled = false;
      if (gm->ballRigid) gm->ballRigid->velocity = engine::Vec3::Zero();
    }
    return;
  }
  if (bowler) bowler->OnBallArrived(other);
}
