// A match survives a closed tab or window: the store keeps the match in progress, the title page
// offers CONTINUE with the score, and the match goes on from the start of the delivery in
// progress (or the team sheet that was open) with every ball counted once. HOME asks before
// the match is given up; the back key pauses and resumes.

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "content/scenes/game/game_scene.h"
#include "content/scenes/squad/squad_scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/session/autopilot.h"
#include "match/game_manager.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using Counts = std::tuple<int, int, int, int>;  // ball of the over, balls, runs, wickets

Counts InningsCounts() {
  return {GameData::GetCurrentBall(), GameData::GetTotalBall(), GameData::GetTotalScore(),
          GameData::GetTotalWicket()};
}

// The player's store file lives in a folder of its own, removed after the test.
struct StoreDir {
  StoreDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "continue-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~StoreDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

bool Prepared() {
  return engine::Prefs::GetInt(MatchResume::kDeliveryPrepared) == 1;
}

class ContinueTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine::Prefs::Use(engine::OpenSqlitePrefs(store()));
    engine.scenes().Add("Loader", [](engine::Engine&) {});
    engine.scenes().Add("Menu", content::BuildMenuScene);
    engine.scenes().Add("GameStart", content::BuildSquadScene);
    engine.scenes().Add("Game", content::BuildGameScene);
    engine.scenes().Add("Closed", [](engine::Engine&) {});  // nothing: the app is gone
    engine.scenes().onSceneLoaded = [this](int index) {
      if (index == 1) ++menuLoads;
    };
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    MenuSceneTest::TearDown();
    engine::Prefs::Use(nullptr);
  }
  std::filesystem::path store() const { return dir.path / "store.db"; }
  std::string Scene() { return std::string(engine.scenes().activeSceneName()); }

  // The menu set up by taps, the toss won and batting chosen; then the autopilot plays.
  void StartMatch() {
    GameData::SetCoins(3000);
    engine.LoadSceneNow(1);
    Step();
    menu = Menu::instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(NodeAt("Canvas/TitlePage/ContinueHolder/ContinueBtn")->activeInHierarchy());
    GoToToss(1);
    ArrangeDraws({1});  // Tails
    Tap("Canvas/TossPage/MakeACall/TailsBtn");
    Tap("Canvas/TossPage/BatBowlChooses/BatBtn");
    ASSERT_GT(StepUntil([&] { return Scene() == "GameStart"; }, 400), 0);
    engine.SetInputSource(&pilot);
  }

  // The app goes away. A killed browser runs nothing on the way out: what the store holds is
  // what it held at that frame, so the leaving scene writes into a throwaway store. A closed
  // window takes its scenes down with their last words to the store. Then a new run: the
  // memory-only state is gone and the menu opens on the same store.
  void CloseAndReopen(bool killed) {
    if (killed) engine::Prefs::Use(nullptr);
    if (GameSave::instance) GameSave::instance->node()->Destroy();
    engine.LoadSceneNow(4);
    Step();
    if (killed) engine::Prefs::Use(engine::OpenSqlitePrefs(store()));
    engine::Time::SetTimeScale(1);
    GameData::currentInning = 1;
    OtherPages::action = "VS";
    engine.SetInputSource(&input);
    engine.LoadSceneNow(1);
    Step();
    menu = Menu::instance.get();
    ASSERT_NE(menu, nullptr);
    Settle();
  }

  // The autopilot plays on to the result and the menu after it.
  void PlayToTheEnd() {
    frontend::session::Autopilot next(engine, 11, 0.8);
    engine.SetInputSource(&next);
    const int loads = menuLoads;
    StepUntil([&] { return menuLoads > loads; }, 60 * 60 * 30);
    ASSERT_GT(menuLoads, loads) << "the match never came back to the menu";
    Step();
    engine.SetInputSource(&input);
  }

  // Every delivery is booked once: the record of each innings adds up to the store's totals.
  void ExpectEveryBallCountedOnce() {
    std::optional<MatchRecord> m = MatchRecords::Latest();
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->finished);
    for (int inning : {1, 2}) {
      int legal = 0, runs = 0;
      for (const DeliveryFact& d : m->deliveries) {
        if (d.inning != inning) continue;
        if (!d.noBall) ++legal;
        runs += d.runs;
      }
      GameData::currentInning = inning;
      EXPECT_EQ(legal, GameData::GetTotalBall()) << "innings " << inning;
      EXPECT_EQ(runs, GameData::GetTotalScore(inning)) << "innings " << inning;
      EXPECT_LE(GameData::GetTotalBall(), 12) << "innings " << inning;
    }
    EXPECT_FALSE(MatchResume::HasMatch());
    EXPECT_FALSE(NodeAt("Canvas/TitlePage/ContinueHolder/ContinueBtn")->activeInHierarchy());
  }

  StoreDir dir;
  frontend::session::Autopilot pilot{engine, 5, 0.8};
  int menuLoads = 0;
};

struct Closing {
  const char* name;
  bool killed;     // a killed browser (no last words) or a closed window
  bool teamSheet;  // at the bowler's sheet after the first over, else mid-delivery
};

class ContinueAfterClosing : public ContinueTest,
                             public ::testing::WithParamInterface<Closing> {};

TEST_P(ContinueAfterClosing, GoesOnFromWhereItStoodWithEveryBallCountedOnce) {
  const Closing c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartMatch());

  // Play into the first innings, noting the counts each delivery's preparation leaves.
  Counts atPreparation{};
  bool wasPrepared = false;
  std::string first, second;
  const int frames = StepUntil(
      [&] {
        const bool prepared = Scene() == "Game" && Prepared();
        if (prepared && !wasPrepared) atPreparation = InningsCounts();
        wasPrepared = prepared;
        if (GameData::currentInning != 1) return false;
        if (c.teamSheet)
          return Scene() == "GameStart" &&
                 engine::Prefs::GetString(MatchResume::kAction) == "Bowler";
        // A ball in the air, a second after its release, in the first over's fourth delivery.
        GameManager* gm = GameManager::instance.get();
        return prepared && std::get<1>(atPreparation) >= 4 && gm && gm->releaseTime() >= 0 &&
               engine::Time::timeAsDouble() - gm->releaseTime() > 1.0;
      },
      60 * 60 * 10);
  ASSERT_GT(frames, 0) << "the moment to close never came";
  first = GameData::GetFirstStricker();
  second = GameData::GetSecondStricker();
  const int balls = c.teamSheet ? GameData::GetTotalBall() : std::get<1>(atPreparation) - 1;
  std::string team = GameData::GetYourCurrentTeam();
  std::transform(team.begin(), team.end(), team.begin(), [](unsigned char ch) {
    return static_cast<char>(std::toupper(ch));
  });
  const int runs = c.teamSheet ? GameData::GetTotalScore() : std::get<2>(atPreparation);
  const int wickets = c.teamSheet ? GameData::GetTotalWicket() : std::get<3>(atPreparation);

  ASSERT_NO_FATAL_FAILURE(CloseAndReopen(c.killed));

  // The title page offers the match with its score, as it stood at the delivery's start.
  engine::Node* resume = NodeAt("Canvas/TitlePage/ContinueHolder/ContinueBtn");
  ASSERT_TRUE(resume->activeInHierarchy());
  if (c.killed || c.teamSheet) {
    EXPECT_EQ(menu->continueScoreTxt->text,
              team + " " + std::to_string(runs) + "/" + std::to_string(wickets) + " (" +
                  std::to_string(balls / 6) + "." + std::to_string(balls % 6) + " OV)");
  }
  std::optional<MatchRecord> open = MatchRecords::Latest();
  ASSERT_TRUE(open.has_value());
  EXPECT_FALSE(open->finished) << "the kept match was dropped by the menu";
  Tap("Canvas/TitlePage/ContinueHolder/ContinueBtn");

  if (c.teamSheet) {
    ASSERT_GT(StepUntil([&] { return Scene() == "GameStart"; }, 300), 0);
    Step(5);
    EXPECT_TRUE(NodeAt("Canvas/BowlerSelection")->activeInHierarchy());
    // The over's end is not done again: the batsmen stay at the ends they changed to.
    EXPECT_EQ(GameData::GetFirstStricker(), first);
    EXPECT_EQ(GameData::GetSecondStricker(), second);
  } else {
    ASSERT_GT(StepUntil([&] { return Scene() == "Game" && Prepared(); }, 300), 0);
    EXPECT_EQ(GameData::currentInning, 1);
    if (c.killed) {
      // The delivery in progress is bowled again from its start.
      EXPECT_EQ(InningsCounts(), atPreparation);
      EXPECT_EQ(GameData::GetFirstStricker(), first);
    }
  }
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
  ExpectEveryBallCountedOnce();
}

INSTANTIATE_TEST_SUITE_P(
    Closings, ContinueAfterClosing,
    ::testing::Values(Closing{"KilledMidDelivery", true, false},
                      Closing{"WindowClosedMidDelivery", false, false},
                      Closing{"KilledAtTheBowlersSheet", true, true}),
    [](const ::testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

TEST_F(ContinueTest, HomeAsksFirstAndTheBackKeyPausesAndResumes) {
  ASSERT_NO_FATAL_FAILURE(StartMatch());
  ASSERT_GT(StepUntil([&] { return Scene() == "Game" && Prepared(); }, 60 * 60), 0);
  Step(30);
  engine.SetInputSource(&input);
  engine::Node* pause = NodeAt("Canvas/PausePage");
  engine::Node* ask = NodeAt("Canvas/PausePage/HomeConfirm");

  Back();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Back();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  Tap("Canvas/PauseButton");
  Tap("Canvas/PausePage/Home");
  EXPECT_TRUE(ask->activeInHierarchy());
  Step(300);
  EXPECT_EQ(Scene(), "Game") << "HOME left without asking";
  Tap("Canvas/PausePage/HomeConfirm/No");  // STAY
  EXPECT_FALSE(ask->activeInHierarchy());
  EXPECT_TRUE(pause->activeSelf());
  Tap("Canvas/PausePage/Home");
  Back();  // the back key answers "stay" too, and leaves the pause page open
  EXPECT_FALSE(ask->activeInHierarchy());
  EXPECT_TRUE(pause->activeSelf());

  Tap("Canvas/PausePage/Home");
  Tap("Canvas/PausePage/HomeConfirm/Yes");  // LEAVE
  EXPECT_TRUE(NodeAt("Canvas/LoadingPage")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_GT(StepUntil([&] { return menuLoads == 2; }, 600), 0) << "a hint stopped the way home";
  Step();
  Settle();
  EXPECT_FALSE(MatchResume::HasMatch());
  EXPECT_FALSE(NodeAt("Canvas/TitlePage/ContinueHolder/ContinueBtn")->activeInHierarchy());
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  EXPECT_TRUE(!latest || latest->finished) << "the match left by HOME was kept";
}

}  // namespace
}  // namespace menu_test
