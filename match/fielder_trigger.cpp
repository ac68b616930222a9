/*
 * Hands a node named "Ball" to the fielder as his chase target, except from "Catch" volumes.
 */
#include "match/fielder_trigger.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "match/fielder_controller.h"

void FielderTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.node()->name != "Ball") return;
  if (typeOfTrigger == "Catch") return;
  if (filder) filder->OnBallReported(other.node());
}
