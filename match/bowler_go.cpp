/*
 * Walks the node toward pointToStop each frame while a camera eases after it. The distance
 * measured before the step gates both the turn and the Walk animation, so within 1 unit he stops
 * turning and striding but still slides to the point.
 */
#include "match/bowler_go.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

void BowlerGo::Awake() {
  anim = node()->GetComponent<engine::Animator>();
  if (anim) anim->SetBool("Walk", true);
}

void BowlerGo::Update() {
  if (!pointToStop) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 stop = pointToStop->position();
  distance = engine::Vec3::Distance(node()->position(), stop);
  node()->SetPosition(engine::Vec3::MoveTowards(node()->position(), stop, walkSpeed * dt));
  // Taking his own height for the target keeps the turn level, so he does not tilt.
  destination = {stop.x, node()->position().y, stop.z};
  if (distance > 1) {
    const engine::Vec3 dir = destination - node()->position();
    if (dir.SqrMagnitude() > 1e-10f)
      node()->SetRotation(engine::Quat::Slerp(node()->rotation(), engine::Quat::LookRotation(dir),
                                              std::min(1.0f, 20 * dt)));
  }
  if (cam && camFollowPoint) {
    const float k = std::clamp(walkSpeed * dt, 0.0f, 1.0f);
    const engine::Vec3 c = cam->position();
    cam->SetPosition(c + (camFollowPoint->position() - c) * k);
  }
  if (anim) anim->SetBool("Walk", distance > 1);
}
