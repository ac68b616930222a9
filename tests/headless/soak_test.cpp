// Many two-over matches in a row, across difficulties, stadiums, match types, both toss
// outcomes and several skills: every match ends, and every trace obeys the rules of the game.
//
// The CI soak is eight runs of five matches one after another on one store (coins, bought
// stadiums and the team choices carry from match to match); together they cover every setting
// and skill. The long soak, 200 matches on one store with every choice drawn from the seed, runs
// only when CRICKET_LONG_SOAK is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "tests/headless/headless_fixture.h"
#include "tests/headless/trace_rules.h"

namespace headless_test {
namespace {

// Plays one run and checks its trace; returns what it saw.
TraceSummary SoakRun(const std::vector<std::string>& args, const std::string& name, int matches,
                     bool freshStore) {
  const std::string trace = TempPath("soak_" + name);
  std::vector<std::string> all = args;
  all.insert(all.end(),
             {"--overs", "2", "--matches", std::to_string(matches), "--quiet", "--trace", trace});
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless(all, {}, freshStore);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.status, 0) << name;
  TraceSummary s;
  const std::vector<std::string> broken = CheckTrace(r.trace, &s);
  EXPECT_TRUE(broken.empty()) << name << " (trace kept in " << trace
                              << "): " << testing::PrintToString(broken);
  if (broken.empty() && r.status == 0) std::remove(trace.c_str());
  EXPECT_EQ(s.matches, matches) << name;
  return s;
}

struct Soak {
  const char* seed;
  const char* skill;
  const char* difficulty;
  const char* stadium;
  const char* matchType;
};

// Every difficulty, stadium and match type, skills from hopeless to perfect. Stadiums 2 and 3
// are bought with the coins of videos watched in the menu and of the matches won before.
const Soak kRuns[] = {{"101", "0", "easy", "1", "1"},    {"102", "0.3", "medium", "2", "2"},
                      {"103", "0.6", "hard", "3", "3"},  {"104", "1", "easy", "2", "3"},
                      {"105", "0.15", "hard", "1", "2"}, {"106", "0.5", "medium", "3", "1"},
                      {"107", "0.8", "hard", "2", "1"},  {"108", "0.9", "easy", "3", "2"}};

TEST(HeadlessSoak, FortyMatchesOnOneStoreObeyTheRules) {
  int matches = 0, hits = 0;
  std::set<std::string> youChoose;
  bool fresh = true;
  for (const Soak& p : kRuns) {
    const TraceSummary s =
        SoakRun({"--seed", p.seed, "--skill", p.skill, "--difficulty", p.difficulty, "--stadium",
                 p.stadium, "--match-type", p.matchType},
                std::string("seed") + p.seed, 5, fresh);
    fresh = false;
    matches += s.matches;
    hits += s.hits;
    youChoose.insert(s.youChoose.begin(), s.youChoose.end());
  }
  EXPECT_EQ(matches, 40);
  EXPECT_EQ(youChoose, (std::set<std::string>{"Bat", "Bowl"}));
  // Real cricket happened: the bat met the ball.
  EXPECT_GT(hits, 40);
}

// A seed whose first ball to the player came with the swipe hint in the frame his early shot
// missed: the game stood still behind the hint for good. Both matches end now.
TEST(HeadlessSoak, TheSwipeHintInTheFrameOfAMissDoesNotFreezeTheChase) {
  SoakRun({"--seed", "183137", "--skill", "0.5", "--difficulty", "hard", "--stadium", "2"},
          "seed183137", 2, true);
}

template <class T>
std::set<T> Distinct(const std::vector<T>& v) {
  return std::set<T>(v.begin(), v.end());
}

TEST(HeadlessLongSoak, TwoHundredMatchesOnOneStore) {
  // Not in ctest's list: tools/long_soak runs it (and sets this).
  if (!std::getenv("CRICKET_LONG_SOAK"))
    GTEST_SKIP() << "the long soak: run tools/long_soak";
  // CRICKET_SOAK_SEED moves the eight seeds (500 to 507 unless set) to look for other faults.
  const char* seedBase = std::getenv("CRICKET_SOAK_SEED");
  const int base = seedBase ? std::atoi(seedBase) : 500;
  TraceSummary all;
  static const char* kSkills[] = {"0", "0.3", "0.6", "0.9"};
  for (int i = 0; i < 8; ++i) {
    const std::string seed = std::to_string(base + i);
    const TraceSummary s =
        SoakRun({"--seed", seed, "--skill", kSkills[i % 4]}, "long" + seed, 25, i == 0);
    all.matches += s.matches;
    all.difficulties.insert(all.difficulties.end(), s.difficulties.begin(), s.difficulties.end());
    all.stadiums.insert(all.stadiums.end(), s.stadiums.begin(), s.stadiums.end());
    all.matchTypes.insert(all.matchTypes.end(), s.matchTypes.begin(), s.matchTypes.end());
    all.youChoose.insert(all.youChoose.end(), s.youChoose.begin(), s.youChoose.end());
  }
  EXPECT_EQ(all.matches, 200);
  EXPECT_EQ(Distinct(all.difficulties), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Distinct(all.stadiums), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Distinct(all.matchTypes), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Distinct(all.youChoose), (std::set<std::string>{"Bat", "Bowl"}));
}

}  // namespace
}  // namespace headless_test
