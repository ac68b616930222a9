#pragma once
// Whether a chaser (a fielder or the keeper) goes on after the ball he set out for.

#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "match/game_manager.h"
#include "match/projectile.h"

enum class Chase {
  On,    // run for it
  Wait,  // it is held or on its way back: stand
  Drop,  // it is no longer the ball in play (its flight is switched off): give it up
};

inline Chase ChaseOf(engine::Node* ball) {
  Projectile* p = ball->GetComponent<Projectile>();
  if (!p || !p->enabled) return Chase::Drop;
  return GameManager::isPickUp ? Chase::Wait : Chase::On;
}

// Whether a ball that comes into a chaser's notice is one to set out for: only a ball the physics
// carries. A held one (resting under the middle between deliveries, in the bowler's hand before
// the launch, in someone's hands) is not: a fielder walking back across the middle after
// fetching a dead ball passes over the resting ball, and noticing it he would stand on the pitch
// at the next delivery and take it out of the air.
inline bool WorthChasing(engine::Node* ball) {
  const Projectile* p = ball ? ball->GetComponent<Projectile>() : nullptr;
  return p && p->enabled && p->rigid && !p->rigid->isKinematic;
}
