// What the headless options mean: the set-up they ask for is the set-up played, team names in
// any case, bad teams and unwritable traces refused with status 2, and a match that cannot end
// stopped by its time bound.

#include <gtest/gtest.h>

#include "content/scenes/game/game_scene.h"
#include "content/scenes/loader/loader_scene.h"
#include "content/scenes/menu/menu_scene.h"
#include "content/scenes/squad/squad_scene.h"
#include "frontend/headless/headless_run.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

// Runs the headless game inside the test process with one argument list per test, then judges the
// returned status, the captured output and the parsed trace. Output capture has to start before
// RunHeadless and be collected after it, or the text would escape the checks. This helper finds
// the first trace event of a given kind. The pointer it returns points into the caller's vector,
// so that RunOutcome must outlive it, and it is null when no event matches.
const TraceEvent* First(const std::vector<TraceEvent>& trace, const std::string& event) {
  for (const TraceEvent& e : trace)
    if (e["event"] == event) return &e;
  return nullptr;
}

TEST(HeadlessOptions, TheMatchPlayedIsTheMatchAskedFor) {
  const std::string path = TempPath("opts");
  testing::internal::CaptureStdout();
  // The odd capitals are deliberate: the trace must give back "New Zealand" and "England", not the
  // text as typed.
  RunOutcome r = RunHeadless({"--seed", "5", "--overs", "2", "--difficulty", "hard", "--team",
                              "nEW zEALAND", "--opponent", "england", "--stadium", "1",
                              "--match-type", "3", "--trace", path});
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(r.status, 0);
  const TraceEvent* m = First(r.trace, "match");
  // Fatal, because the checks below dereference the pointer.
  ASSERT_NE(m, nullptr);
  EXPECT_EQ((*m)["seed"], "5");
  EXPECT_EQ(m->Int("overs"), 2);
  // The trace holds the difficulty as a number, and "hard" is 3.
  EXPECT_EQ(m->Int("difficulty"), 3);
  EXPECT_EQ((*m)["team"], "New Zealand");
  EXPECT_EQ((*m)["opponent"], "England");
  EXPECT_EQ(m->Int("stadium"), 1);
  EXPECT_EQ(m->Int("matchType"), 3);
}

TEST(HeadlessOptions, BadTeamsListTheTeamsAndExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    // Text that must appear somewhere in the error output for this case.
    const char* says;
  };
  // The last pair differs only in case, so it is refused only if the two names are compared
  // without regard to it.
  const Case cases[] = {
      {{"--team", "Atlantis"}, "--team: 'Atlantis'"},
      {{"--opponent", "Narnia"}, "--opponent: 'Narnia'"},
      {{"--team", "India", "--opponent", "INDIA"}, "the same team"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    RunOutcome r = RunHeadless(c.args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("teams: "), std::string::npos) << err;
    EXPECT_NE(err.find("India"), std::string::npos) << err;
  }
}

TEST(HeadlessOptions, AnUnwritableTraceIsRefused) {
  testing::internal::CaptureStderr();
  // The trace's directory does not exist, so the file cannot be created.
  RunOutcome r = RunHeadless({"--trace", "/nonexistent-dir/trace.jsonl"});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(err.find("--trace"), std::string::npos) << err;
}

TEST(HeadlessOptions, MatchesPlaysThatManyOnOneStoreWithAProgressLine) {
  testing::internal::CaptureStdout();
  // The progress lines are expected even with --quiet.
  RunOutcome r = RunHeadless({"--seed", "9", "--overs", "2", "--matches", "2", "--quiet"});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(out.find("match 1/2: "), std::string::npos) << out;
  EXPECT_NE(out.find("match 2/2: "), std::string::npos) << out;
}

// A match scene that never ends its match: the run stops at the bound with a clear error.
TEST(HeadlessOptions, AMatchThatDoesNotEndIsStoppedAtItsBound) {
  // For two overs this is 960 + 600 = 1560.
  EXPECT_DOUBLE_EQ(frontend::headless::MatchTimeBound(2), 2 * 2 * 240 + 600);
  auto stalled = [](engine::Engine& e) {
    e.scenes().Add("Loader", [](engine::Engine& x) { content::BuildLoaderScene(x); });
    e.scenes().Add("Menu", [](engine::Engine& x) { content::BuildMenuScene(x); });
    e.scenes().Add("GameStart", [](engine::Engine& x) { content::BuildSquadScene(x); });
    // The first three scenes are the real ones, so the run can get as far as "Game"; its empty
    // builder creates nothing that could finish the match.
    e.scenes().Add("Game", [](engine::Engine&) {});
  };
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  RunOutcome r = RunHeadless({"--seed", "3", "--overs", "2"}, {}, true, stalled);
  const std::string err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  // Status 3 tells a stopped match from refused options, which give 2.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(err.find("has not ended after"), std::string::npos) << err;
  // The error also names the scene in which the run was stuck.
  EXPECT_NE(err.find("'Game'"), std::string::npos) << err;
}

}  // namespace
}  // namespace headless_test
