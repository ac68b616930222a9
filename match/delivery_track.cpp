/*
 * Watches a delivery frame by frame into a track, and answers where and when the ball was on it.
 * LateUpdate opens a track when a new release time appears, Sample fills it, OnCollisionEnter adds
 * the bounce and a stump hit, and Finish moves it into last_. The release time serves as the
 * delivery's identity. Points are appended in order of game time, which the lookups rely on, and
 * stopAt_ is only ever brought forward within a delivery.
 */
#include "match/delivery_track.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "match/batsman_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/target_movable.h"

using engine::Vec3;

Vec3 DeliveryTrack::PositionAt(double t) const {
  if (points.empty()) return {};
  if (t <= points.front().time) return points.front().position;
  if (t >= points.back().time) return points.back().position;
  // The early returns leave t strictly inside the track, so a later point and one before it both
  // exist. With points at 1.0 s and 1.2 s, t = 1.05 gives k = 0.25.
  auto after = std::upper_bound(points.begin(), points.end(), t,
                                [](double v, const TrackPoint& p) { return v < p.time; });
  const TrackPoint& b = *after;
  const TrackPoint& a = *(after - 1);
  const double span = b.time - a.time;
  const float k = span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f;
  return a.position + (b.position - a.position) * k;
}

std::optional<Vec3> DeliveryTrack::FirstAtDepth(float z) const {
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec3 a = points[i - 1].position, b = points[i].position;
    // Only a step that rises through z counts, so the divisor is above zero and a ball coming back
    // is passed over. From z 9.0 to 9.5, depth 9.2 lies 0.4 of the way along.
    if (a.z < z && b.z >= z) return a + (b - a) * ((z - a.z) / (b.z - a.z));
  }
  return std::nullopt;
}

std::optional<double> DeliveryTrack::FirstTimeAtDepth(float z) const {
  for (size_t i = 1; i < points.size(); ++i) {
    const TrackPoint &a = points[i - 1], &b = points[i];
    if (a.position.z < z && b.position.z >= z)
      return a.time + (b.time - a.time) * ((z - a.position.z) / (b.position.z - a.position.z));
  }
  return std::nullopt;
}

void DeliveryTracker::LateUpdate() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const double released = gm->releaseTime();
  // The next delivery's start (or a new release) ends the flight being kept.
  if (current_ && (released < 0 || released != current_->released)) Finish();
  // After a wicket the track is finished while its release time still stands; the check against
  // last_ keeps the same delivery from being opened again.
  if (released >= 0 && !current_ && (!last_ || last_->released != released)) {
    current_ = DeliveryTrack{};
    current_->released = released;
    current_->playerBats = !gm->isBowling;
    sampling_ = true;
    windowOpen_ = false;
    lastVelocity_ = {};
    stopAt_ = released + kLongest;
  }
  if (!current_) return;
  DeliveryTrack& t = *current_;
  t.noBall = t.noBall || gm->wasNoBall;
  t.wicket = t.wicket || (gm->isWicket && !gm->wasNoBall);
  t.score = std::max(t.score, gm->currentBallScore);
  // The bat may come through after the ball has gone by (to the keeper): its shot and contact
  // are watched until the delivery ends.
  Sample(*gm);
  // A wicket's signal ends the scene: its ball is ready for the replay once its flight is over.
  if (current_ && !sampling_ && gm->LegalWicketDecided()) Finish();
}

void DeliveryTracker::Sample(GameManager& gm) {
  DeliveryTrack& t = *current_;
  if (!gm.ball) return;
  const double now = engine::Time::timeAsDouble();
  const Vec3 p = gm.ball->node()->position();
  const engine::Rigidbody* body = gm.ballRigid;

  // The shot the batsman plays: its clip began at the swipe's step (or the computer's choice).
  BatsmanController* bat = gm.batsmanController;
  if (bat && bat->anim && t.contactAt < 0 && !bat->currentShot.empty() &&
      bat->anim->IsInState(bat->currentShot)) {
    // A clip 0.2 s in at game time 12.5 began at 12.3. The millisecond of slack below absorbs
    // rounding, while a fresh swing of the same shot is still taken.
    const double start = now - bat->anim->stateTime();
    if (start >= t.released && (t.shot != bat->currentShot || std::fabs(start - t.shotAt) > 1e-3)) {
      t.shot = bat->currentShot;
      t.shotAt = start;
    }
  }
  if (bat && t.contactAt < 0)
    for (const engine::Node* zone : bat->triggers) {
      if (!zone || !zone->activeSelf()) continue;
      const auto* box = zone->GetComponent<engine::BoxCollider>();
      const float half = box ? box->size.z / 2 : 0;
      const Vec3 c = zone->position();
      t.zoneFromZ = c.z - half;
      t.zoneToZ = c.z + half;
      t.zoneX = c.x;
      t.zoneSeen = true;
      if (gm.batsManMovable) t.mark = gm.batsManMovable->node()->position();
    }
  // The contact frame closes the swipe window, the bat meeting the ball or not.
  const bool open = !gm.stopSwipeTimingNeedle;
  if (windowOpen_ && !open && t.contactAt < 0 && !t.shot.empty()) {
    t.contactAt = now;
    t.connected = gm.isBatsManHit;
    t.atContact = p;
    // lastVelocity_ was stored at the end of an earlier Sample, so a velocity the bat has changed
    // in this frame is not used.
    t.velocityAtContact = lastVelocity_;
    stopAt_ = std::min(stopAt_, now + kAfterContact);
  }
  windowOpen_ = open;

  // Stopped short of the stumps by the bat: where the ball was going, on its flight then.
  const float stumpZ = gm.batsmanSideStump ? gm.batsmanSideStump->position().z : 0;
  if (sampling_ && gm.batsmanSideStump && t.connected && !t.atStumps && !t.hitStumps) {
    const Vec3 v = t.velocityAtContact, a = t.atContact;
    if (v.z > 1e-3f && a.z < stumpZ) {
      const float g = engine().GetSystem<engine::PhysicsWorld>().gravity.y;
      const float s = (stumpZ - a.z) / v.z;
      // Steady speed plus gravity: at 20 units a second and 2 units short, s is 0.1 and a gravity
      // of -9.81 takes off about 0.05. The height is held to at least the ball's radius.
      t.atStumps = Vec3{a.x + v.x * s, std::max(Projectile::kRadius, a.y + v.y * s + 0.5f * g * s * s),
                        stumpZ};
      t.predicted = true;
      t.stumpsAt = t.contactAt;
    }
  }
  // Passing the stumps' plane on its own: interpolated between the steps either side.
  if (sampling_ && gm.batsmanSideStump && !t.atStumps && !t.connected && !t.points.empty()) {
    // q is the last kept point, so this has to run before the new one is appended below. From z
    // 9.8 to 10.2 with the stumps at 10, k is 0.5.
    const Vec3 q = t.points.back().position;
    if (q.z < stumpZ && p.z >= stumpZ) {
      const float k = (stumpZ - q.z) / (p.z - q.z);
      t.atStumps = q + (p - q) * k;
      t.stumpsAt = t.points.back().time + (now - t.points.back().time) * k;
      stopAt_ = std::min(stopAt_, now + kAfterContact);
    }
  }

  if (!sampling_) return;
  const bool held = body && body->isKinematic;
  const bool hidden = gm.ballRenderer && !gm.ballRenderer->enabled;
  // The first point is taken even from a held or hidden ball, so sampling does not end on an empty
  // track.
  if (!t.points.empty() && (held || hidden || now > stopAt_)) {
    sampling_ = false;
    return;
  }
  if (t.points.empty() || (p - t.points.back().position).SqrMagnitude() > 1e-10f)
    t.points.push_back({now, p});
  if (body) lastVelocity_ = body->velocity;
}

void DeliveryTracker::OnCollisionEnter(const engine::Collision& collision) {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !current_ || !sampling_) return;
  DeliveryTrack& t = *current_;
  const std::string& name = collision.node->name;
  const Vec3 p = node()->position();
  if (name == "Platform" && !t.bounce && !gm->isBatsManHit)
    t.bounce = TrackPoint{engine::Time::timeAsDouble(), p};
  // A real hit replaces a forecast or crossing already noted, and clears predicted with it.
  if (name == "Wicket" && !t.hitStumps) {
    t.hitStumps = true;
    t.predicted = false;
    const float stumpZ = gm->batsmanSideStump ? gm->batsmanSideStump->position().z : p.z;
    t.atStumps = Vec3{p.x, p.y, stumpZ};
    t.stumpsAt = engine::Time::timeAsDouble();
    stopAt_ = std::min(stopAt_, engine::Time::timeAsDouble() + kAfterContact);
  }
}

void DeliveryTracker::Finish() {
  if (!current_) return;
  last_ = std::move(current_);
  // A moved-from optional still counts as holding a value, so without the reset LateUpdate would
  // go on writing to the old track.
  current_.reset();
  sampling_ = false;
  ++finished_;
}
