// The ground as the player sees it through the live match camera: the marks go the way the
// finger goes, the aiming view holds the pitch, both sets of stumps and the mark all through the
// walk-back and the run-up, the batsman is large enough to read, nobody stands between the
// camera and the pitch, and a yorker on the batsman's feet gets the computer's forced shot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/scenes/game/field_geometry.h"
#include "engine/anim/animator.h"
#include "engine/anim/figure_rig.h"
#include "engine/core/node.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "match/batsman_controller.h"
#include "match/batsmen_view.h"
#include "match/bowler_controller.h"
#include "match/game_manager.h"
#include "match/target_movable.h"
#include "match_state/game_data.h"
#include "tests/match/camera_view.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

namespace f = content::field;
using engine::Vec2;
using engine::Vec3;

class LayoutTest : public MatchFixture {
 protected:
  const engine::Camera& camera() {
    const engine::Camera* c = LiveCamera(*engine_);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  ScreenPoint At(Vec3 world) { return Project(camera(), world); }

  // Presses, moves by `pixels` over four frames and releases, as a finger drags.
  void Drag(Vec2 pixels) {
    const Vec2 from{640, 300};
    input_.Press(from);
    for (int i = 1; i <= 4; ++i) input_.MoveTo(from + pixels * (static_cast<float>(i) / 4));
    input_.Release(from + pixels);
    Step(6);
  }

  // Screen rectangle of a standing figure: feet to the top of the helmet, shoulder to shoulder.
  struct Box {
    Vec2 min, max;
    bool Contains(Vec2 p) const {
      return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
  };
  Box FigureBox(const engine::Node& figure) {
    const Vec3 feet = figure.position();
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float dx : {-0.3f, 0.3f})
      for (float y : {0.0f, HelmetTop(figure) - feet.y}) {
        const Vec2 p = At(feet + Vec3{dx, y, 0}).pixels;
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
      }
    return b;
  }
  // The top of the helmet's own shape, where the camera sees the batsman end.
  static float HelmetTop(const engine::Node& figure) {
    const engine::Node* helmet = figure.Find("D_Player/D_Helmet");
    const engine::MeshRenderer* shape = helmet ? helmet->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!shape || !shape->mesh) return figure.position().y + 1.9f;
    float top = -1e9f;
    for (const Vec3& p : shape->mesh->positions) top = std::max(top, helmet->TransformPoint(p).y);
    return top;
  }
};

// Right and up on the screen, through the pointer, for the aiming mark (the player bowls) and
// the batsman's mark (the player bats), each while it may be dragged.
class MarkDragTest : public LayoutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MarkDragTest, TheMarkMovesRightAndUpOnScreenWithTheFinger) {
  const bool playerBats = GetParam();
  SetUpStore(playerBats);
  LoadGame();
  Step();
  if (playerBats)
    ASSERT_TRUE(StepUntil([&] { return gm()->startThrow; }, 10));
  else
    ASSERT_TRUE(StopBarAt(0.6f));
  TargetMovable* mark = playerBats ? gm()->batsManMovable : gm()->ballingTarget;
  engine::Node* n = mark->node();
  if (playerBats) {
    // Seen while it can be dragged: wide enough on screen to be picked out in front of him.
    const engine::Node* ring = n->Find("StanceRing");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->activeInHierarchy() && ring->GetComponent<engine::MeshRenderer>()->enabled);
    const Vec3 c = ring->position();
    const float half = content::field::kStanceMarkDiameter / 2;
    EXPECT_GT(At(c + Vec3{half, 0, 0}).pixels.x - At(c - Vec3{half, 0, 0}).pixels.x, 40);
    EXPECT_TRUE(OnScreen(At(c)));
  }
  const ScreenPoint before = At(n->position());
  Drag({60, 0});
  const ScreenPoint right = At(n->position());
  EXPECT_GT(right.pixels.x - before.pixels.x, 10) << "a drag to the right";
  EXPECT_NEAR(right.pixels.y, before.pixels.y, 2);
  Drag({0, 30});
  const ScreenPoint up = At(n->position());
  EXPECT_GT(up.pixels.y - right.pixels.y, 2) << "a drag up";
  EXPECT_TRUE(OnScreen(up));
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkDragTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BatsmansMark" : "AimingMark";
                         });

// From the bar's stop to the release, sampled every fifth of a second: the bowler walks back to
// the top of his mark and runs in, and the camera keeps the stumps at both ends, the aiming mark
// and every place it may be dragged to in view, with neither the umpire nor the other batsman
// standing over the pitch between the stumps.
TEST_F(LayoutTest, TheAimingViewHoldsThePitchAndTheMarkThroughTheWalkBack) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.6f));
  const engine::Node* bowler = gm()->bowlerController->node();
  const Vec3 top = gm()->bowlerController->BowlingStartPoint->position();
  const engine::Node* umpire = engine_->Find("Umpire");
  const engine::Node* runner = engine_->Find("NonStriker");
  ASSERT_TRUE(umpire && runner);
  int samples = 0;
  bool reachedTop = false;
  float farthestBack = 0;
  while (gm()->releaseTime() < 0 && samples < 60) {
    Step(12);
    ++samples;
    SCOPED_TRACE(::testing::Message() << "bowler at z " << bowler->position().z);
    reachedTop |= Vec3::Distance(bowler->position(), top) < 0.01f;
    farthestBack = std::min(farthestBack, bowler->position().z);
    for (engine::Node* stumps : {gm()->batsmanSideStump, gm()->bowlerSideStump}) {
      const Vec3 base = stumps->position() - Vec3{0, f::kStumpsSize.y / 2, 0};
      EXPECT_TRUE(OnScreen(At(base))) << stumps->name;
      EXPECT_TRUE(OnScreen(At(base + Vec3{0, f::kStumpsSize.y, 0}))) << stumps->name;
    }
    EXPECT_TRUE(OnScreen(At(gm()->ballingTarget->node()->position())));
    for (float x : {f::kAimBoundX.x, f::kAimBoundX.y})
      for (float z : {f::kAimBoundZ.x, f::kAimBoundZ.y}) EXPECT_TRUE(OnScreen(At({x, 0, z})));
    const Box umpireBox = FigureBox(*umpire), runnerBox = FigureBox(*runner);
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 6; ++j) {
        const float x = f::kPitchHalfWidth * (static_cast<float>(j) / 3 - 1);
        const float z = f::kBowlerStumpZ + (f::kBatsmanStumpZ - f::kBowlerStumpZ) * i / 20;
        const Vec2 p = At({x, 0, z}).pixels;
        EXPECT_FALSE(umpireBox.Contains(p)) << "the umpire over the pitch at z " << z;
        EXPECT_FALSE(runnerBox.Contains(p)) << "the other batsman over the pitch at z " << z;
      }
  }
  EXPECT_GT(gm()->releaseTime(), 0) << "the ball was bowled";
  EXPECT_TRUE(reachedTop) << "sampled at the top of the mark";
  EXPECT_LT(farthestBack, (f::kBowlingStart.z + f::kBowlingEnd.z) / 2)
      << "sampled along the walk-back";
}

// Batting: from the release to the computer's moment the batsman stands at least 120 pixels
// tall in a 1280 x 720 window, inside the picture.
TEST_F(LayoutTest, TheBatsmanIsLargeWhenThePlayerBats) {
  ASSERT_EQ(engine::Screen::width(), 1280);
  ASSERT_EQ(engine::Screen::height(), 720);
  SetUpStore(/*playerBats=*/true);
  LoadGame();
  Step();
  ASSERT_TRUE(StepUntilReleased());
  const engine::Node* batsman = gm()->batsMan->node();
  float least = 1e9f;
  int frames = 0;
  while (frames++ < 180 && !(gm()->isBatsManHit || GameManager::isPickUp) &&
         (gm()->stopSwipeTimingNeedle || gm()->needleSwipeTimer->anchoredPosition().y < 320)) {
    const Vec3 feet = batsman->position();
    const ScreenPoint low = At(feet), high = At({feet.x, HelmetTop(*batsman), feet.z});
    EXPECT_TRUE(OnScreen(low) && OnScreen(high));
    least = std::min(least, high.pixels.y - low.pixels.y);
    Step();
  }
  EXPECT_GT(frames, 30) << "watched from the release to the computer's moment";
  EXPECT_GE(least, 120) << "pixels from his feet to the top of his helmet";
  EXPECT_LT(least, 400) << "measured";
}

// The computer's forced sweep: at his moment it plays the sweep when the aiming mark lies within
// 1.5 units of him, at MEDIUM always and at EASY only once two wickets are down; otherwise it
// picks its shot at random. The gap is built each frame from where he stands (1.4 and 1.6, a
// tenth either side of the reach), since where his own mark glides is the game's draw.
TEST_F(LayoutTest, TheComputersForcedSweepNeedsTheMarkWithinReach) {
  struct Case {
    int difficulty, wickets;
    float gap;
    bool forced;
  };
  const Case cases[] = {{2, 0, 1.4f, true},  {2, 0, 1.6f, false}, {1, 0, 1.4f, false},
                        {1, 1, 1.4f, false}, {1, 2, 1.4f, true},  {1, 2, 1.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", " << c.wickets
                                      << " down, gap " << c.gap);
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/false, c.difficulty, 20);
    LoadGame();
    Step();
    // A random shot is a sweep about 0.28 of the time (one face in six, and the upper cut
    // turned into a sweep on most draws): twelve unforced sweeps in a row come once in a
    // million.
    const int balls = c.forced ? 4 : 12;
    int sweeps = 0, shots = 0;
    for (int n = 0; n < balls; ++n) {
      ASSERT_TRUE(StepUntil([&] { return gm() != nullptr; }, 3));
      GameData::ResetTotalWicket();
      GameData::SetTotalWicket(c.wickets);  // adds to the count
      Plan plan;
      plan.aimX = 0;
      plan.aimZ = f::kAimBoundZ.x;  // a good length: fewer balls bowl him before his moment
      std::string shot;
      float gap = -1;
      const double lastRelease = gm()->releaseTime();
      ASSERT_TRUE(PlayDelivery(plan, [&] {
        GameManager* g = gm();
        const engine::Node* him =
            g->batsMan->node()->parent() ? g->batsMan->node()->parent() : g->batsMan->node();
        if (shot.empty() && g->isBatsManAITry) shot = g->batsmanController->currentShot;
        // Once the ball is on its way the mark only tells the computer where it pitched.
        // He keeps his mark level with it, kZoneOffsetX to the side, so the gap is built along
        // the pitch.
        if (!g->isBatsManAITry && g->releaseTime() != lastRelease) {
          const Vec3 at = him->position();
          Vec3 mark = g->ballingTarget->node()->position();
          mark.x = at.x + f::kZoneOffsetX;
          const float dy = mark.y - at.y, dx = f::kZoneOffsetX;
          mark.z = at.z - std::sqrt(std::max(0.0f, c.gap * c.gap - dx * dx - dy * dy));
          g->ballingTarget->node()->SetPosition(mark);
          gap = Vec3::Distance(at, mark);  // as the next frame, maybe his moment, finds it
        }
      }));
      if (shot.empty()) continue;  // over before the computer's moment
      ++shots;
      sweeps += shot == "Sweep";
      EXPECT_NEAR(gap, c.gap, 0.01f) << "the gap at his moment, as built";
    }
    EXPECT_GE(shots, balls - 2) << sweeps << " sweeps";
    if (c.forced) {
      EXPECT_EQ(sweeps, shots);
    } else {
      EXPECT_LT(sweeps, shots);
    }
    TearDown();
    SetUp();
  }
}

// The help hints while they hold the game up, on a phone held sideways, a 4:3 tablet and a
// wide phone: none covers the bowler, the batsman, the aiming mark or the ball's path from the
// bowler's hand to the batsman (the moments they show are the ones where he must be watched).
TEST_F(LayoutTest, TheHelpHintsStandClearOfTheBowlerTheBatsmanAndTheBallsPath) {
  struct Shape {
    int width, height;
  };
  const Shape shapes[] = {{844, 390}, {1024, 768}, {2400, 1080}};
  for (const bool playerBats : {false, true}) {
    SCOPED_TRACE(playerBats ? "the player bats" : "the player bowls");
    SetUpStore(playerBats, 1, 2, /*helpsSeen=*/false);
    LoadGame();
    Step();
    const std::set<std::string> expected =
        playerBats ? std::set<std::string>{"MoveBatsmanHand", "SwipeToHitPage"}
                   : std::set<std::string>{"TapToStopHand", "MoveTargetHand"};
    std::set<std::string> seen;
    bool barStopped = false;
    for (int frame = 0; frame < 60 * 20 && seen != expected; ++frame) {
      for (engine::Node* hint : {gm()->tapToStopHand, gm()->moveTargetHand, gm()->moveBatsmanHand,
                                 gm()->swipeToHitPage}) {
        if (!hint || !hint->activeInHierarchy() || seen.count(hint->name)) continue;
        seen.insert(hint->name);
        const engine::Node* bowler = gm()->bowlerController->node();
        const engine::Node* batsman = gm()->batsMan->node();
        const Vec3 hand = bowler->position() + Vec3{0, f::kBowlerHand.y, 0};
        const Vec3 bat = batsman->position() + Vec3{0, 1, 0};
        for (const Shape& shape : shapes) {
          engine_->SetScreenSize(shape.width, shape.height);
          SCOPED_TRACE(::testing::Message()
                       << hint->name << " at " << shape.width << "x" << shape.height);
          const engine::UiRect box = engine::ScreenRectOf(*hint);
          auto covers = [&](Vec2 p) { return box.Contains(p); };
          for (const engine::Node* figure : {bowler, batsman}) {
            const Box b = FigureBox(*figure);
            for (float u = 0; u <= 1.001f; u += 0.25f)
              for (float v = 0; v <= 1.001f; v += 0.25f)
                EXPECT_FALSE(
                    covers({b.min.x + (b.max.x - b.min.x) * u, b.min.y + (b.max.y - b.min.y) * v}))
                    << figure->name << " under the hint";
          }
          for (int i = 0; i <= 20; ++i)
            EXPECT_FALSE(covers(At(Vec3::Lerp(hand, bat, i / 20.0f)).pixels)) << "the ball's path";
          EXPECT_FALSE(covers(At(gm()->ballingTarget->node()->position()).pixels)) << "the mark";
        }
        engine_->SetScreenSize(1280, 720);
        // Acknowledged as the player would, so the next hint comes.
        if (engine::Node* ok = hint->Find("OK")) ok->GetComponent<engine::Button>()->Invoke();
      }
      if (!playerBats && !barStopped && seen.count("TapToStopHand") &&
          !gm()->tapToStopHand->activeSelf()) {
        Release();
        barStopped = true;
      }
      if (gm()->SwipeHintShown()) Swipe({640, 200}, {640, 500});
      Step();
    }
    EXPECT_EQ(seen, expected) << "the hints shown";
    TearDown();
    SetUp();
  }
}

// On a two both batsmen run the length of the pitch. The bowler stands in the striker's way,
// halfway down his line (where a follow-through can leave him): each runner goes round him a
// body's width and a stride clear instead of through him, and neither jumps across the pitch
// when the strike changes a second into the run.
TEST_F(LayoutTest, RunningATwoTheBatsmenGoRoundTheBowler) {
  SquadStub::carryOn = true;
  SetUpStore(/*playerBats=*/false, 3, 50);
  LoadGame();
  Step();
  float closest = 1e9f, clearance = 0, biggestStep = 0;
  int runningFrames = 0;
  Vec3 inTheWay, last[2];
  auto watch = [&] {
    if (!gm() || !gm()->isScoreTrigger || gm()->currentBallScore != 2) {
      runningFrames = runningFrames > 0 ? -1 : runningFrames;  // one two is enough
      return;
    }
    if (runningFrames < 0) return;
    const BatsmenView* view = gm()->batsMan->node()->GetComponent<BatsmenView>();
    clearance = view->passingClearance;
    engine::Node* bowler = gm()->bowlerController->node();
    const engine::FigureRig* runners[2] = {view->striker, view->nonStriker};
    if (runningFrames == 0) {
      // His line from crease to crease, and the bowler put in the middle of it.
      const engine::Node* frame = view->striker->body->parent();
      inTheWay = Vec3::Lerp(
          frame->TransformPoint(view->striker->body->localPosition),
          frame->TransformPoint(view->striker->body->localPosition + Vec3{0, 0, view->pitchLength}),
          0.5f);
      inTheWay.y = bowler->position().y;
    }
    bowler->SetPosition(inTheWay);
    for (int i = 0; i < 2; ++i) {
      const Vec3 at = runners[i]->body->position();
      if (runningFrames > 1) {
        closest = std::min(closest, Vec2{at.x - inTheWay.x, at.z - inTheWay.z}.Magnitude());
        biggestStep = std::max(biggestStep, Vec2{at.x - last[i].x, at.z - last[i].z}.Magnitude());
      }
      last[i] = at;
    }
    ++runningFrames;
  };
  auto ranTwo = [&] { return runningFrames < 0; };
  ASSERT_TRUE(PlayUntil(Plan{}, ranTwo, 300, {}, watch)) << "a two in the match";
  EXPECT_GE(closest, 0.9f * clearance) << "metres between a runner and the bowler";
  EXPECT_LT(biggestStep, 0.3f) << "metres a runner moved in one frame";
}

// The bowling view on a 4:3 tablet, a phone held sideways and a wide phone: the umpire at the
// bowler's end and the other batsman are not cut off at the sides, and their heads are in the
// picture, as at 16:9 (their feet may stand behind the scoreboard at the bottom edge): a
// narrower screen shows more above and below rather than less at the sides.
TEST_F(LayoutTest, TheUmpireAndTheOtherBatsmanStayInThePictureOnEveryScreenShape) {
  SetUpStore(/*playerBats=*/false);
  LoadGame();
  Step();
  ASSERT_TRUE(StopBarAt(0.6f));
  const engine::Node* umpire = engine_->Find("Umpire");
  const engine::Node* runner = engine_->Find("NonStriker");
  ASSERT_TRUE(umpire && runner);
  for (Vec2 shape : {Vec2{1024, 768}, Vec2{844, 390}, Vec2{2400, 1080}, Vec2{1280, 720}}) {
    engine_->SetScreenSize(static_cast<int>(shape.x), static_cast<int>(shape.y));
    for (const engine::Node* figure : {umpire, runner}) {
      const Box b = FigureBox(*figure);
      EXPECT_TRUE(b.min.x >= 0 && b.max.x <= shape.x && b.max.y > 0 && b.max.y <= shape.y)
          << figure->name << " at " << shape.x << "x" << shape.y << ": (" << b.min.x << ", "
          << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
    }
  }
  engine_->SetScreenSize(1280, 720);
}

}  // namespace
}  // namespace match_test
