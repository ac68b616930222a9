// Match length, difficulty and the stadiums: the selected buttons, lock marks, purchase and the
// fee check.

#include <cctype>
#include <vector>

#include "content/art/menu_art.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/pop_up_manager.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

// The selection checks compare a button's sprite with this set: yellow marks the chosen option,
// gray the others.
const auto& Sprites() {
  return content::art::GetMenuSprites();
}

// The stored values are written before EnterMenu so that the menu finds them when it starts. A tap
// then moves the yellow mark and stores the new number.
TEST_F(MenuSceneTest, StoredLengthAndDifficultyArePreselectedAndTapsStoreNewOnes) {
  engine::Prefs::SetInt(GameData::kCurrentOvers, 10);
  engine::Prefs::SetInt(GameData::kCurrentDifficulty, 3);
  EnterMenu();
  EXPECT_EQ(menu->currentOverSelected, 10);
  EXPECT_EQ(menu->tenOvers.img->sprite, Sprites().yellow);
  EXPECT_EQ(menu->twoOvers.img->sprite, Sprites().gray);
  EXPECT_EQ(menu->hardDifficulty.img->sprite, Sprites().yellow);
  EXPECT_EQ(menu->easyDifficulty.img->sprite, Sprites().gray);
  // Fifty overs is not the chosen length, yet its label has turned black: matching a stored length
  // restyles the unselected buttons too. With no match the label stays white, as the next test
  // shows.
  EXPECT_EQ(menu->fiftyOvers.txt->color, engine::Color(0, 0, 0, 1));

  Tap("Canvas/TitlePage/PlayHolder/PlayBtn");
  Settle();
  Tap("Canvas/MatchPage/Box/Overs50");
  // The page stays open after either choice, so both taps can follow each other without a Settle.
  Tap("Canvas/MatchPage/Box/DifficultyMEDIUM");
  EXPECT_EQ(GameData::GetCurrentOvers(), 50);
  EXPECT_EQ(GameData::GetCurrentDifficulty(), 2);
  EXPECT_EQ(menu->fiftyOvers.img->sprite, Sprites().yellow);
  EXPECT_EQ(menu->tenOvers.img->sprite, Sprites().gray);
  EXPECT_EQ(menu->mediumDifficulty.img->sprite, Sprites().yellow);
  EXPECT_EQ(menu->hardDifficulty.img->sprite, Sprites().gray);
  Tap("Canvas/MatchPage/Box/Match3");
  EXPECT_EQ(GameData::GetMatch(), 3);
}

// The stored 7 is none of 2, 5, 10, 20 and 50, so no button turns yellow and no label turns black.
TEST_F(MenuSceneTest, StoredLengthOutsideTheFiveLeavesTheButtonsAsBuilt) {
  engine::Prefs::SetInt(GameData::kCurrentOvers, 7);
  EnterMenu();
  for (TextAndImage* b : {&menu->twoOvers, &menu->fiveOvers, &menu->tenOvers, &menu->twentyOvers,
                          &menu->fiftyOvers}) {
    EXPECT_EQ(b->img->sprite, Sprites().gray);
    EXPECT_EQ(b->txt->color, engine::Color::White());
  }
}

// The pop-up is told open by its scale, not by being active. Only an x scale of exactly 1 counts,
// so a test should let the page settle before it asks, and must enter the menu first because the
// node is dereferenced without a check.
class StadiumTest : public MenuSceneTest {
 protected:
  engine::Node* PopUp() { return engine.Find("Canvas/PopUp"); }
  bool PopUpShows() { return PopUp()->localScale.x == 1; }
};

// A locked stadium's padlock and price sit between its name and its fee, covering neither.
TEST_F(StadiumTest, ThePadlockLeavesTheNameAndTheFeeReadable) {
  EnterMenu();
  GoToStadiums();
  // Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so
  // touching edges pass: spans 0 to 10 and 10 to 20 give 10 < 10, which is false.
  auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
  };
  // Stadiums 2 and 3 are the ones that start locked.
  for (int n : {2, 3}) {
    const std::string card = "Canvas/StadiumSelectionPage/Stadium" + std::to_string(n);
    engine::Node* lock = engine.Find(card + "/Lock");
    ASSERT_TRUE(lock && lock->activeInHierarchy());
    // Whatever the lock draws: its own picture and its children's.
    std::vector<const engine::Node*> drawn;
    if (lock->GetComponent<engine::Image>()) drawn.push_back(lock);
    for (const engine::Node* c : lock->children()) drawn.push_back(c);
    // With nothing collected the loops below would compare nothing and the test would pass without
    // proof.
    ASSERT_FALSE(drawn.empty());
    for (const engine::Node* d : drawn)
      for (const char* label : {"/Name", "/FeeCaption", "/Fee"})
        EXPECT_FALSE(
            overlap(engine::ScreenRectOf(*d), engine::ScreenRectOf(*engine.Find(card + label))))
            << card << "/Lock/" << d->name << " over " << label;
  }
}

// The name on the stadium page is the one the match preview shows for the stadium chosen.
TEST_F(StadiumTest, EachStadiumHasOneNameOnThePageAndInThePreview) {
  GameData::SetCoins(3000);
  EnterMenu();
  GoToStadiums();
  // A copy is taken before the purchase, since the text is changed to capitals further down and
  // the page's own label must stay as it is.
  std::string shown = menu->stadiumNameTxt[2]->text;
  BuyStadium(2);
  Settle();
  ASSERT_EQ(GameData::GetCurrentStadium(), 2);
  // The preview gives the name in capitals. The cast to unsigned char is needed because toupper is
  // undefined for a negative char.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(shown, GameData::GetCurrentStadiumAsString());
  // The other grounds, named by the page and by the preview that reads the stored number.
  for (int n : {1, 3}) {
    std::string page = menu->stadiumNameTxt[n]->text;
    for (char& c : page) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Writing the number directly spares a purchase: after the second stadium only 500 coins are
    // left, and the third costs 5000.
    engine::Prefs::SetInt(GameData::kCurrentStadium, n);
    EXPECT_EQ(page, GameData::GetCurrentStadiumAsString()) << "stadium " << n;
  }
}

TEST_F(StadiumTest, FreshInstallationPlaysOnlyTheFirstStadium) {
  EnterMenu();
  GoToStadiums();
  // These lists are indexed by stadium number, so the entries checked start at 1. The numbers
  // shown are the fees to play, not the prices to buy.
  EXPECT_EQ(menu->prices_StadiumTxt[1]->text, "0");
  EXPECT_EQ(menu->prices_StadiumTxt[2]->text, "500");
  EXPECT_EQ(menu->prices_StadiumTxt[3]->text, "1000");
  EXPECT_EQ(menu->stadiumNameTxt[1]->text, "Roma");
  EXPECT_EQ(menu->stadiumNameTxt[2]->text, "Nokko");
  EXPECT_EQ(menu->stadiumNameTxt[3]->text, "Rotero");
  EXPECT_TRUE(menu->lockStadium2->activeSelf());
  EXPECT_TRUE(menu->lockStadium3->activeSelf());
  for (int n : {2, 3}) {
    Tap("Canvas/StadiumSelectionPage/Stadium" + std::to_string(n));
    Settle();
    EXPECT_EQ(menu->currentPage, "StadiumSelection");
    // With no coins a tap on a locked stadium does not even ask the purchase question: the page
    // stays and nothing is stored.
    EXPECT_FALSE(PopUpShows());
    // The key itself is looked up, so a default value from a getter cannot hide that something was
    // stored.
    EXPECT_FALSE(engine::Prefs::HasKey(GameData::kCurrentStadium));
  }
  Tap("Canvas/StadiumSelectionPage/Stadium1");
  EXPECT_EQ(menu->currentPage, "PlayerStat");  // at once, no quarter-second gap
  EXPECT_EQ(GameData::GetCurrentStadium(), 1);
  EXPECT_EQ(GameData::GetCoins(), 0);
}

// Coins, a locked stadium tapped, and what follows: the price (2500 for the second, 5000 for the
// third) buys it whenever the coins reach it; the page then goes on only if the stadium's fee
// (500, 1000) is left, else the pop-up offers the coins page. The third is the night ground.
struct StadiumPurchase {
  int coins, stadium, coinsAfter;
  bool plays;  // on to the player's statistics; else the pop-up
};

class StadiumPurchaseTest : public StadiumTest,
                            public ::testing::WithParamInterface<StadiumPurchase> {};

// With 3000 coins the second stadium leaves 3000 - 2500 = 500, just its fee, and the page goes on.
// With 2999 it leaves 499, so the stadium is bought but the pop-up opens. The fee is only compared
// here, not taken, which is why 500 coins remain in the first case.
TEST_P(StadiumPurchaseTest, APriceBuysTheStadiumAndTheFeeLeftDecidesThePage) {
  const StadiumPurchase c = GetParam();
  GameData::SetCoins(c.coins);
  EnterMenu();
  GoToStadiums();
  // The question appears in each row because the coins always reach the price; BuyStadium relies
  // on that for its tap on Yes.
  BuyStadium(c.stadium);
  Settle();
  EXPECT_EQ(GameData::GetCoins(), c.coinsAfter);
  EXPECT_EQ(menu->coinsTxt->text, std::to_string(c.coinsAfter));
  EXPECT_TRUE(GameData::IsStadiumUnlock(c.stadium));
  EXPECT_FALSE((c.stadium == 2 ? menu->lockStadium2 : menu->lockStadium3)->activeSelf());
  if (c.stadium == 2) {
    EXPECT_TRUE(menu->lockStadium3->activeSelf()) << "only the third lock is left";
  }
  if (c.plays) {
    EXPECT_EQ(menu->currentPage, "PlayerStat");
    EXPECT_EQ(GameData::GetCurrentStadium(), c.stadium);
    EXPECT_EQ(engine::RenderSettings::Current().night, c.stadium == 3);
    EXPECT_FALSE(PopUpShows());
    // What follows concerns only the rows where the fee is not covered.
    return;
  }
  EXPECT_EQ(menu->currentPage, "StadiumSelection");
  ASSERT_TRUE(PopUpShows());
  EXPECT_EQ(PopUpManager::instance->destTTxt->text, "INSUFFICIENT COINS!");
  // Its Yes opens the coins page.
  Tap("Canvas/PopUp/Box/YesNoGroup/Yes");
  Settle();
  EXPECT_EQ(menu->currentPage, "Store");
  EXPECT_FALSE(PopUpShows());
}

// The rows sit on the limits: the exact price (2500, 5000), one coin short of the fee (2999), and
// price plus fee exactly (3000, 6000).
INSTANTIATE_TEST_SUITE_P(Stadiums, StadiumPurchaseTest,
                         ::testing::Values(StadiumPurchase{2500, 2, 0, false},
                                           StadiumPurchase{2999, 2, 499, false},
                                           StadiumPurchase{3000, 2, 500, true},
                                           StadiumPurchase{5000, 3, 0, false},
                                           StadiumPurchase{6000, 3, 1000, true}),
                         [](const auto& info) {
                           // Gives names such as 2500CoinsStadium2. GoogleTest needs them unique
                           // and made of letters, digits and underscores, so two rows may not
                           // share both coins and stadium.
                           return std::to_string(info.param.coins) + "CoinsStadium" +
                                  std::to_string(info.param.stadium);
                         });

TEST_F(StadiumTest, ABoughtStadiumIsNeverChargedAgain) {
  GameData::SetCoins(3000);
  EnterMenu();
  GoToStadiums();
  BuyStadium(2);
  // The price is taken during the tap on Yes, so the balance is already right before the page
  // settles.
  ASSERT_EQ(GameData::GetCoins(), 500);
  Settle();
  Back();
  Settle();
  ASSERT_EQ(menu->currentPage, "StadiumSelection");
  EXPECT_FALSE(menu->lockStadium2->activeSelf());
  // An owned stadium is chosen by the tap alone, with no question, and the remaining 500 still
  // covers its fee.
  Tap("Canvas/StadiumSelectionPage/Stadium2");
  EXPECT_EQ(GameData::GetCoins(), 500);
  EXPECT_EQ(menu->currentPage, "PlayerStat");
}

// 6000 coins pay the price of 5000 and leave the fee of 1000, so the choice goes through. The
// theme objects are checked without a Settle because they change during the tap.
TEST_F(StadiumTest, ChosenStadiumDressesTheMenuView) {
  GameData::SetCoins(6000);
  EnterMenu();
  GoToStadiums();
  BuyStadium(3);
  EXPECT_TRUE(menu->theme3Stuff[0]->activeSelf());
  EXPECT_FALSE(menu->theme1Stuff[0]->activeSelf());
}

}  // namespace
}  // namespace menu_test
