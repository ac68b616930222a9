/*
 * Each call starts one delayed tween, of position or of scale, on the EaseInCirc curve, and does
 * nothing for a null page.
 */
#include "menu/page_moves.h"

#include "engine/tween/tween.h"

namespace page_moves {

void Move(engine::Node* page, engine::Vec3 to, float seconds, float delay) {
  if (page)
    engine::Tween::MoveLocal(page, to, seconds).SetDelay(delay).SetEase(engine::Ease::EaseInCirc);
}

void Scale(engine::Node* page, engine::Vec3 to, float seconds, float delay) {
  if (page) engine::Tween::Scale(page, to, seconds).SetDelay(delay).SetEase(engine::Ease::EaseInCirc);
}

}  // namespace page_moves
