#include "frontend/session/autopilot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/roster/roster.h"
#include "engine/ads_sdk/ads_overlay.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "match/game_manager.h"
#include "squad/other_pages.h"

namespace frontend::session {

Autopilot::Autopilot(engine::Engine& engine, std::uint64_t seed, double skill)
    : engine_(engine), rng_(seed), skill_(std::clamp(skill, 0.0, 1.0)) {}

void Autopilot::SetPlans(std::vector<MatchPlan> plans) {
  plans_ = std::move(plans);
  planIndex_ = 0;
  if (!plans_.empty()) plan_ = plans_.front();
}

void Autopilot::Poll(engine::InputFrame& frame) {
  if (script_.empty() && engine_.frameCount() >= waitUntil_) Think();
  script_.Poll(frame);
}

void Autopilot::Think() {
  // A video on screen is watched to its end: its reward comes when the countdown runs out.
  if (engine::AdsOverlay::showing()) return;
  // The force bar's hold is the one press kept across looks; a finger still down once the
  // match scene that wanted it has gone is lifted before the next gesture, since a pointer that
  // is down cannot be pressed again (a window or a page would see the tap as a lone release).
  if (script_.held() && !(holdingForBar_ && GameManager::instance.get())) {
    script_.Release(script_.position());
    holdingForBar_ = false;
    return;
  }
  if (GameManager* gm = GameManager::instance.get()) {
    ThinkMatch(*gm);
    return;
  }
  if (OtherPages* op = OtherPages::intance.get()) {
    ThinkSquad(*op);
    return;
  }
  ThinkMenu();
}

// ---- gestures ----

void Autopilot::TapAt(engine::Vec2 p, int settleFrames) {
  script_.Tap(p);
  ++counts_.taps;
  // The frames after a tap let the page answer before the next look.
  waitUntil_ = engine_.frameCount() + 2 + settleFrames;
}

bool Autopilot::TapButton(engine::Button* button, int settleFrames) {
  if (!button || !button->IsClickable()) return false;
  const engine::Vec2 c = engine::ScreenCenterOf(*button->node());
  // Only a button that a press at its centre really reaches is pressed; one that is covered,
  // or still sliding in, is tried again on a later frame.
  if (auto* ui = engine_.FindSystem<engine::UiEventSystem>(); ui && ui->ButtonAt(c) != button) {
    Wait(3);
    return false;
  }
  TapAt(c, settleFrames);
  return true;
}

bool Autopilot::Reachable(const engine::Button* button) const {
  if (!button || !button->IsClickable()) return false;
  auto* ui = engine_.FindSystem<engine::UiEventSystem>();
  return !ui || ui->ButtonAt(engine::ScreenCenterOf(*button->node())) == button;
}

void Autopilot::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  script_.Press(from);
  for (int i = 1; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    script_.MoveTo(from + (to - from) * k);
  }
  script_.Release(to);
}

void Autopilot::Swipe(engine::Vec2 direction) {
  const engine::Vec2 from{engine_.screenWidth() * 0.5f, engine_.screenHeight() * 0.5f};
  script_.Press(from);
  script_.Release(from + direction * 120.0f);
  ++counts_.swipes;
}

engine::Vec2 Autopilot::FreePoint() const {
  static const engine::Vec2 kCandidates[] = {{640, 420}, {640, 560}, {300, 420},  {980, 420},
                                             {640, 250}, {200, 600}, {1080, 250}, {640, 100}};
  auto* ui = engine_.FindSystem<engine::UiEventSystem>();
  const float sx = static_cast<float>(engine_.screenWidth()) / 1280.0f;
  const float sy = static_cast<float>(engine_.screenHeight()) / 720.0f;
  for (engine::Vec2 c : kCandidates) {
    engine::Vec2 p{c.x * sx, c.y * sy};
    if (!ui || !ui->ButtonAt(p)) return p;
  }
  return {640 * sx, 420 * sy};
}

std::unique_ptr<Autopilot> MakeAutopilot(engine::Engine& engine, const frontend::Options& options,
                                         std::uint64_t seed, std::string& error) {
  PlanResult planned = PlanMatches(options, seed, content::MakeRoster());
  error = planned.error;
  if (!error.empty()) return nullptr;
  auto pilot = std::make_unique<Autopilot>(engine, seed, options.skill);
  pilot->SetPlans(std::move(planned.plans));
  pilot->SetBowlPlan(options.bowlPlan);
  pilot->SetDetours(options.pilotHomeAt, options.pilotRestartAt);
  return pilot;
}

}  // namespace frontend::session
