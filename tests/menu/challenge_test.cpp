// The daily challenge from the title page, by taps: its page (left by the back key), PLAY into
// the day's situation, the window closed in the middle of the chase and CONTINUE taking it up
// again as a challenge, which ends with its caption, a day on the streak, no line in RECORDS and
// coins for the runs made in it only.

#include "content/scenes/game/game_scene.h"
#include "content/scenes/squad/squad_scene.h"
#include "engine/core/time.h"
#include "frontend/session/autopilot.h"
#include "match/game_manager.h"
#include "match_state/daily_challenge.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "menu/challenge_page.h"
#include "squad/stadium_fees.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

constexpr const char* kDay = "2027-01-03";

class ChallengeTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    DailyChallengeStore::todayForTests = kDay;
    engine.scenes().Add("Loader", [](engine::Engine&) {});
    engine.scenes().Add("Menu", content::BuildMenuScene);
    engine.scenes().Add("GameStart", content::BuildSquadScene);
    engine.scenes().Add("Game", content::BuildGameScene);
    engine.scenes().Add("Closed", [](engine::Engine&) {});
    engine.scenes().onSceneLoaded = [this](int index) {
      if (index == 1) ++menuLoads;
    };
  }
  void TearDown() override {
    DailyChallengeStore::todayForTests.clear();
    DailyChallengeStore::linkedDate.clear();
    engine::Time::SetTimeScale(1);
    MenuSceneTest::TearDown();
    engine::Prefs::Use(nullptr);
  }
  std::string Scene() { return std::string(engine.scenes().activeSceneName()); }

  void OpenMenu() {
    engine.SetInputSource(&input);
    engine.LoadSceneNow(1);
    Step();
    menu = Menu::instance.get();
    ASSERT_NE(menu, nullptr);
    Settle();
  }

  int menuLoads = 0;
};

TEST_F(ChallengeTest, TappedFromTheTitleContinuedAfterAClosedWindowAndCountedOnTheStreak) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  // The page, and the back key back to the title page.
  Tap("Canvas/TitlePage/ChallengeHolder/ChallengeBtn");
  Settle();
  ASSERT_EQ(menu->currentPage, "Challenge");
  const daily_challenge::Situation s = menu->challenge->situation;
  EXPECT_EQ(s.date, kDay);
  EXPECT_EQ(menu->challenge->needTxt->text, daily_challenge::NeedLine(s));
  EXPECT_EQ(menu->challenge->streakTxt->text, "STREAK 0 DAYS   BEST 0   DAYS WON 0");
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "Title");
  Tap("Canvas/TitlePage/ChallengeHolder/ChallengeBtn");
  Settle();
  Tap("Canvas/ChallengePage/PlayBtn");
  Back();  // the hand-over to the match goes on whatever the back key says
  EXPECT_EQ(menu->currentPage, "Loading");
  const int coins = GameData::GetCoins();

  // The autopilot plays into the chase; the window closes at the second delivery's preparation.
  frontend::session::Autopilot pilot(engine, 5, 0.8);
  engine.SetInputSource(&pilot);
  ASSERT_GT(StepUntil([&] { return Scene() == "Game" && GameData::GetTotalBall() >= s.ballsBowled() + 2 &&
                                   engine::Prefs::GetInt(MatchResume::kDeliveryPrepared) == 1; },
                      60 * 60 * 5),
            0)
      << "the challenge never reached its second ball";
  EXPECT_EQ(DailyChallengeStore::Playing(), kDay);
  if (GameSave::instance) GameSave::instance->node()->Destroy();
  engine.LoadSceneNow(4);
  Step();
  engine::Time::SetTimeScale(1);
  GameData::currentInning = 1;
  ASSERT_NO_FATAL_FAILURE(OpenMenu());

  // CONTINUE takes the chase up again, still the day's challenge.
  engine::Node* resume = NodeAt("Canvas/TitlePage/ContinueHolder/ContinueBtn");
  ASSERT_TRUE(resume->activeInHierarchy());
  EXPECT_EQ(DailyChallengeStore::Playing(), kDay);
  Tap("Canvas/TitlePage/ContinueHolder/ContinueBtn");
  frontend::session::Autopilot next(engine, 11, 0.8);
  engine.SetInputSource(&next);
  std::string caption;
  const int loads = menuLoads;
  ASSERT_GT(StepUntil(
                [&] {
                  OtherPages* op = OtherPages::intance.get();
                  if (op && op->winnerCountryTxt && caption.empty() &&
                      op->winnerCountryTxt->text.rfind("CHALLENGE", 0) == 0)
                    caption = op->winnerCountryTxt->text;
                  return menuLoads > loads;
                },
                60 * 60 * 20),
            0)
      << "the challenge never came back to the menu";
  engine.SetInputSource(&input);
  Step();
  menu = Menu::instance.get();
  ASSERT_NE(menu, nullptr);
  Settle();

  const int first = GameData::GetTotalScore(1), second = GameData::GetTotalScore(2);
  const bool won = s.youBat ? second >= first : second <= first;
  EXPECT_EQ(caption, won ? "CHALLENGE WON" : "CHALLENGE LOST");
  EXPECT_FALSE(DailyChallengeStore::Playing());
  const daily_challenge::Streak streak = DailyChallengeStore::LoadStreak();
  EXPECT_EQ(streak.days, 1);
  EXPECT_EQ(streak.daysWon, won ? 1 : 0);
  EXPECT_EQ(streak.lastDay, *daily_challenge::DayNumber(kDay));
  EXPECT_TRUE(MatchRecords::Recent(5).empty()) << "a challenge is not a line of RECORDS";
  // A win pays the ground's base and the runs made in the challenge, and the page says so.
  const int made = (s.youBat ? second - s.score : 0);
  const int reward =
      won ? stadium_fees::requiredMonenyToPlay[stadium_fees::StadiumIndex(s.stadium)] + 10 * made : 0;
  const int gained = GameData::GetCoins() - coins;
  EXPECT_TRUE(gained == reward || gained == 2 * reward)  // a video may double it
      << "coins " << coins << " -> " << GameData::GetCoins() << ", reward " << reward;
  Back();  // the rating prompt a finished match brings up
  Settle();
  Tap("Canvas/TitlePage/ChallengeHolder/ChallengeBtn");
  Settle();
  EXPECT_EQ(menu->challenge->streakTxt->text,
            std::string("STREAK 1 DAY   BEST 1   DAYS WON ") + (won ? "1   TODAY: WON" : "0   TODAY: LOST"));
}

}  // namespace
}  // namespace menu_test
