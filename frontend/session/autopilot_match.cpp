// The autopilot in the match scene: stopping the force bar, dragging the aiming mark, dragging
// the batsman's mark, swiping against the timing needle and the help hints' OK buttons.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/clips/match_clips.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/shot_choice.h"
#include "match/ball_reading.h"
#include "match/batsman_controller.h"
#include "match/bowler_controller.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"

namespace frontend::session {
namespace {

using ball_reading::BallReading;
using ball_reading::LineAtDepth;
using ball_reading::SecondsToDepth;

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

// Seconds between deciding to swipe and the shot clip's clock starting: the press and the
// release fill a frame each, the trigger is read in the release's frame and the clip runs from
// the next; measured, as the lead that meets the most balls at skill 1.
constexpr float kSwipeLag = 5.0f / 60.0f;
// Timing error of the swipe at skill 0, in seconds either way (none at skill 1). A shot meets
// the ball within about 0.08 s either side of the moment: at skill 0.7 (0.21 s) the autopilot
// hits a little over half the balls, at 0.3 (0.49 s) a quarter.
constexpr float kTimingSpread = 0.7f;
// Stance error at skill 0, in world units either way along the crease.
constexpr float kStanceSpread = 0.9f;
// Chance at skill 1 of a slower ball (the bar stopped at 0.45 to 0.65 instead of near the line).
constexpr double kSlowerBall = 0.35;
// Aiming mark z: a mark short of 9 is short of a length; the full ball after it pitches at 10.3 to
// 11.5, on the batsman's feet.
constexpr float kShortOfALength = 9.0f;
constexpr double kFullFrom = 10.3, kFullTo = 11.5;
// What a wicket costs, in runs, when the autopilot weighs a shot's catches against its runs.
constexpr double kWicketRuns = 20;

// The batsman's hit zone in the world: the zones of the six shots share one place.
const engine::Node* ZoneOf(const GameManager& gm) {
  if (!gm.batsmanController || gm.batsmanController->triggers.empty()) return nullptr;
  return gm.batsmanController->triggers.front();
}

}  // namespace

void Autopilot::NewDeliveryIfNeeded(GameManager& gm) {
  const int key = gm.deliveriesEnded;
  const int load = engine_.scenes().loadedCount();
  if (deliveryLoad_ == load && deliveryKey_ == key) return;
  deliveryLoad_ = load;
  deliveryKey_ = key;
  // A delivery that ended under the force bar's hold: the finger is lifted before the next.
  if (holdingForBar_ && script_.held()) script_.Release(script_.position());
  holdingForBar_ = false;
  barStopped_ = false;
  aimed_ = false;
  batsmanMoved_ = false;
  swiped_ = false;
  ballFalling_ = false;
  ballPitched_ = false;
  aimGlideFrames_ = 0;
  lastAimX_ = lastAimZ_ = 1e9f;

  const double miss = 1 - skill_;
  // Pace: a skilled bowler stops the bar just short of the no-ball line (0.885), a poor one
  // lower and looser, and now and then anywhere, no balls included.
  if (rng_.Chance(0.4 * miss))
    barTarget_ = static_cast<float>(rng_.Uniform(0.3, 0.98));
  else
    barTarget_ = static_cast<float>(
        std::min(0.87, 0.87 - 0.45 * miss + rng_.Uniform(-0.12, 0.12) * miss));
  // Line: at the stumps, sprayed wider the less skilled. Length: varied over the whole mark.
  const float stumpX = gm.batsmanSideStump ? gm.batsmanSideStump->position().x : 0.0f;
  aimX_ = stumpX + static_cast<float>(rng_.Uniform(-1, 1) * (0.08 + 1.6 * miss));
  const float lastLength = aimZ_;
  if (gm.ballingTarget)
    aimZ_ = static_cast<float>(
        rng_.Uniform(gm.ballingTarget->boundaryZ.x, gm.ballingTarget->boundaryZ.y));
  // A skilled bowler changes his pace now and then and follows a ball short of a length with a
  // full one at the stumps: what a batsman who has got his eye in misjudges (match/batsman_eye.h).
  if (rng_.Chance(kSlowerBall * skill_)) barTarget_ = static_cast<float>(rng_.Uniform(0.45, 0.65));
  if (lastLength < kShortOfALength && rng_.Chance(skill_ * skill_))
    aimZ_ = static_cast<float>(rng_.Uniform(kFullFrom, kFullTo));
  if (bowlPlan_) {
    barTarget_ = static_cast<float>(bowlPlan_->bar);
    aimX_ = stumpX + static_cast<float>(bowlPlan_->line);
    aimZ_ = static_cast<float>(bowlPlan_->length);
  }
  // Shot: a batsman who reads the field plays the shot that pays best against it (chosen once the
  // fielders stand in their places); the less skilled, the more often he plays any shot at all.
  shot_ = rng_.Range(0, 6);
  readField_ = rng_.Chance(skill_ * skill_ * skill_);
  timingError_ = static_cast<float>(rng_.Uniform(-1, 1) * kTimingSpread * miss);
  stanceError_ = static_cast<float>(rng_.Uniform(-1, 1) * kStanceSpread * miss);
}

int Autopilot::BestShot(GameManager& gm) const {
  std::vector<engine::Vec2> places;
  for (const FielderController* f : gm.filders)
    if (f) places.push_back({f->startPos.x, f->startPos.z});
  const int difficulty = GameData::GetCurrentDifficulty();
  for (const WeighedField& w : weighed_)
    if (w.difficulty == difficulty && w.places.size() == places.size() &&
        std::equal(places.begin(), places.end(), w.places.begin(),
                   [](engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; }))
      return w.best;
  int best = 0;
  double bestValue = -1e9;
  for (int shot = 0; shot < 6; ++shot) {
    const double v = OutlookOf(content::clips::kShots[shot], difficulty, places)
                         .Value(kWicketRuns);
    if (v > bestValue) {
      bestValue = v;
      best = shot;
    }
  }
  weighed_.push_back({difficulty, std::move(places), best});
  return best;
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

bool Autopilot::TakeDetour(GameManager& gm) {
  const bool home = homeAt_ > 0 && !wentHome_ && gm.deliveriesEnded >= homeAt_;
  const bool restart = !home && restartAt_ > 0 && !restarted_ && (homeAt_ == 0 || wentHome_) &&
                       gm.deliveriesEnded >= restartAt_;
  if (!home && !restart) return false;
  auto named = [&](const char* name) -> engine::Button* {
    for (engine::Button* b : engine_.FindComponents<engine::Button>())
      if (b->node()->name == name) return b;
    return nullptr;
  };
  if (!Shown(gm.pausePage)) {
    // The pause button is away while a wicket's batsman walks off: tried again later.
    if (!TapButton(named("PauseButton"))) Wait(10);
    return true;
  }
  if (restart) {
    if (TapButton(named("Restart"))) restarted_ = true;
    return true;
  }
  if (engine::Button* leave = named("Yes"); leave && Reachable(leave)) {
    if (TapButton(leave)) wentHome_ = true;
    return true;
  }
  TapButton(named("Home"));
  return true;
}

void Autopilot::ThinkMatch(GameManager& gm) {
  NewDeliveryIfNeeded(gm);
  if (!holdingForBar_ && TakeDetour(gm)) return;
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
        (match_rules::IsNoBallLevel(barTarget_) || !match_rules::IsNoBallLevel(f))) {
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
  // Take the stance while the bowler runs in, the hit zone on the ball's line: once the aiming
  // mark has set off on its glide, toward the place it glides to (it shows where it is heading).
  if (gm.startThrow && !batsmanMoved_ && gm.batsManMovable && gm.ballingTarget) {
    const engine::Vec3 at = gm.ballingTarget->node()->position();
    const engine::Vec3 aim = gm.ballingTarget->plusPosition();
    const bool moving = std::fabs(at.x - lastAimX_) > 1e-4f || std::fabs(at.z - lastAimZ_) > 1e-4f;
    lastAimX_ = at.x;
    lastAimZ_ = at.z;
    if (moving) ++aimGlideFrames_;  // frames seen gliding
    // The glide takes 1.7 s from the stop: a mark that never set off is where it stays.
    if (aimGlideFrames_ >= 3 || engine_.time() - gm.startTime > 1.75) {
      batsmanMoved_ = true;
      const engine::Node* zone = ZoneOf(gm);
      const float markX = gm.batsManMovable->node()->position().x;
      const float zoneOffset = zone ? zone->position().x - markX : 0.0f;
      float line = aim.x;
      if (zone && gm.bowlerController && gm.bowlerController->throwPoint &&
          gm.bowlerController->bowlingEndPoint) {
        // The hand runs in along the run-up; it lets the ball go at the end of it.
        engine::Vec3 hand = gm.bowlerController->throwPoint->position();
        hand.z = gm.bowlerController->bowlingEndPoint->position().z;
        line = LineAtDepth(hand, aim, gm.GetForceValue(), zone->position().z);
      }
      DragMark(*gm.batsManMovable, line - zoneOffset + stanceError_,
               gm.batsManMovable->plusPosition().z);
      ++counts_.batsmanDrags;
      return;
    }
  }
  // The swipe hint holds the game still until a swipe, whatever was swiped before it.
  const bool waitingForSwipe = Shown(gm.swipeToHitPage);
  if (gm.ballRigid) {
    const float vy = gm.ballRigid->velocity.y;
    if (vy < -0.5f) ballFalling_ = true;
    if (ballFalling_ && vy > 0.5f) ballPitched_ = true;
  }
  if (!waitingForSwipe && (gm.stopSwipeTimingNeedle || swiped_)) return;
  if (readField_) {
    readField_ = false;
    shot_ = BestShot(gm);
  }
  bool play = waitingForSwipe;
  const engine::Node* zone = ZoneOf(gm);
  if (!play && zone && gm.ball && gm.ballRigid) {
    // Swing so that the ball is in the zone halfway between the clip's opening of the zone and
    // its contact frame, give or take the skill's error.
    BallReading reading;
    reading.position = gm.ball->node()->position();
    reading.velocity = gm.ballRigid->velocity;
    reading.pitched = ballPitched_;
    reading.pace = gm.GetForceValue();
    reading.groundY = Projectile::kRadius;
    const content::clips::ShotWindow& w = content::clips::kShotWindows[shot_];
    const float lead = kSwipeLag + (w.zoneOpen + w.contact) / 2;
    if (std::optional<float> t = SecondsToDepth(reading, zone->position().z))
      play = *t <= lead + timingError_;
  }
  if (play) {
    swiped_ = true;
    Swipe(kShotDirections[shot_]);
  }
}

}  // namespace frontend::session
