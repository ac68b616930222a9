#pragma once
// Whether a chaser (a fielder or the keeper) goes on after the ball he set out for.

#include "engine/core/node.h"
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
