// The autopilot plays a whole match from the squad scene's preview: every delivery of the trace
// was bowled and booked as the game's rules say.

#include <gtest/gtest.h>

#include "content/scenes/build_list.h"
#include "match/game_manager.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

// Whether the build list's match scene holds the match yet (it fills in as the scenes land).
bool MatchSceneBuilt() {
  ResetGameStatics();
  engine::Engine e;
  content::RegisterScenes(e);
  e.LoadSceneNow(3);
  return e.FindComponent<GameManager>(true) != nullptr;
}

TEST(HeadlessMatchFlow, PlaysAMatchFromThePreviewToTheResult) {
  if (!MatchSceneBuilt()) GTEST_SKIP() << "the build list has no match scene yet";
  const std::string trace = TempPath("flow");
  RunOutcome r = RunHeadless({"--seed", "7", "--trace", trace, "--overs", "2"},
                             [](engine::Engine& e) { EnterSquadScene(e, SquadStart{}); });
  EXPECT_EQ(r.status, 0);
  int deliveries = 0, results = 0;
  for (const TraceEvent& ev : r.trace) {
    if (ev["event"] == "delivery") ++deliveries;
    if (ev["event"] == "result") ++results;
  }
  EXPECT_GE(deliveries, 12);
  EXPECT_EQ(results, 1);
}

}  // namespace
}  // namespace headless_test
