/*
 * Places a mark on the ground by dragging or at random. Update turns pointer travel since the
 * press into a clamped position, SetAIRandom picks a point within the same bounds and glides the
 * node to it, and both leave the chosen spot in plusPos. currentPosition is the base a drag is
 * measured from and the place OnReset returns to.
 */
#include "match/target_movable.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "match/game_manager.h"
#include "match_state/game_timings.h"

void TargetMovable::Register(engine::Messages& m) {
  m.Add("SetAIRandom", &TargetMovable::SetAIRandom);
  m.Add("OnReset", &TargetMovable::OnReset);
}

void TargetMovable::Awake() {
  currentPosition = node()->position();
  plusPos = currentPosition;
}

void TargetMovable::Update() {
  GameManager* gm = GameManager::instance.get();
  // The mark answers the pointer only after the throw has started and while the bowling state
  // matches its own flag, so a bowling mark and a batting mark never take the same drag.
  if (!gm || !gm->startThrow || gm->isBowling != isBalling) return;
  if (engine::Input::GetPointerDown()) {
    currentPosition = plusPos;
    const engine::Vec2 p = engine::Input::pointerPosition();
    clickMousePos = {p.x, p.y, 0};
  }
  if (engine::Input::GetPointer()) {
    const engine::Vec2 p = engine::Input::pointerPosition();
    xDis = clickMousePos.x - p.x;
    zDis = clickMousePos.y - p.y;
    // Measured from the press, not from the last frame: 50 pixels to the right gives xDis = -50
    // and x = currentPosition.x + 0.5. After overshooting a bound, the pointer must come back by
    // the excess before the mark moves again.
    plusPos = {currentPosition.x - kUnitsPerPixel * xDis, currentPosition.y,
               currentPosition.z - kUnitsPerPixel * zDis};
    plusPos.z = std::min(plusPos.z, boundaryZ.y);
    plusPos.z = std::max(plusPos.z, boundaryZ.x);
    plusPos.x = std::min(plusPos.x, boundaryX.y);
    plusPos.x = std::max(plusPos.x, boundaryX.x);
    node()->SetPosition(plusPos);
  }
  if (engine::Input::GetPointerUp()) currentPosition = plusPos;
}

void TargetMovable::SetAIRandom() {
  // plusPos holds the end point at once, before the glide starts. currentPosition stays as it was
  // until the next press or release the mark accepts.
  plusPos = {engine::Random::Range(boundaryX.x, boundaryX.y), currentPosition.y,
             engine::Random::Range(boundaryZ.x, boundaryZ.y)};
  if (destination) {
    destination->SetPosition({plusPos.x, destination->position().y, plusPos.z});
    destination->SetActive(true);
  }
  engine::Tween::MoveLocal(node(), plusPos, timings::kMarkGlide)
      .SetDelay(timings::kMarkGlideDelay)
      .SetEase(engine::Ease::EaseInCirc);
}

void TargetMovable::OnReset() {
  node()->SetPosition(currentPosition);
}
