// A whole match as `cricket --headless` plays it, from the loader to the claimed result: the
// trace holds every event in its place, obeys the rules, and the commentary is printed.

#include <gtest/gtest.h>

#include "tests/headless/headless_fixture.h"
#include "tests/headless/trace_rules.h"

namespace headless_test {
namespace {

TEST(HeadlessMatchFlow, PlaysOneMatchFromTheLoaderToTheClaimedResult) {
  const std::string trace = TempPath("flow");
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", "7", "--trace", trace, "--overs", "2"});
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(CheckTrace(r.trace).empty()) << testing::PrintToString(CheckTrace(r.trace));

  // The scenes in the order the game loads them, the match once the toss is decided, the result
  // last.
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.front()["scene"], "Loader");
  std::vector<std::string> order;
  for (const TraceEvent& e : r.trace)
    if (e["event"] != "delivery")
      order.push_back(e["event"] == "scene" ? e["scene"] + ":" + e["action"] : e["event"]);
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(order[1], "Menu:VS");
  EXPECT_EQ(order[2], "match");
  EXPECT_EQ(order[3], "GameStart:VS");
  EXPECT_EQ(order[4], "Game:BowlerTeam");
  EXPECT_EQ(order[order.size() - 2], "Menu:VS");
  EXPECT_EQ(order.back(), "result");
  int deliveries = 0;
  for (const TraceEvent& e : r.trace)
    if (e["event"] == "delivery") ++deliveries;
  EXPECT_GE(deliveries, 12);

  // Commentary: deliveries in cricket notation, both innings, the scorecard and the coins.
  EXPECT_NE(out.find("0.1  "), std::string::npos) << out;
  EXPECT_NE(out.find("Innings 1: "), std::string::npos);
  EXPECT_NE(out.find("Innings 2: "), std::string::npos);
  EXPECT_NE(out.find(" overs, "), std::string::npos);  // a bowler's figures
  EXPECT_NE(out.find("Result: "), std::string::npos);
  EXPECT_NE(out.find("coins 0 -> "), std::string::npos);
}

TEST(HeadlessMatchFlow, QuietKeepsOnlyTheResult) {
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", "8", "--overs", "2", "--quiet"});
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(out.find("0.1  "), std::string::npos) << out;
  EXPECT_EQ(out.find("Innings 1"), std::string::npos);
}

}  // namespace
}  // namespace headless_test
