// The coin balance in the menu: the video button, the free-coins offer's cadence, video rewards
// with their message, the store links and the rating prompt at the scene's start.

#include "ads/ads_bridge.h"
#include "content/game_links.h"
#include "engine/platform/game_page.h"
#include "engine/ui/text.h"
#include "presentation/pop_up_manager.h"
#include "presentation/rating_handler.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

// Cases that watch a video keep one order: AdReady() first, then the tap or call that shows the
// ad, then ads.FinishViewing(), then a few frames before the balance is read.
class CoinsTest : public MenuSceneTest {
 protected:
  // Cases read the message's state from this node's x scale: 1 when it stands open, 0 when it is
  // not shown.
  engine::Node* PopUp() { return engine.Find("Canvas/PopUp"); }
  // Answers the ad load the menu's ads wrapper asked for, so the next request can show it.
  void AdReady() {
    ASSERT_GT(StepUntil([&] { return ads.pendingLoads() > 0; }, 300), 0);
    ads.SucceedLoad();
    Step(2);
  }
};

TEST_F(CoinsTest, VideoButtonShowsBelowFiveHundredAtTheStartOnly) {
  struct Case {
    int coins;
    bool shown;
  };
  // 499 and 500 pin the limit from both sides. The balance is set before the scene loads, because
  // the button is decided at the scene's start.
  for (Case c : {Case{0, true}, Case{499, true}, Case{500, false}, Case{2000, false}}) {
    SCOPED_TRACE(c.coins);
    GameData::SetCoins(c.coins);
    if (!menu) {
      EnterMenu();
    } else {
      engine.scenes().RequestLoad("Menu");
      Step(2);
      // The reload builds a new Menu, so the fixture's pointer has to be taken again before the
      // checks below.
      menu = Menu::instance.get();
    }
    EXPECT_EQ(menu->rewardVideoBtn->activeSelf(), c.shown);
    EXPECT_EQ(menu->coinsTxt->text, std::to_string(c.coins));
  }
}

TEST_F(CoinsTest, TwoVideosPayTwoThousandWithAMessageEach) {
  EnterMenu();
  Tap("Canvas/TitlePage/PlayHolder/PlayBtn");
  Settle();
  AdReady();
  Tap("Canvas/TopBar/RewardVideoBtn");
  ASSERT_TRUE(ads.FinishViewing());
  Step(3);
  EXPECT_EQ(GameData::GetCoins(), 1000);
  EXPECT_EQ(menu->coinsTxt->text, "1000");
  // The coins are there after 3 frames, but the message needs longer to open to its full scale.
  Step(30);
  ASSERT_EQ(PopUp()->localScale.x, 1);
  EXPECT_EQ(PopUpManager::instance->destMTxt->text, "You just reward some Coins");

  AdReady();  // the wrapper reloads 2 s after the close
  // Yes on the message itself asks for the second video, so the balance goes from 1000 to 2000
  // without the top bar's button.
  Tap("Canvas/PopUp/Box/YesNoGroup/Yes");
  ASSERT_TRUE(ads.FinishViewing());
  Step(3);
  EXPECT_EQ(GameData::GetCoins(), 2000);
  Step(30);
  EXPECT_EQ(PopUp()->localScale.x, 1);  // shown again after closing for the second video
  EXPECT_EQ(menu->rewardType, "Coins");
  EXPECT_TRUE(menu->rewardVideoBtn->activeSelf());  // decided at the scene's start only
}

TEST_F(CoinsTest, RewardWithoutAMenuRequestPaysNothing) {
  EnterMenu();
  AdReady();
  // Shown through the bridge directly, so no button of the menu has asked for a reward.
  AdsBridge::ShowRewardVideo(1);
  ASSERT_TRUE(ads.FinishViewing());
  // Longer than the 33 frames the paid case allows its message, so a scale of 0 means none was
  // opened.
  Step(40);
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(PopUp()->localScale.x, 0);
}

TEST_F(CoinsTest, FreeCoinsOfferOnTheThirdAndSeventhShowingThenEveryFourth) {
  EnterMenu();
  GoToStadiums();
  std::vector<int> offered;
  // GoToStadiums() made the first showing, and each pass ends by going back and confirming the
  // team again, which brings up the next one.
  for (int showing = 1; showing <= 15; ++showing) {
    if (menu->freeDealCoins->activeSelf()) {
      offered.push_back(showing);
      Tap("Canvas/StadiumSelectionPage/FreeDealCoins/Box/NoBtn");
      EXPECT_FALSE(menu->freeDealCoins->activeSelf());
    }
    Back();
    Settle();
    Tap("Canvas/TeamSelectionPage/ConfirmBtn");
    Settle();
  }
  EXPECT_EQ(offered, (std::vector<int>{3, 7, 11, 15}));
}

TEST_F(CoinsTest, FreeCoinsOfferWaitsForABalanceOfFiveHundredOrLess) {
  GameData::SetCoins(501);
  EnterMenu();
  GoToStadiums();
  // These passes are showings 2 to 4. The third would bring the offer, but 501 coins hold it back.
  for (int i = 0; i < 3; ++i) {
    Back();
    Settle();
    Tap("Canvas/TeamSelectionPage/ConfirmBtn");
    Settle();
    EXPECT_FALSE(menu->freeDealCoins->activeSelf());
  }
  GameData::SetCoins(500);
  Back();
  Settle();
  Tap("Canvas/TeamSelectionPage/ConfirmBtn");
  Settle();
  // This is the fifth showing, off the usual 3, 7, 11 cadence: the offer held back earlier comes
  // as soon as the balance allows it.
  EXPECT_TRUE(menu->freeDealCoins->activeSelf());
  AdReady();
  Tap("Canvas/StadiumSelectionPage/FreeDealCoins/Box/YesBtn");
  EXPECT_FALSE(menu->freeDealCoins->activeSelf());
  ASSERT_TRUE(ads.FinishViewing());
  Step(3);
  EXPECT_EQ(GameData::GetCoins(), 1500);
}

TEST_F(CoinsTest, StoreLinksOpenTheirAddresses) {
  EnterMenu();
  Tap("Canvas/TitlePage/MoreGamesHolder/MoreGamesBtn");
  Tap("Canvas/TitlePage/SettingsHolder/SettingsBtn");
  Settle();
  Tap("Canvas/SettingsPage/Box/RateBtn");
  // Compared in the order of the taps, and before the share call below, so nothing that call opens
  // could count here.
  EXPECT_EQ(opened, (std::vector<std::string>{engine::GamePageAddress(content::links::kMoreGamesPage),
                                              engine::GamePageAddress(content::links::kRatePage)}));
  menu->OnCallBackWhatsAppGroupShare();
  EXPECT_FALSE(menu->whatsAppShareBtn->activeSelf());
}

TEST_F(CoinsTest, SoundSwitchOnTheSettingsPage) {
  EnterMenu();
  EXPECT_EQ(engine::Prefs::GetString(GameData::kSound), "On");
  Tap("Canvas/TitlePage/SettingsHolder/SettingsBtn");
  Settle();
  Tap("Canvas/SettingsPage/Box/SoundSwitch");
  EXPECT_EQ(engine::Prefs::GetString(GameData::kSound), "Off");
  // The switch acts at once on the listener's volume as well as on the stored value.
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  Tap("Canvas/SettingsPage/Box/SoundSwitch");
  EXPECT_EQ(engine::Prefs::GetString(GameData::kSound), "On");
  EXPECT_EQ(engine::AudioListener::volume(), 1);
}

// Off until the player turns it on; the caption says which, and the store keeps it.
TEST_F(CoinsTest, AutoReplaySwitchOnTheSettingsPage) {
  EnterMenu();
  EXPECT_FALSE(GameData::IsAutoReplayOn());
  Tap("Canvas/TitlePage/SettingsHolder/SettingsBtn");
  Settle();
  // Finds the label anew on each call, so every check reads the text as it is after the latest
  // tap.
  auto caption = [&] {
    return engine.Find("Canvas/SettingsPage/Box/AutoReplaySwitch/Text")->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(caption(), "OFF");
  Tap("Canvas/SettingsPage/Box/AutoReplaySwitch");
  EXPECT_EQ(engine::Prefs::GetInt(GameData::kAutoReplay), 1);
  EXPECT_EQ(caption(), "ON");
  Tap("Canvas/SettingsPage/Box/AutoReplaySwitch");
  EXPECT_EQ(engine::Prefs::GetInt(GameData::kAutoReplay), 0);
  EXPECT_EQ(caption(), "OFF");
}

class RatingPromptTest : public MenuSceneTest {
 protected:
  // Looked up by path each time, so it still finds the panel after a test reloads the scene.
  engine::Node* Panel() { return engine.Find("Canvas/Rating/Panel"); }
};

TEST_F(RatingPromptTest, NoPromptBeforeACompletedMatch) {
  EnterMenu();
  EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(RatingPromptTest, ThreeStarsCloseTheNewPromptForGood) {
  // Set before the menu is entered, since the prompt is decided when the scene starts.
  GameData::canRate = true;
  EnterMenu();
  ASSERT_TRUE(Panel()->activeSelf());
  EXPECT_TRUE(engine.Find("Canvas/Rating/Panel/Box/Hint")->activeSelf());
  Tap("Canvas/Rating/Panel/Box/Star3");
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(engine::Prefs::GetString(GameData::kIsRated), "true");
  GameData::canRate = true;  // another match, another visit: still never asked again
  engine.scenes().RequestLoad("Menu");
  Step(2);
  // canRate is on again, so only the stored rating can keep the prompt away.
  EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(RatingPromptTest, FourStarsKeepThePromptOpenAndCancelPostpones) {
  GameData::canRate = true;
  EnterMenu();
  Tap("Canvas/Rating/Panel/Box/CloseBtn");
  EXPECT_FALSE(Panel()->activeSelf());
  // CloseBtn stored no rating, so the prompt returns on the next load without canRate being set
  // again.
  engine.scenes().RequestLoad("Menu");
  Step(2);
  ASSERT_TRUE(Panel()->activeSelf());
  Tap("Canvas/Rating/Panel/Box/Star4");
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_TRUE(engine.Find("Canvas/Rating/Panel/Box/CancleBtn")->activeSelf());
  // The rating is stored at the star tap, while the prompt is still open.
  EXPECT_EQ(engine::Prefs::GetString(GameData::kIsRated), "true");
  Tap("Canvas/Rating/Panel/Box/CancleBtn");
  // Checked after both taps: together they open the rating page exactly once.
  EXPECT_EQ(opened, (std::vector<std::string>{engine::GamePageAddress(content::links::kRatePage)}));
}

}  // namespace
}  // namespace menu_test
