// The autopilot in the match scene: stopping the force bar, dragging the aiming mark, dragging
// the batsman's mark, swiping against the timing needle and the help hints' OK buttons.

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/headless/autopilot.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/target_movable.h"

namespace frontend::headless {
namespace {

bool Shown(const engine::Node* n) {
  return n && n->activeInHierarchy();
}

engine::Button* OkOf(engine::Node* hint) {
  return hint ? hint->GetComponentInChildren<engine::Button>() : nullptr;
}

// The six shots by the direction of the swipe that plays them (screen y up).
const engine::Vec2 kShotDirections[] = {
    {1, 0},          // Pull
    {-0.7f, -0.7f},  // LateCut
    {0, -1},         // Sweep
    {0, 1},          // UpperCut
    {-0.7f, 0.7f},   // SquererCut
    {-1, 0},         // Hook
};

constexpr float kNeedleMoment = 345;  // the needle at which a swipe meets the ball best

}  // namespace

void Autopilot::NewDeliveryIfNeeded(GameManager& gm) {
  const int key = gm.deliveriesEnded;
  const int load = engine_.scenes().loadedCount();
  if (deliveryLoad_ == load && deliveryKey_ == key) return;
  deliveryLoad_ = load;
  deliveryKey_ = key;
  holdingForBar_ = false;
  barStopped_ = false;
  aimed_ = false;
  batsmanMoved_ = false;
  swiped_ = false;
  aimStillFrames_ = 0;
  lastAimX_ = lastAimZ_ = 1e9f;

  // A skilled bowler stops the bar high but short of the no-ball line; a poor one anywhere.
  if (rng_.Chance(0.35 * (1 - skill_)))
    barTarget_ = static_cast<float>(rng_.Uniform(0.3, 0.98));
  else
    barTarget_ = static_cast<float>(rng_.Uniform(0.55 + 0.2 * skill_, 0.86));
  // Aim: a good length on the stumps, spread wider the less skilled.
  const double spread = 1 - skill_;
  aimX_ =
      static_cast<float>(std::clamp(rng_.Uniform(-1.6, 1.6) * (0.25 + 0.75 * spread), -1.6, 1.6));
  aimZ_ = static_cast<float>(
      std::clamp(8.5 + rng_.Uniform(-3.0, 3.0) * (0.3 + 0.7 * spread), 6.0, 11.5));
  // Timing: on the moment, give or take up to 140 needle units at skill 0.
  swipeAt_ = kNeedleMoment + static_cast<float>(rng_.Uniform(-1, 1) * 140 * (1 - skill_));
}

bool Autopilot::AnswerHints(GameManager& gm) {
  for (engine::Node* hint : {gm.moveTargetHand, gm.moveBatsmanHand}) {
    if (Shown(hint) && TapButton(OkOf(hint))) {
      ++counts_.hintOks;
      return true;
    }
  }
  if (Shown(gm.pausePage)) {
    // Never paused on purpose; a stray press that paused is undone.
    for (engine::Button* b : gm.pausePage->GetComponentsInChildren<engine::Button>())
      if (b->node()->name == "Resume") return TapButton(b);
  }
  return false;
}

void Autopilot::ThinkMatch(GameManager& gm) {
  NewDeliveryIfNeeded(gm);
  if (!holdingForBar_ && AnswerHints(gm)) return;
  if (gm.isBowling)
    ThinkBowling(gm);
  else
    ThinkBatting(gm);
}

void Autopilot::DragMark(const TargetMovable& mark, float targetX, float targetZ) {
  const engine::Vec3 at = mark.plusPosition();
  const float tx = std::clamp(targetX, mark.boundaryX.x, mark.boundaryX.y);
  const float tz = std::clamp(targetZ, mark.boundaryZ.x, mark.boundaryZ.y);
  // 0.01 world units per pixel: right drags toward +x, up toward +z.
  const engine::Vec2 delta{(tx - at.x) / TargetMovable::kUnitsPerPixel,
                           (tz - at.z) / TargetMovable::kUnitsPerPixel};
  const float w = static_cast<float>(engine_.screenWidth()),
              h = static_cast<float>(engine_.screenHeight());
  engine::Vec2 from{w * 0.5f - delta.x * 0.5f, h * 0.5f - delta.y * 0.5f};
  from.x = std::clamp(from.x, 1.0f, w - 1);
  from.y = std::clamp(from.y, 1.0f, h - 1);
  Drag(from, from + delta, 5);
}

void Autopilot::ThinkBowling(GameManager& gm) {
  if (gm.startForceBar && gm.forceBar_Fill && !barStopped_) {
    // Clear of every button (the tap hint's OK included): a release on a button is the
    // button's, and the stop also puts the tap hint away.
    const engine::Vec2 point = FreePoint();
    if (!holdingForBar_) {
      script_.Press(point);
      holdingForBar_ = true;
      return;
    }
    // The bar moves 0.02 a frame, after the stop is read: a release now stops it at what it
    // shows now.
    const float f = gm.forceBar_Fill->fillAmount;
    if (std::fabs(f - barTarget_) <= 0.0101f &&
        (GameManager::IsNoBallLevel(barTarget_) || !GameManager::IsNoBallLevel(f))) {
      script_.Release(point);
      holdingForBar_ = false;
      barStopped_ = true;
      ++counts_.barStops;
    }
    return;
  }
  if (holdingForBar_ && !gm.startForceBar) {
    // The bar was stopped some other way; let go.
    script_.Release(script_.position());
    holdingForBar_ = false;
    return;
  }
  if (gm.startThrow && !aimed_ && gm.ballingTarget) {
    aimed_ = true;
    DragMark(*gm.ballingTarget, aimX_, aimZ_);
    ++counts_.aimDrags;
  }
}

void Autopilot::ThinkBatting(GameManager& gm) {
  // Take the stance once the aiming mark has come to rest, while the bowler runs in.
  if (gm.startThrow && !batsmanMoved_ && gm.batsManMovable && gm.ballingTarget) {
    const engine::Vec3 aim = gm.ballingTarget->node()->position();
    if (std::fabs(aim.x - lastAimX_) < 1e-4f && std::fabs(aim.z - lastAimZ_) < 1e-4f)
      ++aimStillFrames_;
    else
      aimStillFrames_ = 0;
    lastAimX_ = aim.x;
    lastAimZ_ = aim.z;
    if (aimStillFrames_ >= 3 && engine_.time() - gm.startTime > 1.0) {
      batsmanMoved_ = true;
      const float miss = static_cast<float>(rng_.Uniform(-1, 1) * 0.8 * (1 - skill_));
      DragMark(*gm.batsManMovable, aim.x + 1.1f + miss, gm.batsManMovable->plusPosition().z);
      ++counts_.batsmanDrags;
      return;
    }
  }
  // The swipe hint holds the game still until a swipe, whatever was swiped before it.
  const bool waitingForSwipe = Shown(gm.swipeToHitPage);
  if (gm.stopSwipeTimingNeedle || (swiped_ && !waitingForSwipe)) return;
  // The needle as the game draws it from the ball; the bar itself still shows the last delivery
  // in the first frame of the window.
  float needle = 0;
  if (gm.ball && gm.bowlerSideStump && gm.batsmanSideStump) {
    const engine::Vec3 stump = gm.batsmanSideStump->position();
    needle = GameManager::NeedleFor(engine::Vec3::Distance(gm.ball->node()->position(), stump),
                                    engine::Vec3::Distance(gm.bowlerSideStump->position(), stump));
  }
  if (waitingForSwipe || needle >= swipeAt_) {
    swiped_ = true;
    Swipe(kShotDirections[rng_.Range(0, 6)]);
  }
}

}  // namespace frontend::headless
