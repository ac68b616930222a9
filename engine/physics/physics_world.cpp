#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/physics/shape_queries.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

std::uint64_t PairKey(const Collider* a, std::uint32_t ida, const Collider* b, std::uint32_t idb) {
  std::uint32_t lo = std::min(ida, idb), hi = std::max(ida, idb);
  return (std::uint64_t{lo} << 32) | hi;
}

template <class F>
void ForEachListener(Node* node, F&& call) {
  // Index loop: a hook may add components to its node.
  for (size_t i = 0; i < node->components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(node->components()[i].get());
    if (b && b->isActiveAndEnabled()) call(*b);
  }
}

// One figure's own volumes never report each other: those of one node, of a node and its
// descendants, and of sibling nodes (a fielder's notice and catch volumes).
bool SameFigure(const Collider* a, const Collider* b) {
  const Node* na = a->node();
  const Node* nb = b->node();
  if (na->parent() && na->parent() == nb->parent()) return true;
  return na->IsChildOf(nb) || nb->IsChildOf(na);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

// ---- registration ----

void PhysicsWorld::Add(Collider* c) {
  c->world_ = this;
  c->id_ = nextId_++;
  colliders_.push_back(c);
}

void PhysicsWorld::Add(Rigidbody* b) {
  ++bodiesStamp_;
  b->world_ = this;
  bodies_.push_back(b);
}

void PhysicsWorld::Remove(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  for (std::vector<Collider*>* list : {&solids_, &triggers_, &attached_})
    list->erase(std::remove(list->begin(), list->end(), c), list->end());
  for (Rigidbody* b : bodies_)
    if (b->support_ == c) b->support_ = nullptr;
  c->world_ = nullptr;
  // The other side hears at once that the touch is over.
  std::vector<Touch> ended;
  auto gone = [&](const Touch& t) {
    if (t.first != c && t.second != c) return false;
    ended.push_back(t);
    return true;
  };
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), gone), touches_.end());
  for (const Touch& t : ended) Deliver(t, false, t.first == c ? t.second : t.first);
}

void PhysicsWorld::Remove(Rigidbody* b) {
  ++bodiesStamp_;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
  b->world_ = nullptr;
  for (Collider* c : colliders_)
    if (c->owner_ == b) c->owner_ = nullptr;
  std::vector<Touch> ended;
  auto gone = [&](const Touch& t) {
    if (t.body != b) return false;
    ended.push_back(t);
    return true;
  };
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), gone), touches_.end());
  for (Touch& t : ended) {
    t.body = nullptr;  // going away: the other side hears of no body
    Deliver(t, false, t.ball == t.first ? t.second : t.first);
  }
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
  if (a.world_ != this || b.world_ != this) return false;
  std::uint64_t key = PairKey(&a, a.id_, &b, b.id_);
  auto it = std::lower_bound(touches_.begin(), touches_.end(), key,
                             [](const Touch& t, std::uint64_t k) { return t.key < k; });
  return it != touches_.end() && it->key == key;
}

// ---- the step ----

void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  ++steps_;
  Classify(dt);
  bodySteps_.resize(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) MoveBody(*bodies_[i], bodySteps_[i], dt);
  for (Collider* c : attached_) UpdateShape(c, dt);
  CollectTouches();
  Dispatch();
}

void PhysicsWorld::Classify(float dt) {
  // Nothing moves while the shapes are taken: no game code runs until the touches are told.
  const Engine::StillPass still(engine_);
  solids_.clear();
  triggers_.clear();
  attached_.clear();
  // Solid shapes only matter to a body that moves under physics; while every body is held
  // (the ball in a hand, at rest in the bowler's grip) they are left as they were and brought
  // up to date, without a velocity, in the first step that needs them.
  bool anyDynamic = false;
  for (Rigidbody* b : bodies_)
    if (!b->IsDestroying() && !b->isKinematic && b->node()->activeInHierarchy()) anyDynamic = true;
  const unsigned long long hierarchy = engine_.hierarchyStamp();
  for (Collider* c : colliders_) {
    c->owner_ = nullptr;
    if (!c->takesPart()) {
      c->live_ = false;
      c->velocity_ = {};
      continue;
    }
    // The nearest body up its tree; which one it is changes only with the tree or the bodies
    // (a body being destroyed counts as a change of the tree).
    if (c->owner_hierarchy_ != hierarchy || c->owner_bodies_ != bodiesStamp_) {
      c->found_owner_ = nullptr;
      for (Rigidbody* b : bodies_) {
        if (b->IsDestroying() || !c->node()->IsChildOf(b->node())) continue;
        if (!c->found_owner_ || b->node()->IsChildOf(c->found_owner_->node())) c->found_owner_ = b;
      }
      c->owner_hierarchy_ = hierarchy;
      c->owner_bodies_ = bodiesStamp_;
    }
    c->owner_ = c->found_owner_;
    if (c->owner_) {
      attached_.push_back(c);  // its shape follows the body's move
      continue;
    }
    if (!c->isTrigger && !anyDynamic && c->live_) {
      c->velocity_ = {};
      c->stale_ = true;
      solids_.push_back(c);
      continue;
    }
    UpdateShape(c, dt);
    (c->isTrigger ? triggers_ : solids_).push_back(c);
  }
}

void PhysicsWorld::UpdateShape(Collider* c, float dt) {
  // Most colliders stand still (the ground, the stumps, a waiting fielder's volumes).
  if (c->live_ && c->ShapeUnchanged()) {
    c->velocity_ = {};
    c->stale_ = false;
    return;
  }
  WorldShape s = c->ComputeWorldShape();
  c->NoteBuilt();
  if (c->live_ && !(s == c->shape_)) {
    c->mobile_ = true;
    // A shape left alone for a while moved over many steps, not one: it gets no speed.
    c->velocity_ = c->stale_ ? Vec3{} : ((s.a + s.b) - (c->shape_.a + c->shape_.b)) * (0.5f / dt);
  } else {
    c->velocity_ = {};
  }
  c->stale_ = false;
  c->shape_ = s;
  c->live_ = true;
}

void PhysicsWorld::AddTouch(Collider* a, Collider* b, Rigidbody* body, const Hit* hit) {
  Touch t;
  t.key = PairKey(a, a->id_, b, b->id_);
  t.first = a->id_ < b->id_ ? a : b;
  t.second = a->id_ < b->id_ ? b : a;
  if (body && hit) {
    t.body = body;
    t.ball = a;
    t.point = hit->point;
    t.normal = hit->normal;
    t.relativeVelocity = hit->relativeVelocity;
  }
  next_.push_back(t);
}

void PhysicsWorld::CollectTouches() {
  next_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* body = bodies_[i];
    BodyStep& st = bodySteps_[i];
    if (!st.sphere || !st.sphere->live_) continue;
    for (const Hit& h : st.hits) AddTouch(st.sphere, h.collider, body, &h);
    // Triggers along the path the ball took (or where it stands).
    float r = st.radius;
    Vec3 lo = st.centre, hi = st.centre;
    for (const Segment& s : st.path)
      for (Vec3 p : {s.from, s.to}) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
    lo -= Vec3{r, r, r};
    hi += Vec3{r, r, r};
    for (Collider* trig : triggers_) {
      if (!BoundsOverlap(lo, hi, trig->shape_.min, trig->shape_.max)) continue;
      bool touched = false;
      float t;
      for (const Segment& s : st.path)
        if ((touched = shapes::SweepSphere(trig->shape_, s.from, s.to - s.from, r, &t))) break;
      if (st.path.empty()) touched = shapes::Nearest(trig->shape_, st.centre).distance <= r;
      if (touched) AddTouch(st.sphere, trig);
    }
  }
  // The rest of each body's hierarchy (the ball's catch volume), at the step's end.
  auto isBodyShape = [](const Collider* c) { return c->owner_ && c->owner_->sphere() == c; };
  for (size_t i = 0; i < attached_.size(); ++i) {
    Collider* a = attached_[i];
    bool shape = isBodyShape(a);
    if (!shape) {
      for (std::vector<Collider*>* list : {&solids_, &triggers_})
        for (Collider* x : *list)
          if ((a->isTrigger || x->isTrigger) &&
              BoundsOverlap(a->shape_.min, a->shape_.max, x->shape_.min, x->shape_.max) &&
              shapes::Overlap(a->shape_, x->shape_))
            AddTouch(a, x);
    }
    for (size_t j = i + 1; j < attached_.size(); ++j) {
      Collider* y = attached_[j];
      if (y->owner_ == a->owner_ || !(a->isTrigger || y->isTrigger)) continue;
      if (shapes::Overlap(a->shape_, y->shape_)) AddTouch(a, y);
    }
  }
  // Free triggers that move: each pair with at least one that has moved, once. Most triggers
  // never move (the rope, the creases), so the pairs are walked from the few that do; the order
  // they are found in does not matter, as the touches are sorted by pair below.
  mobile_.clear();
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i]->mobile_) mobile_.push_back(i);
  auto freePair = [&](Collider* a, Collider* b) {
    if (!BoundsOverlap(a->shape_.min, a->shape_.max, b->shape_.min, b->shape_.max)) return;
    if (SameFigure(a, b)) return;
    if (shapes::Overlap(a->shape_, b->shape_)) AddTouch(a, b);
  };
  for (size_t m = 0; m < mobile_.size(); ++m) {
    const size_t i = mobile_[m];
    // With every trigger after it, and with the moving ones before it that are not counted yet:
    // the still ones before it (a moving one before it met it already).
    for (size_t j = i + 1; j < triggers_.size(); ++j) freePair(triggers_[i], triggers_[j]);
    for (size_t j = 0, next = 0; j < i; ++j) {
      if (next < m && mobile_[next] == j) {
        ++next;
        continue;
      }
      freePair(triggers_[j], triggers_[i]);
    }
  }
  std::sort(next_.begin(), next_.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
  for (BodyStep& st : bodySteps_) st.hits.clear();
}

void PhysicsWorld::Dispatch() {
  std::vector<Touch> exits, enters;
  size_t i = 0, j = 0;
  while (i < touches_.size() || j < next_.size()) {
    if (j == next_.size() || (i < touches_.size() && touches_[i].key < next_[j].key)) {
      exits.push_back(touches_[i++]);
    } else if (i == touches_.size() || next_[j].key < touches_[i].key) {
      enters.push_back(next_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  touches_.swap(next_);
  if (exits.empty() && enters.empty()) return;
  // Hold the colliders weakly: a hook may take the scene away under us.
  struct Pending {
    Touch touch;
    Ref<Collider> first, second;
    Ref<Rigidbody> body;
    bool enter;
  };
  std::vector<Pending> pending;
  pending.reserve(exits.size() + enters.size());
  for (const Touch& t : exits) pending.push_back({t, t.first, t.second, t.body, false});
  for (const Touch& t : enters) pending.push_back({t, t.first, t.second, t.body, true});
  for (Pending& p : pending) {
    if (!p.first || !p.second || (p.touch.body && !p.body)) continue;
    if (p.enter && !(p.first->takesPart() && p.second->takesPart())) {
      // Switched off by an earlier hook of this step: it never began, so it will not end.
      auto it = std::lower_bound(touches_.begin(), touches_.end(), p.touch.key,
                                 [](const Touch& t, std::uint64_t k) { return t.key < k; });
      if (it != touches_.end() && it->key == p.touch.key) touches_.erase(it);
      continue;
    }
    Deliver(p.touch, p.enter);
  }
}

void PhysicsWorld::Deliver(const Touch& t, bool enter, Collider* onlyTo) {
  Ref<Collider> refs[2] = {t.first, t.second};
  for (int side = 0; side < 2; ++side) {
    Collider* self = refs[side].get();
    Collider* other = refs[1 - side].get();
    if (!self || !other || (onlyTo && self != onlyTo)) continue;
    Node* node = self->node();
    if (!node || node->IsDestroying()) continue;
    if (t.ball) {
      bool isBall = self == t.ball;
      Collision c;
      c.collider = other;
      c.node = other->node();
      c.rigidbody = isBall ? other->owner_ : t.body;
      c.point = t.point;
      c.normal = isBall ? t.normal : -t.normal;
      c.relativeVelocity = isBall ? t.relativeVelocity : -t.relativeVelocity;
      ForEachListener(node, [&](Behaviour& b) {
        if (enter)
          b.OnCollisionEnter(c);
        else
          b.OnCollisionExit(c);
      });
    } else {
      ForEachListener(node, [&](Behaviour& b) {
        if (enter)
          b.OnTriggerEnter(*other);
        else
          b.OnTriggerExit(*other);
      });
    }
  }
}

}  // namespace engine
