// The daily challenge in a real window, tapped with the X server's own pointer: CHALLENGE on
// the title page, PLAY on the day's page, and the match scene opens on the day's situation, its
// first ball bowled to the chase's score with the scoreboard's chase line up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/render/renderers.h"
#include "engine/ui/rect_transform.h"
#include "frontend/desktop/desktop_app.h"
#include "match_state/daily_challenge.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "tests/desktop/child_process.h"
#include "tests/desktop/menu_layout.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

// A day on which you bat, so the computer picks its bowler and the match scene comes by itself.
constexpr const char* kDay = "2027-01-03";
constexpr const char* kChallengeButton = "Canvas/TitlePage/ChallengeHolder/ChallengeBtn";
constexpr const char* kChallengePlay = "Canvas/ChallengePage/PlayBtn";

// Runs X tools once the game is ready for each, from inside the game's own frame loop: the
// pointer's clicks come when the page they are for has come to rest, however long the X tools
// take to start. None comes before the window has held the keyboard focus a moment: the window
// layer drops a click that arrives within a few milliseconds of the window taking the focus
// (a click meant to focus a window is not a click on the game), and undrawn the game's time
// reaches the title page's rest within milliseconds of the window opening.
class XClicks : public engine::Behaviour {
 public:
  struct Step {
    std::function<bool()> ready;
    std::vector<std::string> argv;
  };
  std::vector<Step> steps;
  std::string log;

  void Update() override {
    const auto now = std::chrono::steady_clock::now();
    if (!focusedSince && SDL_GetKeyboardFocus()) focusedSince = now;
    if (!focusedSince || now - *focusedSince < std::chrono::milliseconds(200)) return;
    if (next_ < steps.size() && steps[next_].ready())
      tools_.push_back(std::make_unique<ChildProcess>(steps[next_++].argv, "", log));
  }

 private:
  std::optional<std::chrono::steady_clock::time_point> focusedSince;
  size_t next_ = 0;
  std::vector<std::unique_ptr<ChildProcess>> tools_;
};

// The menu's page `name` is current and its body at rest on the screen.
bool PageAtRest(const std::string& name, engine::Node* Menu::*body) {
  Menu* menu = Menu::Live();
  engine::Node* n = menu ? menu->*body : nullptr;
  return menu && menu->currentPage == name && n && std::fabs(n->localPosition.x) < 0.5f;
}

// Where the two buttons come to rest, from the headless menu's own layout (pixels, origin
// bottom left).
struct Buttons {
  engine::Vec2 challenge, play;
};

Buttons ChallengeButtons() {
  Buttons b;
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine e;
  content::RegisterScenes(e);
  e.SetScreenSize(1280, 720);
  e.LoadSceneNow(kMenuScene);
  while (e.time() < kSettled) e.Step(1.0f / 60);
  if (engine::Node* n = e.Find(kChallengeButton)) b.challenge = engine::ScreenCenterOf(*n);
  if (Menu* menu = e.FindComponent<Menu>()) menu->OnChallengePage();
  for (int i = 0; i < 90; ++i) e.Step(1.0f / 60);
  if (engine::Node* n = e.Find(kChallengePlay)) b.play = engine::ScreenCenterOf(*n);
  return b;
}

std::vector<std::string> Click(engine::Vec2 at) {
  return {"xdotool", "search", "--name", "^Cricket$", "mousemove", "--window", "%1",
          std::to_string(static_cast<int>(at.x)), std::to_string(static_cast<int>(720 - at.y)),
          "click", "1"};
}

struct StoreAtMatch {
  int inning = 0, target = 0, score = 0, wickets = 0, balls = 0;
  std::string team;
};

TEST(WindowChallenge, TappedFromTheTitlePageItOpensTheMatchOnTheDaysSituation) {
  ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
  DailyChallengeStore::todayForTests = kDay;
  const Buttons buttons = ChallengeButtons();
  ASSERT_GT(buttons.challenge.x, 0) << "no " << kChallengeButton;
  ASSERT_GT(buttons.play.x, 0) << "no " << kChallengePlay;
  std::vector<std::string> teams;
  for (const CountryDetail& c : content::MakeRoster().countryAndPlayer) teams.push_back(c.countryName);
  const daily_challenge::Situation s = daily_challenge::Draw(kDay, teams);
  ASSERT_TRUE(s.youBat) << "the test wants a day on which you bat";

  char tmpl[] = "/tmp/cricket_challenge_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  std::optional<StoreAtMatch> atMatch;
  std::string sceneAtEnd;
  {
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    // The help hints seen already: they hold the game's time until answered.
    GameData::SetSwipeHelpShownTo(1);
    GameData::SetBatsManMoveHelpShownTo(1);
    GameData::SetBowlerHelpShownTo(1);
    engine::RenderSettings::Reset();
    content::ResetSessionState();
    engine::Engine e;
    content::RegisterScenes(e);
    double matchLoadedAt = -1;
    e.scenes().onSceneLoaded = [&](int index) {
      if (atMatch || e.scenes().NameOf(index) != "Game") return;
      matchLoadedAt = e.time();
      atMatch = StoreAtMatch{GameData::currentInning, GameData::GetTotalScore(1) + 1,
                             GameData::GetTotalScore(2),
                             engine::Prefs::GetInt(GameData::TotalWicketKey(2)),
                             engine::Prefs::GetInt(GameData::TotalBallKey(2)),
                             GameData::GetYourCurrentTeam()};
    };
    e.LoadSceneNow(kMenuScene);
    auto* clicks = e.CreateNode("XClicks")->AddComponent<XClicks>();
    clicks->log = dir + "/xdotool.log";
    clicks->steps = {
        {[&] { return e.time() >= kSettled && PageAtRest("Title", &Menu::menu_challenge); },
         Click(buttons.challenge)},
        {[] { return PageAtRest("Challenge", &Menu::challengePage); }, Click(buttons.play)},
    };
    frontend::Options o;
    o.mute = true;
    o.screenshotPath = dir + "/match.png";
    // The first ball's run-up, or a give-up long after the taps should have led there. The
    // give-up is on the clock, not the game's time: undrawn, the game's time runs hundreds of
    // times faster than the X tools do, more so on a busy machine.
    const auto started = std::chrono::steady_clock::now();
    const auto due = [&]() -> std::optional<double> {
      if (matchLoadedAt >= 0) return matchLoadedAt + 4;
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) return e.time();
      return std::nullopt;
    };
    EXPECT_EQ(frontend::desktop::Run(e, o, nullptr, {}, due), 0);
    sceneAtEnd = e.scenes().activeSceneName();
    e.scenes().onSceneLoaded = nullptr;
  }
  DailyChallengeStore::todayForTests.clear();

  ASSERT_TRUE(atMatch.has_value()) << "the taps never reached the match scene (ended in "
                                   << sceneAtEnd << "); see " << dir;
  EXPECT_EQ(sceneAtEnd, "Game");
  EXPECT_EQ(atMatch->inning, 2);
  EXPECT_EQ(atMatch->target, s.target());
  EXPECT_EQ(atMatch->score, s.score);
  EXPECT_EQ(atMatch->wickets, s.wicketsDown);
  EXPECT_EQ(atMatch->balls, s.ballsBowled());
  EXPECT_EQ(atMatch->team, s.team);
  // The match drawn: the scoreboard's bar along the bottom and a world behind it.
  const PngImage shot = PngImage::Load(dir + "/match.png");
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(shot.DistinctColours(), 16);
  if (!HasFailure()) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace frontend::desktop
