// A tournament in the window, on a store file: TOURNAMENT on the title page, a 2-over
// tournament started, the player's first match played to its end in the match scene (the
// autopilot's taps), the table changed by it and by the other sides' matches played aside, then
// the game left and opened again on the same file, where the tournament resumes at its next
// match. The pictures of the fixtures, the table and the bracket come from here
// (CRICKET_TEST_PICTURES=DIR keeps them; tools/screenshots puts them in docs/screenshots).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/options.h"
#include "frontend/session/tournament_match.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/tournament_store.h"
#include "menu/menu.h"
#include "menu/tournament_page.h"
#include "presentation/rating_handler.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

std::string PicturePath(const std::string& name) {
  const char* keep = std::getenv("CRICKET_TEST_PICTURES");
  return keep ? std::string(keep) + "/" + name + ".png"
              : ::testing::TempDir() + "cricket_" + name + "_" + std::to_string(getpid()) + ".png";
}

// Draws the engine's scene as it stands, `settle` seconds on.
PngImage Picture(engine::Engine& e, const std::string& name, double settle = 0.8) {
  frontend::Options o;
  o.mute = true;
  o.screenshotPath = PicturePath(name);
  o.screenshotAt = e.time() + settle;
  EXPECT_EQ(frontend::desktop::Run(e, o, nullptr), 0);
  PngImage img = PngImage::Load(*o.screenshotPath);
  if (!std::getenv("CRICKET_TEST_PICTURES")) std::remove(o.screenshotPath->c_str());
  return img;
}

void Steps(engine::Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.Step(1.0f / 60);
}

// A tap on a button of the page: its click, as the UI event system gives it.
void Tap(engine::Engine& e, const std::string& path) {
  engine::Node* n = e.Find(path);
  ASSERT_NE(n, nullptr) << path;
  engine::Button* b = n->GetComponent<engine::Button>();
  ASSERT_NE(b, nullptr) << path;
  ASSERT_TRUE(n->activeInHierarchy()) << path << " is not shown";
  b->onClick.Invoke();
  Steps(e, 30);
}

int PlayedOf(const Tournament& t) {
  int n = 0;
  for (const TournamentFixture& f : t.fixtures) n += f.played;
  return n;
}

constexpr const char* kPage = "Canvas/TournamentPage";

TEST(WindowTournament, StartPlayTheFirstMatchLeaveComeBackAndContinue) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  std::string pattern = (std::filesystem::temp_directory_path() / "tournament-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string file = pattern + "/prefs.db";
  session::InstallTournamentPlayer();

  int playedAfterFirst = 0;
  {
    engine::Prefs::Use(engine::OpenSqlitePrefs(file));
    engine::RenderSettings::Reset();
    content::ResetSessionState();
    engine::Random::InitState(3);
    engine::Engine e;
    content::RegisterScenes(e);
    e.LoadSceneNow(1);
    Steps(e, 180);
    Menu* menu = Menu::Live();
    ASSERT_NE(menu, nullptr);
    Tap(e, "Canvas/TitlePage/TournamentHolder/TournamentBtn");
    Steps(e, 60);
    ASSERT_EQ(menu->currentPage, "Tournament");
    Tap(e, std::string(kPage) + "/Setup/TeamNext");
    Tap(e, std::string(kPage) + "/Setup/Overs2");
    Tap(e, std::string(kPage) + "/Setup/LevelMEDIUM");
    PngImage setup = Picture(e, "tournament_setup");
    EXPECT_GT(setup.DistinctColours(), 16);
    Tap(e, std::string(kPage) + "/Setup/StartBtn");
    ASSERT_TRUE(TournamentStore::Load());
    const Tournament drawn = *TournamentStore::Load();
    EXPECT_EQ(drawn.overs, 2);
    EXPECT_EQ(drawn.difficulty, 2);
    // The other sides' matches before the player's first are played aside, a bar meanwhile.
    for (int i = 0; i < 20 && !menu->tournament->YourNextFixture(); ++i) Steps(e, 2);
    ASSERT_TRUE(menu->tournament->YourNextFixture());
    PngImage fixtures = Picture(e, "tournament_fixtures");
    EXPECT_GT(fixtures.DistinctColours(), 16);

    // PLAY: the toss page, then the match scene; the autopilot plays the match to its result.
    Tap(e, std::string(kPage) + "/Hub/PlayBtn");
    Steps(e, 60);
    EXPECT_EQ(menu->currentPage, "Toss");
    frontend::ParseResult parsed = frontend::ParseOptions(
        {"--autopilot", "--overs", "2", "--team", drawn.team});
    ASSERT_EQ(parsed.error, "");
    std::string error;
    std::unique_ptr<session::Autopilot> pilot = session::MakeAutopilot(e, parsed.options, 3, error);
    ASSERT_TRUE(pilot) << error;
    session::MatchRecorder recorder(e, 3, nullptr);
    e.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
    // The match by the autopilot's taps at the headless game's fixed step (the window's own
    // clock would take the match's minutes of game time in real time).
    e.SetInputSource(pilot.get());
    for (int frame = 0; frame < 60 * 60 * 30 && recorder.matchesCompleted() < 1; ++frame) {
      e.Step(1.0f / 60);
      recorder.AfterFrame();
    }
    e.SetInputSource(nullptr);
    e.scenes().onSceneLoaded = nullptr;
    ASSERT_EQ(recorder.matchesCompleted(), 1);

    // Back in the menu: the tournament page, the player's match in the table.
    Steps(e, 60);
    menu = Menu::Live();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentPage, "Tournament");
    const Tournament after = *TournamentStore::Load();
    playedAfterFirst = PlayedOf(after);
    const int first = *NextFixture(drawn);
    int yourFirst = first;
    while (!drawn.Involves(drawn.fixtures[static_cast<size_t>(yourFirst)])) ++yourFirst;
    EXPECT_TRUE(after.fixtures[static_cast<size_t>(yourFirst)].played);
    EXPECT_EQ(MatchRecords::Recent(5).size(), 1u);
    int yourPlayed = 0;
    for (const auto& group : {0, 1})
      for (const TournamentStanding& s : Standings(after, group))
        if (s.team == after.team) yourPlayed = s.played;
    EXPECT_EQ(yourPlayed, 1);

    // The rating prompt a finished match may bring closed, for the pictures.
    if (RatingHandler* rating = RatingHandler::instance.get()) rating->OnCancleRate();
    Steps(e, 30);
    Tap(e, std::string(kPage) + "/Hub/TabTABLE");
    PngImage table = Picture(e, "tournament_table");
    EXPECT_GT(table.DistinctColours(), 16);
    Tap(e, std::string(kPage) + "/Hub/TabBRACKET");
    PngImage bracket = Picture(e, "tournament_bracket");
    EXPECT_GT(bracket.DistinctColours(), 16);
    Tap(e, std::string(kPage) + "/Hub/TabFIXTURES");
    // Back to the round of the player's first match, shown first in its round.
    while (menu->tournament->shownRound > after.fixtures[static_cast<size_t>(yourFirst)].round)
      Tap(e, std::string(kPage) + "/Hub/Fixtures/RoundPrevious");
    Tap(e, std::string(kPage) + "/Hub/Fixtures/Fixture1");
    EXPECT_EQ(menu->tournament->view, TournamentPage::View::Card);
    PngImage card = Picture(e, "tournament_scorecard");
    EXPECT_GT(card.DistinctColours(), 16);
    engine::Prefs::Use(nullptr);
  }

  // Left and come back: a new game on the same file resumes at the next match.
  {
    engine::Prefs::Use(engine::OpenSqlitePrefs(file));
    content::ResetSessionState();
    engine::Engine e;
    content::RegisterScenes(e);
    e.LoadSceneNow(1);
    Steps(e, 180);
    Menu* menu = Menu::Live();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentPage, "Title");
    Tap(e, "Canvas/TitlePage/TournamentHolder/TournamentBtn");
    Steps(e, 60);
    ASSERT_EQ(menu->currentPage, "Tournament");
    ASSERT_TRUE(menu->tournament->tournament);
    EXPECT_GE(PlayedOf(*menu->tournament->tournament), playedAfterFirst);
    for (int i = 0; i < 40 && !menu->tournament->YourNextFixture(); ++i) Steps(e, 2);
    ASSERT_TRUE(menu->tournament->YourNextFixture());
    Tap(e, std::string(kPage) + "/Hub/PlayBtn");
    Steps(e, 60);
    EXPECT_EQ(menu->currentPage, "Toss");
    EXPECT_EQ(GameData::GetOppCurrentTeam(),
              [&] {
                const Tournament& t = *menu->tournament->tournament;
                const TournamentFixture& f = t.fixtures[static_cast<size_t>(*menu->tournament->YourNextFixture())];
                return f.home == t.team ? f.away : f.home;
              }());
    engine::Prefs::Use(nullptr);
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace
}  // namespace frontend::desktop
