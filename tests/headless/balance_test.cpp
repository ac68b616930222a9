// The balance: the figures tools/balance prints are counted right, the autopilot reads the ball
// right, and a small seeded sweep of headless matches stays within wide bands of cricket, so a
// change that breaks the balance (a computer that hits everything, a field that catches nothing,
// deliveries that take for ever) fails here. The bands are far wider than the tuning targets
// (README, "Balance"): a few short matches are a small sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/headless/balance_stats.h"
#include "frontend/session/shot_choice.h"
#include "match/ball_reading.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

using frontend::headless::BalanceStats;
using ball_reading::BallReading;
using frontend::session::DeliveryRecord;
using frontend::session::MatchResult;

DeliveryRecord Ball(int inning, const std::string& batting, int runs, double released,
                    const std::string& wicket = "none", bool noBall = false) {
  DeliveryRecord d;
  d.inning = inning;
  d.batting = batting;
  d.runs = runs;
  d.released = released;
  d.wicket = wicket;
  d.noBall = noBall;
  d.hit = runs > 0 || wicket == "caught";
  return d;
}

TEST(BalanceStats, SplitsTheSidesAndCountsOversDotsBoundariesWicketsAndGaps) {
  // The player's side (India) bats first: six legal balls and a no ball; then the computer.
  const std::vector<DeliveryRecord> match = {
      Ball(1, "India", 0, 10), Ball(1, "India", 4, 20), Ball(1, "India", 1, 28, "none", true),
      Ball(1, "India", 1, 40), Ball(1, "India", 0, 49, "bowled"), Ball(1, "India", 6, 60),
      Ball(1, "India", 2, 72),
      Ball(2, "Chile", 0, 300, "caught"), Ball(2, "Chile", 1, 311)};
  MatchResult result;
  result.team = "India";
  result.youWin = true;
  BalanceStats s;
  s.AddMatch(match, result, 2);
  result.youWin = false;
  s.AddMatch(match, result, 3);

  EXPECT_EQ(s.matches, 2);
  EXPECT_DOUBLE_EQ(s.WinPercent(), 50);
  EXPECT_EQ(s.difficulty, "mixed");
  // 14 runs off 6 legal balls a match; the no ball is faced but is no part of the over.
  EXPECT_EQ(s.player.deliveries, 14);
  EXPECT_EQ(s.player.legal, 12);
  EXPECT_DOUBLE_EQ(s.player.RunsPerOver(), 14);
  EXPECT_DOUBLE_EQ(s.player.Percent(s.player.dots), 100.0 * 4 / 14);
  EXPECT_EQ(s.player.fours + s.player.sixes, 4);
  EXPECT_EQ(s.player.noBalls, 2);
  EXPECT_EQ(s.player.bowled, 2);
  EXPECT_DOUBLE_EQ(s.player.RunsPerWicket(), 14);
  EXPECT_EQ(s.computer.caught, 2);
  EXPECT_EQ(s.computer.legal, 4);
  // Gaps within an innings only: 10, 8, 12, 9, 11, 12 and 11, twice over; the innings break is
  // none of them.
  EXPECT_EQ(s.releaseGaps.size(), 14u);
  EXPECT_DOUBLE_EQ(s.MedianReleaseGap(), 11);
}

TEST(BalanceStats, TheTableRowHasAColumnForEveryHeading) {
  BalanceStats s;
  MatchResult result;
  result.team = "India";
  s.AddMatch({Ball(1, "India", 4, 1), Ball(1, "Chile", 0, 2, "bowled")}, result, 1);
  const std::string header = BalanceStats::TableHeader();
  const std::string names = header.substr(header.find('\n') + 1);
  auto words = [](const std::string& line) {
    int n = 0;
    bool in = false;
    for (char c : line) {
      const bool w = c != ' ' && c != '|';
      if (w && !in) ++n;
      in = w;
    }
    return n;
  };
  EXPECT_EQ(words(names), words(s.TableRow()));
}

// Brute force: the ball stepped in small steps, bouncing once on the pitch.
float SteppedSecondsToDepth(BallReading b, float z) {
  constexpr float dt = 1e-4f;
  bool pitched = b.pitched;
  for (float t = 0; t < 5; t += dt) {
    const float before = b.position.z - z;
    b.velocity.y += b.gravityY * dt;
    b.position += b.velocity * dt;
    if (before * (b.position.z - z) <= 0) return t + dt;
    if (!pitched && b.position.y <= b.groundY && b.velocity.y < 0) {
      pitched = true;
      b.velocity.z *= b.pace;
      b.velocity.y = -b.velocity.y * 0.5f;
    }
  }
  return -1;
}

TEST(BallReading, TellsWhenTheBallReachesADepthBeforeAndAfterItPitches) {
  struct Case {
    const char* name;
    BallReading ball;
    float z;
  };
  const Case cases[] = {
      {"off the pitch already", {{0, 0.5f, 8}, {0, 1, -15}, true, 1.8f}, 1},
      {"in the air, pitching short of the depth", {{0, 2, 16}, {0.2f, 1, -9}, false, 1.8f}, 1},
      {"in the air, a slow pitch", {{0, 2, 16}, {0.2f, 1, -9}, false, 0.6f}, 2},
      {"on the full past the depth", {{0, 1.2f, 4}, {0, 0, -9}, false, 1.8f}, 2},
  };
  for (const Case& c : cases) {
    const std::optional<float> t = ball_reading::SecondsToDepth(c.ball, c.z);
    ASSERT_TRUE(t.has_value()) << c.name;
    EXPECT_NEAR(*t, SteppedSecondsToDepth(c.ball, c.z), 0.003f) << c.name;
  }
  // Moving away from the depth, or standing still: no reading.
  EXPECT_FALSE(ball_reading::SecondsToDepth({{0, 0.5f, 8}, {0, 0, 15}, true}, 1));
  EXPECT_FALSE(ball_reading::SecondsToDepth({{0, 0.5f, 8}, {0, 0, 0.1f}, true}, 1));
}

TEST(BallReading, TheLineDriftsLessOffAFastPitch) {
  const engine::Vec3 hand{-0.3f, 2, 20}, aim{0.9f, 0, 8};
  // 1.2 sideways over 12 along: 0.1 a unit before the pitch, half that off a pitch of pace 2.
  EXPECT_NEAR(ball_reading::LineAtDepth(hand, aim, 1, 2), 1.5f, 1e-4f);
  EXPECT_NEAR(ball_reading::LineAtDepth(hand, aim, 2, 2), 1.2f, 1e-4f);
}

TEST(ShotChoice, AFielderWhereAShotComesDownMakesItLikelierToBeCaught) {
  using frontend::session::OutlookOf;
  // The sweep comes down at x 20 to 24 (and farther in the long tables), on the leg side.
  const auto open = OutlookOf("Sweep", 2, {});
  const auto guarded = OutlookOf("Sweep", 2, {{22, -3}, {22, 8}});
  EXPECT_DOUBLE_EQ(open.catchChance, 0);
  EXPECT_GT(guarded.catchChance, 0.2);
  EXPECT_GT(open.Value(20), guarded.Value(20));
  // The same fielders leave the hook, to the off side, alone; and the hard tables go farther.
  EXPECT_DOUBLE_EQ(OutlookOf("Hook", 2, {{22, -3}, {22, 8}}).catchChance, 0);
  EXPECT_GT(OutlookOf("Pull", 3, {}).runs, OutlookOf("Pull", 1, {}).runs);
  // Not one of the six shots: nothing to expect.
  EXPECT_DOUBLE_EQ(OutlookOf("Drive", 2, {}).runs, 0);
}

// Ten short seeded matches a difficulty, the autopilot at its default skill. Ten, not fewer: the
// computer's runs an over on three two-over matches at HARD spread from 5.5 to 14 across seeds, wider
// than the band, while on ten they stay within about 7.4 to 10.6.
class BalanceSweep : public testing::TestWithParam<const char*> {};

TEST_P(BalanceSweep, TenMatchesStayWithinWideBands) {
  const char* difficulty = GetParam();
  const std::string path = TempPath(std::string("balance_") + difficulty);
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", "21", "--overs", "2", "--matches", "10", "--quiet",
                              "--difficulty", difficulty, "--stats", path});
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(r.status, 0);
  std::vector<TraceEvent> lines = ReadTrace(path);
  std::remove(path.c_str());
  ASSERT_FALSE(lines.empty());
  const TraceEvent& s = lines.back();
  ASSERT_EQ(s["event"], "stats");
  ASSERT_EQ(s.Int("matches"), 10);
  const double legal = s.Int("computerLegal");
  ASSERT_GT(legal, 0);
  const double runsPerOver = 6 * s.Int("computerRuns") / legal;
  EXPECT_LT(runsPerOver, 11);
  EXPECT_GT(runsPerOver, 3);
  // The computer's batting: dot balls and wickets happen, as in cricket.
  const double deliveries = s.Int("computerDeliveries");
  const double wickets = s.Int("computerBowled") + s.Int("computerCaught");
  EXPECT_GT(s.Int("computerDots") / deliveries, 0.20);
  EXPECT_LT(s.Int("computerDots") / deliveries, 0.60);
  EXPECT_GT(wickets, 0);
  EXPECT_LT(deliveries / std::max(wickets, 1.0), 60);
  // The autopilot scores too, and play keeps moving.
  EXPECT_GT(6.0 * s.Int("playerRuns") / s.Int("playerLegal"), 3);
  EXPECT_EQ(s.Int("timedOut"), 0);
  EXPECT_GT(s.Int("deliveriesEnded"), 0);
  EXPECT_LT(std::atof(s["medianReleaseGap"].c_str()), 15);
}

// One delivery bowled every ball: fast, a metre short of the crease, at the stumps, the ball that
// bowled the computer out every two or three balls while he swung at a fixed moment (half his
// wickets bowled). He reads it now and plays it: measured on seeds 1 to 10 and 21, six two-over
// matches a difficulty, a wicket every 6.4 to 31 balls and at most 4 of about 65 balls bowled.
TEST_P(BalanceSweep, OneDeliveryRepeatedNoLongerBowlsTheComputerOut) {
  const char* difficulty = GetParam();
  const std::string path = TempPath(std::string("plan_") + difficulty);
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", "21", "--overs", "2", "--matches", "6", "--quiet",
                              "--difficulty", difficulty, "--bowl-plan", "0.86,10.5,0", "--stats",
                              path});
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(r.status, 0);
  std::vector<TraceEvent> lines = ReadTrace(path);
  std::remove(path.c_str());
  ASSERT_FALSE(lines.empty());
  const TraceEvent& s = lines.back();
  ASSERT_EQ(s["event"], "stats");
  const double deliveries = s.Int("computerDeliveries");
  ASSERT_GT(deliveries, 30);
  const double wickets = s.Int("computerBowled") + s.Int("computerCaught");
  EXPECT_GT(deliveries / std::max(wickets, 1.0), 4.5);
  EXPECT_LT(s.Int("computerBowled") / deliveries, 0.1);
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, BalanceSweep, testing::Values("easy", "medium", "hard"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace headless_test
