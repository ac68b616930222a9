#include "match/swipe_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match_state/game_timings.h"

namespace {
// A frame of the game's logic: a swipe's shot starts on the frame after its release, and a clip's
// event falls on the first frame at or past its time, so each end of the band gives one up.
constexpr float kFrame = 1.0f / 60;
// Needle units: a band thinner than this is drawn this thick, about its middle.
constexpr float kThinnest = 4;
// Depths along the zone at which the ball's line is judged.
constexpr int kLineSamples = 5;
}  // namespace

void SwipeFeedback::Register(engine::Messages& m) {
  m.Add("HideWord", &SwipeFeedback::HideWord);
}

void SwipeFeedback::OnSceneStart(bool playerBats) {
  if (timingColumn) timingColumn->SetActive(playerBats);
  if (band) band->node()->SetActive(false);
  HideWord();
}

// The band is this ball's: it goes when the ball has been played or the delivery is over.
void SwipeFeedback::Update() {
  const GameManager* gm = GameManager::instance.get();
  if (band && gm && gm->stopSwipeTimingNeedle && band->node()->activeSelf())
    band->node()->SetActive(false);
}

void SwipeFeedback::ReadBall(const GameManager& gm) {
  if (gm.releaseTime() == readRelease_) return;
  readRelease_ = gm.releaseTime();
  const BatsmanController* batsman = gm.batsmanController;
  if (!gm.ball || !gm.ballRigid || !batsman || batsman->triggers.empty() || !gm.batsmanSideStump ||
      !gm.bowlerSideStump)
    return;
  // Every shot's zone stands in the same place; the first tells where.
  const engine::Node* zone = batsman->triggers.front();
  const auto* box = zone->GetComponent<engine::BoxCollider>();
  if (!box) return;
  ball_path::Pitch p = pitch;
  p.gravityY = engine().GetSystem<engine::PhysicsWorld>().gravity.y;
  p.pace = gm.GetForceValue();
  p.paceToCome = gm.ball->paceToCome;
  const engine::Vec3 now = gm.ball->node()->position();
  const ball_path::Flight flight(p, now, gm.ballRigid->velocity);
  // The zone's depth in the world: he faces down the pitch, so its far face is toward the bowler.
  const float middle = zone->position().z, half = box->size.z / 2;
  const auto in = flight.AtDepth(middle - half), out = flight.AtDepth(middle + half);

  // The line: the ball inside the zone's cross-section at some depth through it.
  onLine_ = false;
  for (int i = 0; i < kLineSamples; ++i) {
    const float z = middle - half + 2 * half * static_cast<float>(i) / (kLineSamples - 1);
    const auto at = flight.AtDepth(z);
    if (!at) continue;
    const engine::Vec3 local = zone->InverseTransformPoint(at->position);
    const engine::Vec3 reach = box->size / 2 + engine::Vec3::One() * Projectile::kRadius;
    if (std::abs(local.x) <= reach.x && std::abs(local.y) <= reach.y)
      onLine_ = true;
  }

  // The timing: a shot meets the ball when its contact frame comes while the ball is in the
  // zone's depth; the band is where a swipe does so for every shot.
  window_ = {0, 0};
  if (band) band->node()->SetActive(false);
  if (!in || !out) return;
  const engine::Vec3 stumps = gm.batsmanSideStump->position();
  const float L = engine::Vec3::Distance(gm.bowlerSideStump->position(), stumps);
  auto needleAt = [&](float seconds) {
    return match_rules::NeedleFor(engine::Vec3::Distance(flight.At(seconds).position, stumps), L);
  };
  const float from = in->t - contactSoonest + kFrame, to = out->t - contactLatest - 2 * kFrame;
  float low = needleAt(std::max(from, 0.0f)), high = needleAt(std::max(to, 0.0f));
  if (high - low < kThinnest) {
    const float mid = (low + high) / 2;
    low = mid - kThinnest / 2;
    high = mid + kThinnest / 2;
  }
  window_ = {low, high};
  if (!band) return;
  band->SetAnchoredPosition({band->anchoredPosition().x, low});
  band->size = {band->size.x, high - low};
  band->node()->SetActive(true);
}

void SwipeFeedback::ShowWord(const std::string& text) {
  if (!word) return;
  word->text = text;
  word->node()->SetActive(true);
  CancelInvoke("HideWord");
  Invoke("HideWord", timings::kSwipeWordShown);
}

void SwipeFeedback::HideWord() {
  if (word) word->node()->SetActive(false);
}
