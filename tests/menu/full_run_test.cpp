// The whole game once: the loader, the menu set up by taps, the squad scene and a 2-over match
// played through the pointer, and back to the menu; then what the store keeps.

#include "content/scenes/game/game_scene.h"
#include "content/scenes/loader/loader_scene.h"
#include "content/scenes/squad/squad_scene.h"
#include "frontend/session/autopilot.h"
#include "presentation/rating_handler.h"
#include "squad/stadium_fees.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class FullRunTest : public MenuSceneTest {};

TEST_F(FullRunTest, LoaderMenuSquadAndATwoOverMatchBackToTheMenu) {
  GameData::SetCoins(3000);
  engine.scenes().Add("Loader", content::BuildLoaderScene);
  engine.scenes().Add("Menu", content::BuildMenuScene);
  engine.scenes().Add("GameStart", content::BuildSquadScene);
  engine.scenes().Add("Game", content::BuildGameScene);
  int menuLoads = 0, gameLoads = 0;
  engine.scenes().onSceneLoaded = [&](int index) {
    if (index == 1) ++menuLoads;
    if (index == 3) ++gameLoads;
  };
  engine.LoadSceneNow(0);
  ASSERT_GT(StepUntil([&] { return menuLoads == 1; }, 60 * 4), 170);  // 3 s of splash
  Step();
  menu = Menu::instance.get();
  ASSERT_NE(menu, nullptr);

  // The player's choices in the menu, by taps.
  Tap("Canvas/TitlePage/PlayHolder/PlayBtn");
  Settle();
  Tap("Canvas/MatchPage/Box/Overs2");
  Tap("Canvas/MatchPage/Box/DifficultyMEDIUM");
  Tap("Canvas/MatchPage/Box/Match1");
  Settle();
  Tap("Canvas/TeamSelectionPage/Your/Next");      // India -> England (Australia skipped)
  Tap("Canvas/TeamSelectionPage/Opponent/Next");  // Australia -> Pakistan (England skipped)
  ASSERT_EQ(menu->countryNameYourTxt->text, "England");
  ASSERT_EQ(menu->countryNameOpponentTxt->text, "Pakistan");
  Tap("Canvas/TeamSelectionPage/ConfirmBtn");
  Settle();
  BuyStadium(2);
  Settle();
  ASSERT_EQ(menu->currentPage, "PlayerStat");
  Tap("Canvas/PlayerStatPage/ContinueBtn");
  Settle();
  ArrangeDraws({1});  // Tails
  Tap("Canvas/TossPage/MakeACall/TailsBtn");
  Tap("Canvas/TossPage/BatBowlChooses/BatBtn");
  ASSERT_GT(StepUntil([&] { return engine.scenes().activeSceneName() == "GameStart"; }, 400), 0);
  EXPECT_EQ(GameData::GetCoins(), 0);

  // The squad scene and the match, played through the pointer.
  frontend::session::Autopilot pilot(engine, 5, 0.8);
  engine.SetInputSource(&pilot);
  const int maxFrames = 60 * 60 * 30;
  int f = 0;
  for (; f < maxFrames && menuLoads < 2; ++f) Step();
  ASSERT_EQ(menuLoads, 2) << "no return to the menu after " << f << " frames";
  EXPECT_GE(gameLoads, 2);
  Step();

  const int s1 = GameData::GetTotalScore(1), s2 = GameData::GetTotalScore(2);
  const bool won = s1 >= s2;  // England batted first
  const int reward = won ? stadium_fees::requiredMonenyToPlay[2] + 10 * s1 : 0;
  // A claimed win pays the reward (doubled only through a video, which this run never watches).
  EXPECT_EQ(GameData::GetCoins(), reward);
  EXPECT_EQ(GameData::GetYourCurrentTeam(), "England");
  EXPECT_EQ(GameData::GetOppCurrentTeam(), "Pakistan");
  EXPECT_EQ(GameData::GetCurrentOvers(), 2);
  EXPECT_EQ(GameData::GetCurrentDifficulty(), 2);
  EXPECT_EQ(GameData::GetMatch(), 1);
  EXPECT_EQ(GameData::GetCurrentStadium(), 2);
  EXPECT_TRUE(GameData::IsStadiumUnlock(2));
  EXPECT_FALSE(GameData::IsStadiumUnlock(3));
  EXPECT_EQ(engine::Prefs::GetString(GameData::kYouChoose), "Bat");
  EXPECT_EQ(engine::Prefs::GetString(GameData::kSound), "On");

  // The menu again: last match's teams preselected, and the rating prompt after a match.
  menu = Menu::instance.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentPage, "Title");
  EXPECT_EQ(menu->currentIndexYourTeam, 2);
  EXPECT_EQ(menu->currentIndexOpponentTeam, 3);
  EXPECT_EQ(menu->coinsTxt->text, std::to_string(reward));
  EXPECT_TRUE(RatingHandler::instance->panel->activeSelf());
}

}  // namespace
}  // namespace menu_test
