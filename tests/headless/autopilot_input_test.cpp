// The autopilot as the desktop window uses it: an input source on an engine that the window
// steps itself, playing the planned match through the pointer alone.

#include <gtest/gtest.h>

#include "content/scenes/build_list.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/headless_run.h"
#include "match_state/game_data.h"
#include "squad/other_pages.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

TEST(AutopilotInput, PlaysTheMatchOfTheOptionsAsTheWindowStepsIt) {
  frontend::ParseResult parsed = frontend::ParseOptions(
      {"--autopilot", "--overs", "2", "--team", "england", "--opponent", "india"});
  ASSERT_TRUE(parsed.error.empty());
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Random::InitState(21);
  engine::Engine e;
  RegisterGameScenes(e);
  std::string error;
  std::unique_ptr<frontend::session::Autopilot> pilot =
      frontend::session::MakeAutopilot(e, parsed.options, 21, error);
  ASSERT_NE(pilot, nullptr) << error;
  e.SetInputSource(pilot.get());
  e.LoadSceneNow(0);
  // Until the result page has been claimed and the menu is back.
  bool sawResult = false;
  for (int frame = 0; frame < 60 * 1800 && !(sawResult && e.scenes().activeSceneIndex() == 1);
       ++frame) {
    e.Step(frontend::headless::kFrameSeconds);
    if (e.scenes().activeSceneName() == "GameStart" && OtherPages::action == "GameComplete")
      sawResult = true;
  }
  EXPECT_TRUE(sawResult);
  EXPECT_EQ(e.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(GameData::GetYourCurrentTeam(), "England");
  EXPECT_EQ(GameData::GetOppCurrentTeam(), "India");
  EXPECT_EQ(GameData::GetCurrentOvers(), 2);
  EXPECT_GT(pilot->counts().taps, 10);
  EXPECT_GT(pilot->counts().barStops + pilot->counts().swipes, 6);
  e.SetInputSource(nullptr);
}

TEST(AutopilotInput, AnUnknownTeamGivesNoAutopilot) {
  frontend::ParseResult parsed = frontend::ParseOptions({"--autopilot", "--team", "Mars"});
  engine::Engine e;
  std::string error;
  EXPECT_EQ(frontend::session::MakeAutopilot(e, parsed.options, 1, error), nullptr);
  EXPECT_NE(error.find("teams: "), std::string::npos) << error;
}

}  // namespace
}  // namespace headless_test
