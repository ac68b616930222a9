// Every row of the page animation table: which element moves or scales, to where, over how
// long, after what delay and along which curve, sampled halfway through and at the end.

#include <cmath>
#include <functional>

#include "engine/tween/ease.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using engine::Vec3;

// Plays the menu's named animation steps one after another and compares the element in each row
// with the position or scale the curve predicts. A row names the step, picks the element from the
// live menu, and gives its target and timing; the run time does not include the delay. Steps such
// as TweenTitle move several elements, so they appear once for each element. Row order matters,
// because an element starts from wherever the earlier rows left it: showing and hiding steps
// alternate so that there is a distance to cover.
struct Row {
  const char* step;
  std::function<engine::Node*(Menu&)> element;
  bool scale;
  Vec3 target;
  float seconds;
  float delay;
};

Vec3 Value(const engine::Node* n, bool scale) {
  return scale ? n->localScale : n->localPosition;
}

TEST_F(MenuSceneTest, EveryPageAnimationFollowsItsRow) {
  EnterMenu();
  // The entry animations must finish first, or they would still be moving the elements when the
  // first row reads its start.
  Settle();
  const Vec3 one = Vec3::One(), zero = Vec3::Zero();
  const Row rows[] = {
      {"TweenTopBar", [](Menu& m) { return m.topBar; }, false, {0, 0, 0}, 0.25f, 0.12f},
      {"DeTweenTopBar", [](Menu& m) { return m.topBar; }, false, {0, 385, 0}, 0.25f, 0.12f},
      {"DeTweenTitle", [](Menu& m) { return m.menu_Title; }, true, zero, 0.25f, 0},
      {"TweenTitle", [](Menu& m) { return m.menu_Title; }, true, one, 0.25f, 0},
      {"DeTweenTitle", [](Menu& m) { return m.menu_playBtn; }, false, {1280, 0, 0}, 0.1f, 0},
      {"TweenTitle", [](Menu& m) { return m.menu_playBtn; }, false, {0, 0, 0}, 0.1f, 0.12f},
      {"DeTweenTitle", [](Menu& m) { return m.menu_moreGames; }, false, {1280, 0, 0}, 0.2f, 0},
      {"TweenTitle", [](Menu& m) { return m.menu_moreGames; }, false, {0, 0, 0}, 0.2f, 0.12f},
      {"DeTweenTitle", [](Menu& m) { return m.setting_Title; }, false, {-1320, 0, 0}, 0.3f, 0},
      {"TweenTitle", [](Menu& m) { return m.setting_Title; }, false, {0, 0, 0}, 0.3f, 0.12f},
      {"TweenSettings", [](Menu& m) { return m.settingPage; }, true, one, 0.25f, 0},
      {"DeTweenSettings", [](Menu& m) { return m.settingPage; }, true, zero, 0.25f, 0},
      {"TweenMenu", [](Menu& m) { return m.menu_middle; }, false, {0, 0, 0}, 0.25f, 0},
      {"DeTweenMenu", [](Menu& m) { return m.menu_middle; }, false, {-2048, 0, 0}, 0.25f, 0},
      {"TweenTeamSelection", [](Menu& m) { return m.teamSel_middle; }, false, {0, 0, 0}, 0.25f, 0},
      {"DeTweenTeamSelection",
       [](Menu& m) { return m.teamSel_middle; },
       false,
       {2048, 0, 0},
       0.25f,
       0},
      {"TweenStadiumSelection",
       [](Menu& m) { return m.stadiumSelectionPage; },
       false,
       {0, 0, 0},
       0.25f,
       0},
      {"DeTweenStadiumSelection",
       [](Menu& m) { return m.stadiumSelectionPage; },
       false,
       {2048, 0, 0},
       0.25f,
       0},
      {"TweenPlayerStat", [](Menu& m) { return m.playerStatPage; }, false, {0, 0, 0}, 0.25f, 0},
      {"DeTweenPlayerStat",
       [](Menu& m) { return m.playerStatPage; },
       false,
       {2048, 0, 0},
       0.25f,
       0},
      {"TweenTossSelection", [](Menu& m) { return m.tosePage; }, false, {0, 0, 0}, 0.25f, 0},
      {"DeTweenTossSelection", [](Menu& m) { return m.tosePage; }, false, {2048, 0, 0}, 0.25f, 0},
      {"TweenStore", [](Menu& m) { return m.storePage; }, false, {0, 0, 0}, 0.25f, 0},
      {"DeTweenStore", [](Menu& m) { return m.storePage; }, false, {2048, 0, 0}, 0.25f, 0},
  };
  const float dt = test_support::kFrameDt;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    engine::Node* n = row.element(*menu);
    const Vec3 from = Value(n, row.scale);
    ASSERT_TRUE(menu->messages().Call(row.step));
    // Halfway through the run, on the easeInCirc curve.
    const int frames = static_cast<int>(std::ceil((row.delay + row.seconds / 2) / dt));
    Step(frames);
    // Worked out again from the whole frames, since rounding moves the sample past the middle: for
    // the top bar (0.25 - 0.12) / 0.25 = 0.52, not 0.5.
    const float t = (frames * dt - row.delay) / row.seconds;
    const float share = engine::Evaluate(engine::Ease::EaseInCirc, t);
    const Vec3 expected = from + (row.target - from) * share;
    const Vec3 now = Value(n, row.scale);
    // One percent of the distance, 3.85 for the top bar's 385, plus a small constant so that an
    // axis or row with no distance still has some room.
    const float tolerance = 0.01f * (row.target - from).Magnitude() + 1e-4f;
    EXPECT_NEAR(now.x, expected.x, tolerance);
    EXPECT_NEAR(now.y, expected.y, tolerance);
    EXPECT_NEAR(now.z, expected.z, tolerance);
    // Still on its way one frame before its end, there at its end.
    const int end = static_cast<int>(std::ceil((row.delay + row.seconds) / dt - 1e-4f));
    Step(end - frames - 1);
    // An element that already stood on its target cannot be caught short of it, so the check is
    // skipped for it.
    if ((row.target - from).Magnitude() > 0) {
      const Vec3 before = Value(n, row.scale);
      EXPECT_FALSE(before.x == row.target.x && before.y == row.target.y &&
                   before.z == row.target.z);
    }
    Step(1);
    const Vec3 at = Value(n, row.scale);
    // Exact equality: the last frame has to set the target itself, not a value close to it.
    EXPECT_EQ(at.x, row.target.x);
    EXPECT_EQ(at.y, row.target.y);
    EXPECT_EQ(at.z, row.target.z);
    // In DeTweenTitle the play button lands after 0.1 s while the settings button needs 0.3 s;
    // without this wait the next row would start with elements still moving.
    Step(20);  // let the step's other animations land before the next row
  }
}

}  // namespace
}  // namespace menu_test
