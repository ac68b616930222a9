/*
 * Starts a fielder's catch attempt, but only once the batsman has hit the ball. The position
 * passed on is the parent's, as this volume hangs under the ball, or its own if it has no parent.
 */
#include "match/catch_caller.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "match/fielder_controller.h"
#include "match/fielder_trigger.h"
#include "match/game_manager.h"

void CatchCaller::OnTriggerEnter(engine::Collider& other) {
  FielderTrigger* t = other.node()->GetComponent<FielderTrigger>();
  GameManager* gm = GameManager::instance.get();
  if (!t || !t->filder || !gm || !gm->isBatsManHit) return;
  engine::Node* ball = node()->parent();
  t->filder->TryCatching(ball ? ball->position() : node()->position());
}
