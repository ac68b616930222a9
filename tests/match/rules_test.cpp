// The tables of the match rules that are pure functions: swipe directions, landing-point tables,
// the computer's forced no balls, runs by distance, the no-ball level, the timing needle, the
// scoreboard's short names and the launch.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/batsman_controller.h"
#include "match/match_rules.h"
#include "match/projectile.h"

namespace {

// Each swipe is normalised before it is looked up, so the lengths in the table play no part: {80,
// 60} becomes (0.8, 0.6) and is a Pull, just as {100, 0} is.
TEST(SwipeDirections, ChooseTheShotOfTheirSector) {
  struct Case {
    float x, y;
    const char* shot;
  };
  const Case cases[] = {
      {100, 0, "Pull"},    {0, 100, "UpperCut"},  {-70, 70, "SquererCut"},
      {-100, -20, "Hook"}, {-60, -80, "LateCut"}, {60, -80, "Sweep"},
      {30, -95, "Sweep"},  {80, 60, "Pull"},      {0, -50, "Sweep"},
  };
  for (const Case& c : cases) {
    const engine::Vec2 v = engine::Vec2{c.x, c.y}.Normalized();
    EXPECT_EQ(BatsmanController::ShotForSwipe(v), c.shot) << c.x << "," << c.y;
  }
}

TEST(SwipeDirections, TapsAndSectorBoundariesChooseNothing) {
  EXPECT_EQ(BatsmanController::ShotForSwipe({0, 0}), "");
  // Exactly on a boundary every comparison is strict.
  EXPECT_EQ(BatsmanController::ShotForSwipe({0.5f, std::sqrt(0.75f)}), "");
  // The down-left diagonal, about (-0.707, -0.707), still gets a shot, unlike the 60-degree
  // direction above.
  EXPECT_EQ(BatsmanController::ShotForSwipe({-std::sqrt(0.5f), -std::sqrt(0.5f)}), "LateCut");
}

TEST(LandingTables, ByDrawAndDifficulty) {
  // 0 short, 1 normal, 2 long, 3 very long.
  struct Case {
    int r, difficulty, table;
  };
  // Neighbouring draws pin the edges: at difficulty 1 a 70 still gives table 1 and a 71 gives
  // table 2. The same draw can change table with the difficulty: 49 gives 1 at difficulty 2 and 2
  // at difficulty 3.
  const Case cases[] = {
      {1, 1, 0},  {9, 1, 0},  {9, 2, 2},  {9, 3, 2},   {10, 1, 2}, {29, 2, 2},
      {30, 1, 1}, {49, 2, 1}, {49, 3, 2}, {50, 3, 1},  {70, 1, 1}, {71, 1, 2},
      {80, 2, 2}, {71, 3, 3}, {81, 1, 3}, {100, 2, 3}, {5, 7, 2},  // an unknown difficulty plays as
                                                                   // MEDIUM
  };
  for (const Case& c : cases)
    EXPECT_EQ(BatsmanController::TableFor(c.r, c.difficulty), c.table)
        << c.r << " " << c.difficulty;
}

// Tables: 0 short, 1 normal, 2 long, 3 very long (which adds 35 to the far ends).
TEST(LandingTables, RangesOfTheShots) {
  struct Case {
    const char* shot;
    int table;
    int xMin, xMax, zMin, zMax;
  };
  // The two UpperCut rows show the 35 at work: zMax goes from 50 in table 1 to 85 in table 3,
  // while x stays at -35 to 34.
  const Case cases[] = {
      {"Pull", 3, 0, 89, -90, -1},       {"Sweep", 0, 15, 19, -15, 9},
      {"Hook", 1, -36, -11, -20, -1},    {"SquererCut", 1, -35, -11, -20, -1},
      {"UpperCut", 3, -35, 34, 35, 85},  {"LateCut", 2, -55, -31, -10, 9},
      {"UpperCut", 1, -35, 34, 35, 50},  {"Sweep", 3, 20, 59, -20, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shot << " table " << c.table);
    BatsmanController::HitRange h{};
    // RangeFor fills h through the reference and reports success by its result, so a failure ends
    // the test here before unfilled limits are compared.
    ASSERT_TRUE(BatsmanController::RangeFor(c.shot, c.table, h));
    EXPECT_EQ(h.xMin, c.xMin);
    EXPECT_EQ(h.xMax, c.xMax);
    EXPECT_EQ(h.zMin, c.zMin);
    EXPECT_EQ(h.zMax, c.zMax);
  }
  BatsmanController::HitRange h{};
  // No shot name, no range. Only the result is checked, so nothing is promised about what h holds
  // after a failure.
  EXPECT_FALSE(BatsmanController::RangeFor("", 1, h));
}

TEST(ComputerShots, ById) {
  const char* names[] = {"Pull", "LateCut", "Sweep", "UpperCut", "SquererCut", "Hook"};
  // Ids count from 1 and the array from 0: id 4 is names[3], UpperCut.
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(BatsmanController::ShotForId(id), names[id - 1]);
  // Ids below 1 fall back to Pull instead of failing.
  EXPECT_EQ(BatsmanController::ShotForId(0), "Pull");
  EXPECT_EQ(BatsmanController::ShotForId(-100), "Pull");
}

TEST(ForcedNoBalls, DrawRangesByDifficulty) {
  struct Case {
    int r, difficulty;
    bool forced;
  };
  // The last forced draw moves with the difficulty: 54 at 3, 58 at 2, 62 at 1, and the next draw
  // up is free each time. A difficulty outside 1 to 3 forces nothing, even on a 50 that is forced
  // at 3.
  const Case cases[] = {{49, 3, false}, {50, 3, true},  {54, 3, true}, {55, 3, false},
                        {58, 2, true},  {59, 2, false}, {62, 1, true}, {63, 1, false},
                        {50, 0, false}, {50, 4, false}};
  for (const Case& c : cases)
    EXPECT_EQ(match_rules::IsForcedNoBallDraw(c.r, c.difficulty), c.forced);
}

TEST(Runs, ByDistanceOfThePickUpAndByTheBarLevel) {
  struct Case {
    float d;
    int runs;
  };
  // A pick-up at exactly 42 is still one run; two begin just beyond it.
  for (const Case c : {Case{0, 1}, Case{41.99f, 1}, Case{42, 1}, Case{42.01f, 2}, Case{69.1f, 2}})
    EXPECT_EQ(match_rules::RunsByDistance(c.d), c.runs) << c.d;
  EXPECT_FALSE(match_rules::IsNoBallLevel(0.884f));
  // The limit itself counts as a no ball, so the bar has to stay below 0.885.
  EXPECT_TRUE(match_rules::IsNoBallLevel(0.885f));
  EXPECT_TRUE(match_rules::IsNoBallLevel(1));
  EXPECT_FALSE(match_rules::IsNoBallLevel(0));
}

TEST(TimingNeedle, ClimbsAsTheBallComesDown) {
  // The needle covers 477 in proportion to the way already come: 477 * (1 - 10 / 20) = 238.5, and
  // with 6 of 20 left, 477 * 0.7 = 333.9.
  EXPECT_FLOAT_EQ(match_rules::NeedleFor(10, 20), 238.5f);
  EXPECT_NEAR(match_rules::NeedleFor(6, 20), 333.9f, 1e-3f);
  // A ball farther off than the full distance would give 477 * (1 - 25 / 20), below zero; the
  // needle is held at 0.
  EXPECT_EQ(match_rules::NeedleFor(25, 20), 0);
  EXPECT_EQ(match_rules::NeedleFor(0, 20), 477);
}

TEST(Scoreboard, ShortNames) {
  EXPECT_EQ(match_rules::ShortName("Abcdefghij"), "Abcdefghij");
  // Ten characters fit. The eleventh is cut and two dots are added, so a shortened name is twelve
  // long.
  EXPECT_EQ(match_rules::ShortName("Abcdefghijk"), "Abcdefghij..");
  EXPECT_EQ(match_rules::ShortCountry("Australia"), "Aus");
  // A team name shorter than three characters is shown whole.
  EXPECT_EQ(match_rules::ShortCountry("Fi"), "Fi");
  EXPECT_EQ(match_rules::ShortCountry(""), "");
}

TEST(Scoreboard, SymbolTable) {
  const char* texts[] = {"0", "1", "2", "3", "4", "5", "6", "Out", "NB"};
  // The order of the texts is the contract: the position is the symbol's index, so a digit is its
  // own index, Out is 7 and NB is 8.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(match_rules::SymbolIndexOf(texts[i]), i);
  // Any text tried here that is not in the table gives 9, one past the last symbol named.
  EXPECT_EQ(match_rules::SymbolIndexOf(""), 9);
  EXPECT_EQ(match_rules::SymbolIndexOf("7"), 9);
}

TEST(Launch, WorkedExamples) {
  const engine::Vec3 v45 = Projectile::LocalLaunchVelocity(10, 0, 45, -9.81f);
  EXPECT_NEAR(v45.z, 7.0036f, 1e-3f);
  EXPECT_NEAR(v45.y, 7.0036f, 1e-3f);
  // The arguments are distance, height change, angle in degrees and gravity. Here z = sqrt(9.81 *
  // 100 / (2 * (10 * tan 30 + 1))) = 8.5097 and y = z * tan 30 = 4.9131, which brings the ball 1
  // lower after 10 units.
  const engine::Vec3 v30 = Projectile::LocalLaunchVelocity(10, -1, 30, -9.81f);
  EXPECT_NEAR(v30.z, 8.5097f, 1e-3f);
  EXPECT_NEAR(v30.y, 4.9131f, 1e-3f);
  EXPECT_EQ(Projectile::LocalLaunchVelocity(0, -1, 30, -9.81f), engine::Vec3::Zero());
}

}  // namespace
