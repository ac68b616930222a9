/*
 * Follows whatever target and lookAt nodes the other actors assign, so changing the view means
 * swapping pointers while the position glides over. Moving in LateUpdate lets the frame's ordinary
 * updates finish first.
 */
#include "match/cricket_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "match/bowler_controller.h"
#include "match/game_manager.h"

engine::Ref<CricketCamera> CricketCamera::instance;

void CricketCamera::Register(engine::Messages& m) {
  m.Add("SetCamera", &CricketCamera::SetCamera);
}

void CricketCamera::Awake() {
  instance = this;
}

void CricketCamera::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (lookAt) {
    const engine::Vec3 dir = lookAt->position() - node()->position();
    // The factor reaches 1 in frames longer than about 3 ms, so at usual frame rates the camera
    // faces its subject at once, while its position lags.
    if (dir.SqrMagnitude() > 1e-10f)
      node()->SetRotation(engine::Quat::Slerp(node()->rotation(), engine::Quat::LookRotation(dir),
                                              std::min(1.0f, 360 * dt)));
  }
  if (target)
    node()->SetPosition(
        engine::Vec3::Slerp(node()->position(), target->position(), std::min(1.0f, 2 * dt)));
}

void CricketCamera::SetCamera(const std::string& to) {
  if (to != "Bowler") return;
  GameManager* gm = GameManager::instance.get();
  // Searches the scene only when the match controller is absent or holds no bowler.
  BowlerController* bowler = gm && gm->bowlerController
                                 ? gm->bowlerController
                                 : engine().FindComponent<BowlerController>();
  if (!bowler) return;
  target = bowler->camFollowPoint;
  lookAt = bowler->camLookPoint;
}
