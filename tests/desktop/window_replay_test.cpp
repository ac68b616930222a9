// The instant replay in the window: the autopilot plays seed 7 until a ball it batted is over,
// REPLAY is tapped, and the side-on picture of the replay is drawn once the ghost ball has gone
// past the stumps: the tube of its path, the pitching point on the pitch and the mark in the
// stumps' plane must show where the replay's camera sees them. CRICKET_PICTURES_DIR keeps the
// picture (the README's).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/path_renderer.h"
#include "engine/render/renderers.h"
#include "engine/ui/rect_transform.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/options.h"
#include "match/delivery_replay.h"
#include "match/delivery_track.h"
#include "match/game_manager.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1280, kHeight = 720;

// Where a world point shows in the camera's picture (pixels from the top left).
bool Project(const engine::Camera& cam, Vec3 p, float& x, float& y) {
  const Vec3 v = cam.node()->rotation().Inverse() * (p - cam.node()->position());
  if (v.z < 0.1f) return false;
  const float t = std::tan(cam.fieldOfView * 0.5f * engine::kDeg2Rad);
  x = kWidth * 0.5f * (1 + v.x / (v.z * t * kWidth / kHeight));
  y = kHeight * 0.5f * (1 - v.y / (v.z * t));
  return true;
}

// Pixels within `half` of (x, y) that pass `is`.
template <typename Is>
int Near(const PngImage& img, float x, float y, int half, Is is) {
  int n = 0;
  for (int py = static_cast<int>(y) - half; py <= static_cast<int>(y) + half; ++py)
    for (int px = static_cast<int>(x) - half; px <= static_cast<int>(x) + half; ++px)
      if (px >= 0 && py >= 0 && px < img.width && py < img.height && is(img.At(px, py))) ++n;
  return n;
}

TEST(WindowReplay, TheSideOnReplayDrawsThePathThePitchingPointAndTheStumps) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  const std::uint64_t seed = 7;
  engine::Random::InitState(seed);
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine engine;
  content::RegisterScenes(engine);
  frontend::Options options;
  options.autopilot = true;
  options.mute = true;
  options.overs = 2;
  options.seed = seed;
  std::string error;
  auto pilot = session::MakeAutopilot(engine, options, seed, error);
  ASSERT_TRUE(pilot) << error;
  engine.LoadSceneNow(0);
  engine.SetInputSource(pilot.get());
  engine.SetScreenSize(kWidth, kHeight);

  // Until a ball the autopilot batted and played a shot at is over, its REPLAY offered.
  auto offered = [] {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->deliveryReplay || !gm->deliveryReplay->replayButton->activeSelf()) return false;
    const DeliveryTrack* t = gm->deliveryReplay->track();
    return t && t->playerBats && !t->shot.empty() && t->bounce && t->atStumps;
  };
  while (engine.time() < headless::MatchTimeBound(2) && !offered()) engine.Step(kFrame);
  ASSERT_TRUE(offered()) << "no ball batted with a shot in seed 7's match";
  GameManager* gm = GameManager::instance.get();
  DeliveryReplay& replay = *gm->deliveryReplay;
  const DeliveryTrack track = *replay.track();

  // The tap, in the window's own frames; then the picture once the ghost is past the stumps.
  engine::ScriptedInput taps;
  const engine::Vec2 at = engine::ScreenRectOf(*replay.replayButton).center();
  taps.Press(at);
  taps.Release(at);
  const char* kept = std::getenv("CRICKET_PICTURES_DIR");
  const bool keep = kept && *kept;
  frontend::Options o = options;
  o.windowWidth = kWidth;
  o.windowHeight = kHeight;
  o.screenshotPath = (keep ? std::string(kept) + "/instant_replay.png"
                           : ::testing::TempDir() + "cricket_replay_" + std::to_string(getpid()) + ".png");
  const double shownAfter = track.stumpsAt + 0.25;
  ASSERT_EQ(frontend::desktop::Run(engine, o, &taps, {}, [&]() -> std::optional<double> {
              if (replay.view() == DeliveryReplay::View::SideOn && replay.at() >= shownAfter)
                return engine.time();
              return std::nullopt;
            }),
            0);
  ASSERT_EQ(replay.view(), DeliveryReplay::View::SideOn);
  PngImage img = PngImage::Load(*o.screenshotPath);
  ASSERT_EQ(img.width, kWidth);
  const engine::Camera& cam = *replay.camera;
  ASSERT_TRUE(cam.enabled);

  // The pitching point, white on the pitch, where the ball pitched.
  float x = 0, y = 0;
  ASSERT_TRUE(Project(cam, track.bounce->position, x, y));
  const int white = Near(img, x, y, 6, [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; });
  EXPECT_GE(white, 6) << "no pitching mark at " << x << ", " << y;
  // The tube, golden, half way from the bounce to the stumps.
  ASSERT_TRUE(Project(cam, track.PositionAt((track.bounce->time + track.stumpsAt) / 2), x, y));
  const int gold = Near(img, x, y, 6, [](Rgb p) { return p.r > 150 && p.g > 100 && p.b < 90 && p.r > p.b * 2; });
  EXPECT_GE(gold, 4) << "no path at " << x << ", " << y;
  // The mark in the stumps' plane, magenta.
  auto magenta = [](Rgb p) { return p.r > 170 && p.b > 170 && p.g < 130; };
  ASSERT_TRUE(Project(cam, *track.atStumps, x, y));
  const int blue = Near(img, x, y, 6, magenta);
  EXPECT_GE(blue, 3) << "no stumps mark at " << x << ", " << y;
  std::printf("replay picture: pitch mark %d, path %d, stumps mark %d pixels; %s | %s | %s\n", white,
              gold, blue, replay.timingWords().c_str(), replay.stumpsWords().c_str(),
              replay.markWords().c_str());
  if (!keep && !::testing::Test::HasFailure()) std::remove(o.screenshotPath->c_str());

  // From behind the bowler, the same ball again: the stumps' mark where it passed them.
  o.screenshotPath = (keep ? std::string(kept) + "/instant_replay_behind.png"
                           : ::testing::TempDir() + "cricket_replay_b_" + std::to_string(getpid()) + ".png");
  ASSERT_EQ(frontend::desktop::Run(engine, o, &taps, {}, [&]() -> std::optional<double> {
              if (replay.view() == DeliveryReplay::View::BehindBowler && replay.at() >= shownAfter)
                return engine.time();
              return std::nullopt;
            }),
            0);
  PngImage behind = PngImage::Load(*o.screenshotPath);
  ASSERT_TRUE(Project(cam, *track.atStumps, x, y));
  EXPECT_GE(Near(behind, x, y, 6, magenta), 6) << "no stumps mark from behind at " << x << ", " << y;
  if (!keep && !::testing::Test::HasFailure()) std::remove(o.screenshotPath->c_str());
  engine::Prefs::Use(nullptr);
}

}  // namespace
}  // namespace frontend::desktop
