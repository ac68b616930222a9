// The daily challenge in a real window, tapped with the X server's own pointer: CHALLENGE on
// the title page, PLAY on the day's page, and the match scene opens on the day's situation, its
// first ball bowled to the chase's score with the scoreboard's chase line up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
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

// Runs X tools at set moments of game time, from inside the game's own frame loop.
class XClicks : public engine::Behaviour {
 public:
  struct Step {
    double at;
    std::vector<std::string> argv;
  };
  std::vector<Step> steps;
  std::string log;

  void Update() override {
    while (next_ < steps.size() && engine::Time::timeAsDouble() >= steps[next_].at)
      tools_.push_back(std::make_unique<ChildProcess>(steps[next_++].argv, "", log));
  }

 private:
  size_t next_ = 0;
  std::vector<std::unique_ptr<ChildProcess>> tools_;
};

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
    e.scenes().onSceneLoaded = [&](int index) {
      if (atMatch || e.scenes().NameOf(index) != "Game") return;
      atMatch = StoreAtMatch{GameData::currentInning, GameData::GetTotalScore(1) + 1,
                             GameData::GetTotalScore(2),
                             engine::Prefs::GetInt(GameData::TotalWicketKey(2)),
                             engine::Prefs::GetInt(GameData::TotalBallKey(2)),
                             GameData::GetYourCurrentTeam()};
    };
    e.LoadSceneNow(kMenuScene);
    auto* clicks = e.CreateNode("XClicks")->AddComponent<XClicks>();
    clicks->log = dir + "/xdotool.log";
    clicks->steps = {{kSettled, Click(buttons.challenge)}, {kSettled + 1.5, Click(buttons.play)}};
    frontend::Options o;
    o.mute = true;
    o.screenshotPath = dir + "/match.png";
    // The loading page, the computer's choice of bowler and the run-up of the first ball.
    o.screenshotAt = kSettled + 16;
    EXPECT_EQ(frontend::desktop::Run(e, o, nullptr), 0);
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
