/*
 * Forwards each collider that enters this zone to the batsman, when one is set.
 */
#include "match/batting_triggers.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "match/batsman_controller.h"

void BattingTriggers::OnTriggerEnter(engine::Collider& other) {
  if (batsman) batsman->OnZoneEntered(other);
}
