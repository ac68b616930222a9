// Many matches in a row on one store, across difficulties, stadiums, match types, both toss
// outcomes and several skills: every match ends, and every trace obeys the rules of the game.
// The long soak runs only when CRICKET_LONG_SOAK is set (not in CI).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "tests/headless/headless_fixture.h"
#include "tests/headless/trace_rules.h"

namespace headless_test {
namespace {

struct SoakRun {
  const char* seed;
  const char* skill;
  int matches;
};

// Plays the runs one after another on one store and checks each trace.
TraceSummary Soak(const std::vector<SoakRun>& runs, const char* overs) {
  TraceSummary all;
  bool fresh = true;
  for (const SoakRun& run : runs) {
    const std::string trace = TempPath(std::string("soak_") + run.seed);
    testing::internal::CaptureStdout();
    RunOutcome r = RunHeadless({"--seed", run.seed, "--skill", run.skill, "--overs", overs, "--matches",
                                std::to_string(run.matches), "--quiet", "--trace", trace},
                               {}, fresh);
    testing::internal::GetCapturedStdout();
    fresh = false;
    EXPECT_EQ(r.status, 0) << "seed " << run.seed;
    TraceSummary s;
    const std::vector<std::string> broken = CheckTrace(r.trace, &s);
    EXPECT_TRUE(broken.empty()) << "seed " << run.seed << " (trace kept in " << trace << "): " << testing::PrintToString(broken);
    if (broken.empty()) std::remove(trace.c_str());
    EXPECT_EQ(s.matches, run.matches) << "seed " << run.seed;
    all.matches += s.matches;
    all.deliveries += s.deliveries;
    all.noBalls += s.noBalls;
    all.wickets += s.wickets;
    all.hits += s.hits;
    for (int v : s.difficulties) all.difficulties.push_back(v);
    for (int v : s.stadiums) all.stadiums.push_back(v);
    for (int v : s.matchTypes) all.matchTypes.push_back(v);
    for (const std::string& v : s.youChoose) all.youChoose.push_back(v);
  }
  return all;
}

template <class T>
std::set<T> Distinct(const std::vector<T>& v) {
  return std::set<T>(v.begin(), v.end());
}

TEST(HeadlessSoak, FortyTwoOverMatchesOnOneStoreObeyTheRules) {
  const TraceSummary s = Soak({{"101", "0.15", 10}, {"202", "0.5", 10}, {"303", "0.8", 10}, {"404", "1", 10}}, "2");
  EXPECT_EQ(s.matches, 40);
  // The plans spread over every setting and the toss went both ways.
  EXPECT_EQ(Distinct(s.difficulties), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Distinct(s.stadiums), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Distinct(s.matchTypes), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Distinct(s.youChoose), (std::set<std::string>{"Bat", "Bowl"}));
  // Real cricket happened: shots, wickets and no balls.
  EXPECT_GT(s.hits, s.deliveries / 10);
  EXPECT_GT(s.wickets, 0);
  EXPECT_GT(s.noBalls, 0);
}

TEST(HeadlessSoak, LongSoakOfLongerMatches) {
  if (!std::getenv("CRICKET_LONG_SOAK")) GTEST_SKIP() << "set CRICKET_LONG_SOAK=1 to run the long soak";
  std::vector<SoakRun> runs;
  static const char* kSeeds[] = {"11", "12", "13", "14", "15", "16", "17", "18"};
  static const char* kSkills[] = {"0", "0.3", "0.6", "0.9"};
  for (int i = 0; i < 8; ++i) runs.push_back({kSeeds[i], kSkills[i % 4], 25});
  const TraceSummary s = Soak(runs, "5");
  EXPECT_EQ(s.matches, 200);
}

}  // namespace
}  // namespace headless_test
