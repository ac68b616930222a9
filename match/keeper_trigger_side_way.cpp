/*
 * Forwards a ball entering the volume to SideReport with this volume's msg, ignoring other
 * objects.
 */
#include "match/keeper_trigger_side_way.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "match/keeper_controller.h"

void KeeperTriggerSideWay::OnTriggerEnter(engine::Collider& other) {
  if (other.node()->name != "Ball" || !keeper) return;
  keeper->SideReport(other, msg);
}
