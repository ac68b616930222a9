// The ball's move within one step: flight, sweep, bounce and roll.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_queries.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"

namespace engine {

// Pushes the ball out of overlaps first, then rolls it, then sweeps it through the step, and last
// notes the surfaces it ends on. The path and hits left in `st` describe the whole step; a body
// that is destroying, inactive or kinematic leaves both empty.
void PhysicsWorld::MoveBody(Rigidbody& body, BodyStep& st, float dt) {
  st.path.clear();
  st.hits.clear();
  st.sphere = nullptr;
  st.radius = 0;
  Node* node = body.node();
  if (body.IsDestroying() || !node->activeInHierarchy()) {
    body.support_ = nullptr;
    return;
  }
  SphereCollider* sphere = body.sphere();
  if (sphere && !sphere->takesPart()) sphere = nullptr;
  Vec3 nodePos = node->position();
  Vec3 centre = nodePos;
  float r = 0;
  if (sphere) {
    WorldShape s = sphere->ComputeWorldShape();
    centre = s.a;
    r = s.radius;
  }
  // The sphere may sit off the node's origin, so the motion is worked out for its centre and this
  // offset is taken off again when the node is placed.
  Vec3 offset = centre - nodePos;
  st.sphere = sphere;
  st.radius = r;
  st.centre = centre;
  if (body.isKinematic) {
    body.support_ = nullptr;
    return;
  }
  if (!body.velocity.IsFinite()) {
    // A launch with no real solution; drop the ball rather than lose it to NaN.
    LogError("Rigidbody on " + node->name + ": velocity is not a number, set to zero");
    body.velocity = {};
  }
  if (!centre.IsFinite()) return;

  bool moved = (centre - body.leftAt_).SqrMagnitude() > 1e-8f;  // 0.1 mm: a placement, not rounding
  // The exact velocity comparison works because the last step wrote the same value to both fields.
  if (body.support_ && (moved || body.velocity != body.leftVelocity_)) body.support_ = nullptr;
  Vec3 v = body.velocity;
  // This form stays between 0 and 1 however large the drag, so drag cannot turn the ball round. A
  // drag of 0.5 over 0.02 s gives 1/1.01, about 0.990.
  if (body.drag > 0) v *= 1.0f / (1.0f + body.drag * dt);
  Vec3 g = body.useGravity ? gravity : Vec3{};

  if (!sphere) {
    // The position must use the velocity from the start of the step, so it is advanced before `v`.
    centre += v * dt + g * (0.5f * dt * dt);
    v += g * dt;
  } else {
    // This comes before Roll because its bounce may set a support, which then carries the ball in
    // this same step.
    Depenetrate(body, st, centre, v, r);
    if (body.support_ && !Roll(body, st, centre, v, g, r, dt)) body.support_ = nullptr;
    float remaining = dt;
    // Each pass flies to the first surface met, bounces and spends what is left of the step at the
    // new speed. Time still left after the last allowed hit is not flown.
    for (int k = 0; k < kMaxHitsPerStep && remaining > 0; ++k) {
      // Roll has already added the pull along the slope to `v`; gravity here would count it twice.
      Vec3 accel = body.support_ ? Vec3{} : g;
      Vec3 move = v * remaining + accel * (0.5f * remaining * remaining);
      if (move.SqrMagnitude() < 1e-14f) {
        v += accel * remaining;
        break;
      }
      Collider* hit = nullptr;
      float t = 1;
      Vec3 normal;
      if (!FirstHit(centre, move, r, &hit, &t, &normal)) {
        st.path.push_back({centre, centre + move});
        centre += move;
        v += accel * remaining;
        break;
      }
      // The fraction of the move is taken as the fraction of the time: t = 0.25 of 0.02 s uses
      // 0.005 s and leaves 0.015 s.
      float th = t * remaining;
      Vec3 at = centre + move * t;
      st.path.push_back({centre, at});
      v += accel * th;
      // Recorded before the bounce, so listeners get the speed of approach and not the speed after
      // it.
      RecordHit(st, hit, shapes::Nearest(hit->shape_, at).point, normal, v - hit->velocity_);
      Bounce(body, v, normal, hit);
      // Without this gap the next sweep would start in touch with the same surface.
      centre = at + normal * kSkin;
      remaining -= th;
    }
    // Surfaces the ball ends the step on (resting, rolling) still touch it.
    Vec3 reach{r + kContactSkin, r + kContactSkin, r + kContactSkin};
    for (Collider* c : solids_) {
      if (!BoundsOverlap(centre - reach, centre + reach, c->shape_.min, c->shape_.max)) continue;
      shapes::Probe p = shapes::Nearest(c->shape_, centre);
      if (p.distance <= r + kContactSkin) RecordHit(st, c, p.point, p.normal, v - c->velocity_);
    }
  }
  body.velocity = v;
  node->SetPosition(centre - offset);
  st.centre = centre;
  body.leftAt_ = centre;
  body.leftVelocity_ = v;
}

// One pass in list order, each push starting from the centre the earlier ones left. The distance
// is negative inside a shape, so a centre 0.01 m deep with r = 0.04 moves out by 0.05 m plus the
// skin.
void PhysicsWorld::Depenetrate(Rigidbody& body, BodyStep& st, Vec3& centre, Vec3& v, float r) {
  // A collider moved onto the ball, or the ball placed inside one: push it out the nearest way.
  for (Collider* c : solids_) {
    Vec3 reach{r, r, r};
    if (!BoundsOverlap(centre - reach, centre + reach, c->shape_.min, c->shape_.max)) continue;
    shapes::Probe p = shapes::Nearest(c->shape_, centre);
    if (p.distance >= r) continue;
    centre += p.normal * (r + kSkin - p.distance);
    RecordHit(st, c, p.point, p.normal, v - c->velocity_);
    Bounce(body, v, p.normal, c);
  }
}

// Changes only the velocity; the sweep in MoveBody then moves the ball. False means the ball has
// left its support and flies under full gravity in this step.
bool PhysicsWorld::Roll(Rigidbody& body, BodyStep& st, Vec3 centre, Vec3& v, Vec3 g, float r,
                        float dt) {
  Collider* s = body.support_;
  if (!s->live_ || s->isTrigger || s->owner_) return false;
  shapes::Probe p = shapes::Nearest(s->shape_, centre);
  if (p.distance > r + kRollGap || p.normal.y < kMinRollNormalY) return false;  // rolled off
  float vn = Vec3::Dot(v, p.normal);
  if (vn > kRollSpeed) return false;  // launched off the surface
  if (vn < 0) v -= p.normal * vn;
  // The surface carries the weight; along a slope the rest of gravity pulls.
  float load = std::max(0.0f, -Vec3::Dot(g, p.normal));
  // On level ground the load cancels gravity entirely; on a 30° slope it is about 8.5, which
  // leaves 4.9 m/s² down the slope.
  v += (g + p.normal * load) * dt;
  float mu = std::max(0.0f, s->material ? s->material->friction : body.friction);
  float speed = v.Magnitude();
  float slow = mu * load * dt;
  // With friction 0.3 on the level a step of 0.02 s takes off about 0.059 m/s, and anything slower
  // stops. The test also keeps a zero speed out of the division.
  v = speed > slow ? v * ((speed - slow) / speed) : Vec3{};  // a dead stop, not a crawl
  RecordHit(st, s, p.point, p.normal, v - s->velocity_);
  return true;
}

bool PhysicsWorld::FirstHit(Vec3 from, Vec3 move, float r, Collider** hit, float* t,
                            Vec3* normal) const {
  Vec3 to = from + move;
  Vec3 reach{r, r, r};
  Vec3 lo = Vec3{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)} - reach;
  Vec3 hi = Vec3{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)} + reach;
  float len = move.Magnitude();
  // Valid fractions end at 1, so 2 stands for no hit yet.
  float best = 2;
  for (Collider* c : solids_) {
    if (!BoundsOverlap(lo, hi, c->shape_.min, c->shape_.max)) continue;
    float tc;
    if (!shapes::SweepSphere(c->shape_, from, move, r, &tc) || tc >= best) continue;
    shapes::Probe p = shapes::Nearest(c->shape_, from + move * tc);
    // Grazing or leaving: a convex surface not approached now is not met later on this line.
    if (Vec3::Dot(move, p.normal) >= -1e-6f * len) continue;
    best = tc;
    *hit = c;
    *normal = p.normal;
  }
  if (best > 1) return false;
  *t = best;
  return true;
}

// Leaves a ball already moving away untouched. For v = (3, -4, 0) on level ground with bounciness
// 0.5 and friction 0.3, the loss is 0.3 · 1.5 · 4 = 1.8, so the result is (1.2, 2, 0).
void PhysicsWorld::Bounce(Rigidbody& body, Vec3& v, Vec3 normal, Collider* surface) const {
  float vn = Vec3::Dot(v, normal);
  if (vn >= 0) return;
  float e =
      std::clamp(surface->material ? surface->material->bounciness : body.bounciness, 0.0f, 1.0f);
  float mu = std::max(0.0f, surface->material ? surface->material->friction : body.friction);
  Vec3 vt = v - normal * vn;
  float ts = vt.Magnitude();
  float loss = mu * (1 + e) * -vn;
  vt = ts > loss ? vt * ((ts - loss) / ts) : Vec3{};
  float out = -vn * e;
  // At bounciness 0.5 this catches impacts below 0.5 m/s. A wall also takes the normal speed but
  // never becomes a support, so gravity keeps acting.
  if (out < kRollSpeed) {
    out = 0;
    if (normal.y >= kMinRollNormalY) body.support_ = surface;
  }
  v = vt + normal * out;
}

void PhysicsWorld::RecordHit(BodyStep& st, Collider* c, Vec3 point, Vec3 normal, Vec3 relVel) {
  for (const Hit& h : st.hits)
    if (h.collider == c) return;  // the first touch of the step tells how it began
  st.hits.push_back({c, point, normal, relVel});
}

}  // namespace engine
