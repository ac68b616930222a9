// Walking the menu's pages by taps and the back key: where each page's elements end up, the
// back-key table, the exit page, the coins page and the hand-over to the squad scene.

#include <gmock/gmock.h>

#include "content/scenes/menu/menu_scene_parts.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "engine/tween/tween.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using engine::Vec3;

// Compares the components exactly, with no tolerance, so an animation has to land on its end value
// and not merely near it.
MATCHER_P(IsVec, v, "") {
  return arg.x == v.x && arg.y == v.y && arg.z == v.z;
}

TEST_F(MenuSceneTest, EveryWiredButtonReachesARegisteredOperation) {
  // The capture has to exist before the menu is entered, or errors logged while the scene is built
  // would be missed.
  engine::ScopedLogCapture capture;
  EnterMenu();
  EXPECT_FALSE(capture.sink.HasErrors());
  // An empty list would let the last loop of this test pass without checking a call.
  ASSERT_FALSE(content::menu_scene::WiredCalls().empty());
  // Every button the menu builds does something when tapped (the pop-up's Yes and Retry take
  // their action from each message).
  for (engine::Button* b : engine.FindComponents<engine::Button>(true)) {
    const std::string& name = b->node()->name;
    if (name == "Yes" || name == "Retry") continue;
    EXPECT_GE(b->onClick.sceneListenerCount(), 1) << name;
  }
  // Calls are wired by operation name, so a renamed or misspelt operation shows up here as one its
  // target has not registered.
  for (const auto& call : content::menu_scene::WiredCalls()) {
    ASSERT_TRUE(call.target);
    EXPECT_TRUE(call.target->messages().Has(call.operation)) << call.operation;
  }
}

// Follows the coins through the whole path: 3000 - 2500 for the stadium leaves 500, and the fee of
// 500 brings it to 0 only once the toss is decided.
TEST_F(MenuSceneTest, TitleThroughTossLoadsTheSquadSceneWithTheFeeTakenAfterTwoSeconds) {
  engine::Prefs::SetInt(GameData::kCoins, 3000);
  EnterMenu();
  EXPECT_EQ(menu->currentPage, "Title");
  GoToStadiums(2);
  EXPECT_EQ(GameData::GetMatch(), 2);
  EXPECT_EQ(GameData::GetYourCurrentTeam(), "India");
  EXPECT_EQ(GameData::GetOppCurrentTeam(), "Australia");
  BuyStadium(2);  // 2500 to buy, 500 to play
  EXPECT_EQ(GameData::GetCoins(), 500);
  EXPECT_EQ(menu->currentPage, "PlayerStat");
  Settle();
  Tap("Canvas/PlayerStatPage/ContinueBtn");
  Settle();
  ASSERT_EQ(menu->currentPage, "Toss");
  EXPECT_TRUE(menu->tossArea->activeSelf());

  // 51 is the lowest draw that gives Heads. The call is won, so the computer makes no draw of its
  // own and one number is enough.
  ArrangeDraws({51});  // Heads
  Tap("Canvas/TossPage/MakeACall/HeadsBtn");
  ASSERT_TRUE(menu->batBowlChooses->activeSelf());
  Tap("Canvas/TossPage/BatBowlChooses/BowlBtn");
  // Tap runs three frames and the choice is made in the first, so the moment of the decision lies
  // two frames before the current time. The delays below are measured from it.
  const double decided = engine.time() - 2 * test_support::kFrameDt;
  EXPECT_EQ(engine::Prefs::GetString(GameData::kYouChoose), "Bowl");
  EXPECT_EQ(GameData::currentInning, 1);
  EXPECT_EQ(OtherPages::action, "VS");

  // The checks at 1.9 and 2.1 seconds enclose the two-second mark: the coins must be untouched
  // before it and taken after it.
  StepUntil([&] { return engine.time() - decided >= 1.9; });
  EXPECT_EQ(GameData::GetCoins(), 500);
  StepUntil([&] { return engine.time() - decided >= 2.1; });
  EXPECT_EQ(GameData::GetCoins(), 0);
  EXPECT_EQ(menu->coinsTxt->text, "0");
  EXPECT_TRUE(menu->loadingPage->activeSelf());
  EXPECT_FALSE(menu->headerPanelOnToss->activeSelf());

  // The menu must still be active at 4.9 seconds. The load is due a tenth of a second later, so
  // the limit of 30 frames leaves room to spare, and the last check holds it to 5 seconds within
  // 0.05.
  StepUntil([&] { return engine.time() - decided >= 4.9; });
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
  StepUntil([&] { return engine.scenes().activeSceneName() == "GameStart"; }, 30);
  EXPECT_EQ(engine.scenes().activeSceneName(), "GameStart");
  EXPECT_NEAR(engine.time() - decided, 5.0, 0.05);
}

// Pages are hidden by moving them aside, so the positions are the proof of what shows: a page at x
// 0 is in view and one at 2048 or -2048 is out of it. Each Settle lets the animations finish
// before the exact comparisons.
TEST_F(MenuSceneTest, PageAnimationsEndWhereTheTableSays) {
  EnterMenu();
  Settle();
  EXPECT_THAT(menu->menu_Title->localScale, IsVec(Vec3::One()));
  // On the title page the top bar is parked 385 above its place; it comes down to 0 on the pages
  // after it.
  EXPECT_THAT(Pos(menu->topBar), IsVec(Vec3(0, 385, 0)));
  EXPECT_THAT(Pos(menu->menu_middle), IsVec(Vec3(-2048, 0, 0)));

  Tap("Canvas/TitlePage/PlayHolder/PlayBtn");
  // The top bar waits 0.12 s before it moves; the hidden title buttons are gone in 0.1 s.
  EXPECT_THAT(Pos(menu->topBar), IsVec(Vec3(0, 385, 0)));
  Settle();
  EXPECT_THAT(menu->menu_Title->localScale, IsVec(Vec3::Zero()));
  EXPECT_THAT(Pos(menu->menu_playBtn), IsVec(Vec3(1280, 0, 0)));
  EXPECT_THAT(Pos(menu->menu_moreGames), IsVec(Vec3(1280, 0, 0)));
  EXPECT_THAT(Pos(menu->setting_Title), IsVec(Vec3(-1320, 0, 0)));
  EXPECT_THAT(Pos(menu->topBar), IsVec(Vec3(0, 0, 0)));
  EXPECT_THAT(Pos(menu->menu_middle), IsVec(Vec3(0, 0, 0)));
  EXPECT_FALSE(menu->menuTitle_Player->activeSelf());

  Tap("Canvas/MatchPage/Box/Match1");
  Settle();
  // The match page leaves to the left, at -2048, while the pages after it leave to the right, at
  // 2048.
  EXPECT_THAT(Pos(menu->menu_middle), IsVec(Vec3(-2048, 0, 0)));
  EXPECT_THAT(Pos(menu->teamSel_middle), IsVec(Vec3(0, 0, 0)));
  Tap("Canvas/TeamSelectionPage/ConfirmBtn");
  Settle();
  EXPECT_THAT(Pos(menu->teamSel_middle), IsVec(Vec3(2048, 0, 0)));
  EXPECT_THAT(Pos(menu->stadiumSelectionPage), IsVec(Vec3(0, 0, 0)));
  Tap("Canvas/StadiumSelectionPage/Stadium1");
  Settle();
  EXPECT_THAT(Pos(menu->stadiumSelectionPage), IsVec(Vec3(2048, 0, 0)));
  EXPECT_THAT(Pos(menu->playerStatPage), IsVec(Vec3(0, 0, 0)));
  Tap("Canvas/PlayerStatPage/ContinueBtn");
  Settle();
  EXPECT_THAT(Pos(menu->playerStatPage), IsVec(Vec3(2048, 0, 0)));
  EXPECT_THAT(Pos(menu->tosePage), IsVec(Vec3(0, 0, 0)));
  // The toss page also changes the background and moves the 3D area to its own spot. Leaving for
  // the coins page has to undo both, as checked after the next tap.
  EXPECT_TRUE(menu->bg->GetBool("Out"));
  EXPECT_EQ(menu->threeDArea->node()->position(), menu->tosPos->position());
  Tap("Canvas/TopBar/PlusBtn");
  Settle();
  EXPECT_THAT(Pos(menu->tosePage), IsVec(Vec3(2048, 0, 0)));
  EXPECT_THAT(Pos(menu->storePage), IsVec(Vec3(0, 0, 0)));
  EXPECT_FALSE(menu->bg->GetBool("Out"));
  EXPECT_FALSE(menu->tossArea->activeSelf());
  EXPECT_EQ(menu->threeDArea->node()->position(), menu->defaultPos->position());
  Back();
  Settle();
  EXPECT_THAT(Pos(menu->storePage), IsVec(Vec3(2048, 0, 0)));
  EXPECT_TRUE(menu->storePage->activeSelf());  // hidden by position; it stays active
  EXPECT_EQ(menu->currentPage, "Toss");

  // Back to the title, then the settings page grows and shrinks.
  for (int i = 0; i < 5; ++i) {
    Back();
    Settle();
  }
  ASSERT_EQ(menu->currentPage, "Title");
  EXPECT_THAT(menu->menu_Title->localScale, IsVec(Vec3::One()));
  EXPECT_THAT(Pos(menu->menu_playBtn), IsVec(Vec3(0, 0, 0)));
  EXPECT_THAT(Pos(menu->setting_Title), IsVec(Vec3(0, 0, 0)));
  EXPECT_THAT(Pos(menu->topBar), IsVec(Vec3(0, 385, 0)));
  EXPECT_TRUE(menu->menuTitle_Player->activeSelf());
  Tap("Canvas/TitlePage/SettingsHolder/SettingsBtn");
  Settle();
  EXPECT_EQ(menu->currentPage, "Settings");
  EXPECT_THAT(menu->settingPage->localScale, IsVec(Vec3::One()));
  Back();
  Settle();
  EXPECT_THAT(menu->settingPage->localScale, IsVec(Vec3::Zero()));
  EXPECT_EQ(menu->currentPage, "Title");
}

// A phone may have no back key: the settings page closes with its own button, as the pop-ups do.
TEST_F(MenuSceneTest, TheSettingsPageClosesWithItsCloseButton) {
  EnterMenu();
  Settle();
  Tap("Canvas/TitlePage/SettingsHolder/SettingsBtn");
  Settle();
  ASSERT_EQ(menu->currentPage, "Settings");
  // The button has to leave the same end state as the back key: settings shrunk to zero, the title
  // at full size and current again.
  Tap("Canvas/SettingsPage/Box/CloseBtn");
  Settle();
  EXPECT_THAT(menu->settingPage->localScale, IsVec(Vec3::Zero()));
  EXPECT_EQ(menu->currentPage, "Title");
  EXPECT_THAT(menu->menu_Title->localScale, IsVec(Vec3::One()));
}

TEST_F(MenuSceneTest, BackKeyWalksBackOnePageAtATime) {
  EnterMenu();
  Settle();
  GoToToss();
  // Each row's second page is the next row's first, so the walk is one chain, and the check at the
  // top of the loop stops it at the first wrong page.
  const std::pair<const char*, const char*> steps[] = {{"Toss", "PlayerStat"},
                                                       {"PlayerStat", "StadiumSelection"},
                                                       {"StadiumSelection", "TeamSelection"},
                                                       {"TeamSelection", "Menu"},
                                                       {"Menu", "Title"},
                                                       {"Title", "Exit"},
                                                       {"Exit", "Title"}};
  for (auto [from, to] : steps) {
    ASSERT_EQ(menu->currentPage, from);
    Back();
    // The page that leaves stays current until the next one's show step, 0.25 s later.
    if (std::string(from) != "Title" && std::string(from) != "Exit") {
      EXPECT_EQ(menu->currentPage, from);
    }
    Settle();
    EXPECT_EQ(menu->currentPage, to);
  }
  EXPECT_FALSE(menu->exitPage->activeSelf());
  EXPECT_FALSE(engine::Tween::IsTweening(menu->menu_Title));  // the dismissal replays nothing
}

TEST_F(MenuSceneTest, ExitPageQuitsOnYes) {
  EnterMenu();
  // No Settle is needed around the exit page: it is current, and its buttons take taps, right
  // after the key.
  Back();
  EXPECT_EQ(menu->currentPage, "Exit");
  ASSERT_TRUE(menu->exitPage->activeSelf());
  Tap("Canvas/ExitPage/Box/NoBtn");
  EXPECT_EQ(menu->currentPage, "Title");
  EXPECT_FALSE(engine.quitRequested());
  Back();
  Tap("Canvas/ExitPage/Box/YesBtn");
  EXPECT_TRUE(engine.quitRequested());
}

// The first Back leaves the team page current until the show step runs, so the second is handled
// as a Back from the same page. It queues the match page's show step again instead of going on to
// the title.
TEST_F(MenuSceneTest, BackTwiceWithinAQuarterSecondRepeatsTheSameStep) {
  EnterMenu();
  GoToTeams();
  // Other calls may already be waiting, so the count is compared with this starting value and not
  // with zero.
  const size_t callsBefore = engine.pendingCallCount();
  Back();
  Back();
  EXPECT_EQ(menu->currentPage, "TeamSelection");
  EXPECT_EQ(engine.pendingCallCount(), callsBefore + 2);  // two show steps of the menu page
  Settle();
  EXPECT_EQ(menu->currentPage, "Menu");
  // Running the show step twice must still leave both pages exactly at their end positions.
  EXPECT_THAT(Pos(menu->menu_middle), IsVec(Vec3(0, 0, 0)));
  EXPECT_THAT(Pos(menu->teamSel_middle), IsVec(Vec3(2048, 0, 0)));
}

TEST_F(MenuSceneTest, CoinsPageReturnsToThePageItCameFrom) {
  EnterMenu();
  GoToStadiums();
  // The counter goes up each time the stadium page's show step runs. It is static, so the fixture
  // sets it back to 0 before each test.
  EXPECT_EQ(Menu::stadiumOpenCount, 1);
  Tap("Canvas/TopBar/PlusBtn");
  // The coins page becomes current during the tap, unlike a step back, and the page it was opened
  // from is kept in lastPage for the return.
  EXPECT_EQ(menu->currentPage, "Store");
  EXPECT_EQ(menu->lastPage, "StadiumSelection");
  Settle();
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "StadiumSelection");
  EXPECT_THAT(Pos(menu->stadiumSelectionPage), IsVec(Vec3(0, 0, 0)));
  EXPECT_EQ(Menu::stadiumOpenCount, 2);  // its show step ran again
  // Opened from the coins page itself there is no page to go back to.
  Tap("Canvas/TopBar/PlusBtn");
  Settle();
  // The first tap stored StadiumSelection as the last page. This one overwrites it with Store, so
  // Back leads to the coins page again.
  Tap("Canvas/TopBar/PlusBtn");
  Settle();
  EXPECT_EQ(menu->lastPage, "Store");
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "Store");
}

// Once bat or bowl is chosen the load is already under way. Back still changes the page, but it
// must not cancel the load.
TEST_F(MenuSceneTest, BackDuringTheHandOverStillLoadsTheSquadScene) {
  EnterMenu();
  GoToToss();
  // The draw is arranged only after the walk to the toss, directly before the call, so that no
  // other draw can use it up.
  ArrangeDraws({51});  // Heads: the call is won
  Tap("Canvas/TossPage/MakeACall/HeadsBtn");
  ASSERT_TRUE(menu->batBowlChooses->activeSelf());
  Tap("Canvas/TossPage/BatBowlChooses/BatBtn");
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "PlayerStat");
  // 400 frames are more than six seconds, enough for the five-second hand-over even though Back
  // and Settle have used part of it.
  EXPECT_GT(StepUntil([&] { return engine.scenes().activeSceneName() == "GameStart"; }, 400), 0);
}

}  // namespace
}  // namespace menu_test
