// Buying a stadium asks first, with its price; a tap that cannot buy says how many coins are
// still needed.

#include "presentation/pop_up_manager.h"
#include "presentation/toast.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class StadiumQuestionTest : public MenuSceneTest {
 protected:
  // The pop-up counts as showing only at full horizontal scale, so a check must come after
  // Settle(); mid-animation it would read as hidden.
  bool PopUpShows() { return engine.Find("Canvas/PopUp")->localScale.x == 1; }
  // Gives "" both when no toast exists and when its node is inactive, so an empty result means no
  // line is on screen.
  std::string Said() {
    Toast* t = Toast::instance.get();
    return t && t->node()->activeInHierarchy() ? t->lineTxt->text : "";
  }
};

TEST_F(StadiumQuestionTest, TooFewCoinsSaysHowManyMoreAndBuysNothing) {
  // The shortfall is price less coins: 2500 - 1200 = 1300. The 4999 case sits one coin under the
  // price, and 0 coins leaves the whole price.
  struct Case {
    int stadium, coins;
    const char* said;
  } const cases[] = {{2, 1200, "NOKKO costs 2500 coins: 1300 more needed"},
                     {3, 4999, "ROTERO costs 5000 coins: 1 more needed"},
                     {2, 0, "NOKKO costs 2500 coins: 2500 more needed"}};
  EnterMenu();
  GoToStadiums();
  EXPECT_EQ(Said(), "");
  // The cases share one menu, so each relies on the one before having left the page and locks
  // unchanged. Their texts differ, so a line left from the previous case would fail.
  for (const Case& c : cases) {
    GameData::SetCoins(c.coins);
    Tap("Canvas/StadiumSelectionPage/Stadium" + std::to_string(c.stadium));
    Settle();
    EXPECT_EQ(Said(), c.said);
    EXPECT_FALSE(PopUpShows());
    EXPECT_EQ(GameData::GetCoins(), c.coins);
    EXPECT_FALSE(GameData::IsStadiumUnlock(c.stadium));
    EXPECT_EQ(menu->currentPage, "StadiumSelection");
  }
}

TEST_F(StadiumQuestionTest, TheQuestionGivesThePriceAndOnlyYesSpendsTheCoins) {
  GameData::SetCoins(3000);
  EnterMenu();
  GoToStadiums();
  Tap("Canvas/StadiumSelectionPage/Stadium2");
  Settle();
  ASSERT_TRUE(PopUpShows());
  PopUpManager& ask = *PopUpManager::instance;
  EXPECT_EQ(ask.titleTxt->text, "BUY STADIUM");
  EXPECT_EQ(ask.destTTxt->text, "NOKKO");
  EXPECT_EQ(ask.destMTxt->text, "Buy it for 2500 coins?");
  EXPECT_EQ(ask.destBTxt->text, "You have 3000 coins");
  EXPECT_EQ(GameData::GetCoins(), 3000) << "spent before the answer";

  Tap("Canvas/PopUp/Box/YesNoGroup/No");
  Settle();
  EXPECT_FALSE(PopUpShows());
  EXPECT_EQ(GameData::GetCoins(), 3000);
  EXPECT_FALSE(GameData::IsStadiumUnlock(2));
  EXPECT_TRUE(menu->lockStadium2->activeSelf());
  EXPECT_EQ(menu->currentPage, "StadiumSelection");

  // Refusing left all 3000 coins, so this purchase ends at 3000 - 2500 = 500.
  BuyStadium(2);
  EXPECT_EQ(GameData::GetCoins(), 500);
  EXPECT_TRUE(GameData::IsStadiumUnlock(2));
  EXPECT_EQ(GameData::GetCurrentStadium(), 2);
  EXPECT_EQ(menu->currentPage, "PlayerStat");
}

}  // namespace
}  // namespace menu_test
