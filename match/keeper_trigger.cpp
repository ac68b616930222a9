/*
 * Passes a ball entering the volume to GloveCheck, storing catchId first because GloveCheck hands
 * it to the animator.
 */
#include "match/keeper_trigger.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "match/keeper_controller.h"

void KeeperTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.node()->name != "Ball" || !keeper) return;
  if (catchId != -1) keeper->catchId = catchId;
  keeper->GloveCheck(other);
}
