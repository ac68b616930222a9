// Where the replay's bar stands: over the match as its cameras show a delivery, from the run-up
// to the ball reaching the batsman's end, neither the bowler nor the batsman nor the ball comes
// under the bar, on a phone held sideways, a 4:3 tablet and a wide phone; and the bar stands on
// the scoreboard, not over it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/build_list.h"
#include "content/scenes/replay_bar.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/math/vec3.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/ui/rect_transform.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/options.h"
#include "match/batsman_controller.h"
#include "match/bowler_controller.h"
#include "match/game_manager.h"
#include "match/projectile.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Shape {
  int width, height;
  const char* name;
};
constexpr Shape kShapes[] = {{844, 390, "phone"}, {1024, 768, "tablet"}, {2400, 1080, "wide"}};
constexpr float kFigureHeight = 1.8f;  // metres: a figure's feet and head are both looked at

// Where a world point shows on a screen of `shape` through `cam`: pixels, origin bottom left.
bool Project(const engine::Camera& cam, const Shape& shape, Vec3 p, Vec2& out) {
  const Vec3 v = cam.node()->rotation().Inverse() * (p - cam.node()->position());
  if (v.z < 0.1f) return false;
  const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
  const float t = std::tan(cam.VerticalFov(aspect) * 0.5f * engine::kDeg2Rad);
  out = {shape.width * 0.5f * (1 + v.x / (v.z * t * aspect)), shape.height * 0.5f * (1 + v.y / (v.z * t))};
  return true;
}

const engine::Camera* ShowingCamera(engine::Engine& e) {
  for (const engine::Camera* c : e.FindComponents<engine::Camera>())
    if (c->enabled) return c;
  return nullptr;
}

TEST(ReplayBarPlace, NeitherBowlerNorBatsmanNorBallComesUnderIt) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(7);
  engine::Engine e;
  content::RegisterScenes(e);
  frontend::ParseResult parsed = frontend::ParseOptions({"--headless", "--seed", "7", "--overs", "2"});
  std::string error;
  auto pilot = frontend::session::MakeAutopilot(e, parsed.options, 7, error);
  ASSERT_TRUE(pilot) << error;
  e.SetInputSource(pilot.get());
  e.LoadSceneNow(0);
  content::ReplayBar bar(e, {});
  std::vector<engine::UiRect> barAt;
  for (const Shape& s : kShapes) {
    e.SetScreenSize(s.width, s.height);
    barAt.push_back(engine::ScreenRectOf(*bar.panel()));
  }
  e.SetScreenSize(1280, 720);

  int looked = 0, deliveries = 0;
  bool inDelivery = false;
  for (int f = 0; f < 60 * 60 * 8 && deliveries < 12; ++f) {
    e.Step(1.0f / 60);
    GameManager* gm = GameManager::instance.get();
    // From the run-up to a second after the release: the ball's way to the batsman's end.
    const bool now = gm && gm->startThrow &&
                     (gm->releaseTime() < 0 || e.time() < gm->releaseTime() + 1.0);
    if (inDelivery && !now) ++deliveries;
    inDelivery = now;
    if (!now) continue;
    const engine::Camera* cam = ShowingCamera(e);
    ASSERT_NE(cam, nullptr);
    std::vector<std::pair<const char*, Vec3>> points;
    for (auto [name, node] : {std::pair<const char*, engine::Node*>{"bowler", gm->bowlerController->node()},
                              {"batsman", gm->batsmanController->node()}}) {
      points.push_back({name, node->position()});
      points.push_back({name, node->position() + Vec3{0, kFigureHeight, 0}});
    }
    if (gm->releaseTime() >= 0) points.push_back({"ball", gm->ball->node()->position()});
    for (size_t i = 0; i < std::size(kShapes); ++i)
      for (const auto& [name, p] : points) {
        Vec2 at;
        if (!Project(*cam, kShapes[i], p, at)) continue;
        ++looked;
        EXPECT_FALSE(barAt[i].Contains(at))
            << kShapes[i].name << ": the " << name << " is under the bar at (" << at.x << ", " << at.y
            << "), " << e.time() << " s";
      }
    if (HasFailure()) return;
  }
  EXPECT_GE(deliveries, 12);
  EXPECT_GT(looked, 1000);
}

// The bar stands on the scoreboard's top edge: clear of it, close above it.
TEST(ReplayBarPlace, StandsOnTheScoreboard) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine e;
  content::RegisterScenes(e);
  e.LoadSceneNow(e.scenes().IndexOf("Game"));
  e.Step(1.0f / 60);
  content::ReplayBar bar(e, {});
  engine::Node* board = e.Find("Canvas/Scoreboard");
  ASSERT_NE(board, nullptr);
  for (const Shape& s : kShapes) {
    e.SetScreenSize(s.width, s.height);
    const engine::UiRect b = engine::CanvasRectOf(*board), p = engine::CanvasRectOf(*bar.panel());
    EXPECT_GE(p.min.y, b.max().y) << s.name;
    EXPECT_LT(p.min.y, b.max().y + 10) << s.name;
    EXPECT_GE(p.min.x, 0) << s.name;
  }
}

}  // namespace
