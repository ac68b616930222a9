#include "presentation/fielders_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "match/game_manager.h"
#include "match/projectile.h"

void FieldersView::Update() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->ball) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 ball = gm->ball->node()->position();
  for (engine::FigureRig* rig : figures) {
    auto* anim = rig->node()->GetComponent<engine::Animator>();
    if (!anim || !anim->IsInState("PickUp")) {
      rig->handReach.weight = 0;
      continue;
    }
    const float t = static_cast<float>(anim->stateTime()) + dt;  // after this frame's step
    if (t <= takeTime) {
      // The wrist a hand's length above the ball, so the palm closes on it.
      rig->handReach.target = rig->body->InverseTransformPoint(ball + engine::Vec3{0, 0.07f, 0});
      const float u = std::clamp(t / takeTime, 0.0f, 1.0f);
      rig->handReach.weight = u * u * (3 - 2 * u);
    } else {
      rig->handReach.weight = std::max(0.0f, 1 - (t - takeTime) / 0.08f);  // back before the throw
    }
  }
}
