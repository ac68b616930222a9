// The toss: the texts of a won and a lost call, the winner's choice, and the odds.

#include "content/roster/game_save_builder.h"
#include "engine/ui/text.h"
#include "presentation/skin_controller.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

// Plays the toss from the call to the loading of the match scene. FaceFor takes a seed and gives
// the face the next call will announce, so a test can win or lose on purpose. The outcome is read
// from the panels that are showing and from the stored kYouChoose, which holds the player's side
// whoever chose it. A decided toss starts a timed hand-off, so tests that toss repeatedly must
// stop it and clear its flag between calls. The last test leaves the toss itself and follows the
// kit of a Test match through the menu.
class TossTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    EnterMenu();
    GoToToss();
    // A fatal failure in SetUp skips the test body, so no test taps at a page that did not open.
    ASSERT_EQ(menu->currentPage, "Toss");
  }
  std::string Header() const { return menu->headerPanelOnTossTxt->text; }
  std::string Chosen() const { return menu->choosePanelTossTxt->text; }
  static std::string CallButton(const std::string& call) {
    return "Canvas/TossPage/MakeACall/" + call + "Btn";
  }
};

TEST_F(TossTest, ShowsTheCaptainsInTheirKitsAndTheCallPanel) {
  EXPECT_EQ(menu->captainYour->countryCode, "India");
  EXPECT_EQ(menu->captainOpp->countryCode, "Australia");
  EXPECT_EQ(menu->captainYour->shirt->material,
            GameSave::instance->GetMaterialOfCountry("India", "shirt"));
  EXPECT_TRUE(menu->makeACall->activeSelf());
  EXPECT_FALSE(menu->batBowlChooses->activeSelf());
}

TEST_F(TossTest, WonCallLetsThePlayerChoose) {
  const std::string face = FaceFor(21);
  Tap(CallButton(face));
  EXPECT_EQ(Header(), face + " it is! You now control the game!");
  EXPECT_FALSE(menu->makeACall->activeSelf());
  EXPECT_TRUE(menu->batBowlChooses->activeSelf());
  EXPECT_TRUE(menu->headerPanelOnToss->activeSelf());
  // Winning the call stores nothing yet; the key appears when the player taps Bat or Bowl.
  EXPECT_FALSE(engine::Prefs::HasKey(GameData::kYouChoose));
  Tap("Canvas/TossPage/BatBowlChooses/BatBtn");
  EXPECT_EQ(Chosen(), "You choose Bat");
  EXPECT_EQ(engine::Prefs::GetString(GameData::kYouChoose), "Bat");
  EXPECT_FALSE(menu->headerPanelOnToss->activeSelf());
  EXPECT_TRUE(menu->choosePanelToss->activeSelf());
  EXPECT_FALSE(menu->batBowlChooses->activeSelf());
}

TEST_F(TossTest, LostCallAnnouncesTheCoinAndTheComputerChooses) {
  const std::string face = FaceFor(22);
  const std::string call = face == "Heads" ? "Tails" : "Heads";
  Tap(CallButton(call));
  EXPECT_EQ(Header(), face + " it is! Opponent now control the game!");
  EXPECT_FALSE(menu->batBowlChooses->activeSelf());
  EXPECT_TRUE(menu->choosePanelToss->activeSelf());
  const std::string youChoose = engine::Prefs::GetString(GameData::kYouChoose);
  ASSERT_TRUE(youChoose == "Bat" || youChoose == "Bowl");
  // The stored word is the player's side while the panel names the opponent's, so they are
  // opposites: "Bat" in the store goes with "Opponent choose Bowl".
  EXPECT_EQ(Chosen(), std::string("Opponent choose ") + (youChoose == "Bat" ? "Bowl" : "Bat"));
  EXPECT_EQ(OtherPages::action, "VS");
}

// The call is compared with its case, so "heads" loses even when the coin lands on Heads. A single
// seed could lose by the coin alone, hence forty of them.
TEST_F(TossTest, CallInTheWrongCaseAlwaysLoses) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const std::string face = FaceFor(seed);
    menu->OnCallChance("heads");
    ASSERT_FALSE(menu->batBowlChooses->activeSelf()) << seed;
    EXPECT_EQ(Header(), face + " it is! Opponent now control the game!");
    // No time passes in this loop, so the hand-off begun by the lost call would still be pending;
    // it is stopped and its flag cleared before the next toss.
    menu->StopAllRoutines();
    menu->tossHandOffStarted = false;  // the next toss on the same page
  }
}

TEST_F(TossTest, AboutHalfOfManyTossesAreWonAndHalfTheLostOnesBatFirst) {
  engine::Random::InitState(2026);
  int won = 0, lost = 0, batFirst = 0;
  for (int i = 0; i < 10000; ++i) {
    // Calls alternate, so the count measures calls won and not how often the coin shows one face.
    menu->OnCallChance(i % 2 ? "Heads" : "Tails");
    // The panel is not reset between rounds, so a lost call must hide it itself or it would be
    // counted as won.
    if (menu->batBowlChooses->activeSelf()) {
      ++won;
    } else {
      ++lost;
      if (engine::Prefs::GetString(GameData::kYouChoose) == "Bat") ++batFirst;
    }
    menu->StopAllRoutines();
    menu->tossHandOffStarted = false;
  }
  // For 10000 fair tosses the standard deviation is 50, so 200 allows four of them. For about 5000
  // lost ones it is about 35, and 150 is a little over four.
  EXPECT_NEAR(won, 5000, 200);
  EXPECT_NEAR(batFirst, lost / 2, 150);
}

// The toss is decided (lost, or won and chosen) on stadium 2, whose fee is 500 of the
// player's 500 coins. During the hand-off the back key and CONTINUE show the toss page again;
// its call buttons are gone, and taps where they were start nothing.
class TossHandOffTest : public MenuSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TossHandOffTest, ADecidedTossHandsOffOnceWhateverIsTappedMeanwhile) {
  const bool won = GetParam();
  // Coins and the unlocked stadium are stored before the menu is entered, which is why this
  // fixture does not build on TossTest.
  GameData::SetCoins(500);
  GameData::UnlockStadiumTo(2, "true");
  EnterMenu();
  GoToToss(2);
  ASSERT_EQ(menu->currentPage, "Toss");
  const std::string face = FaceFor(31);
  const std::string call = won ? face : (face == "Heads" ? "Tails" : "Heads");
  const std::string calls = "Canvas/TossPage/MakeACall/";
  Tap(calls + call + "Btn");
  if (won) Tap("Canvas/TossPage/BatBowlChooses/BowlBtn");
  const std::string youChoose = engine::Prefs::GetString(GameData::kYouChoose);
  ASSERT_FALSE(youChoose.empty());
  // Counted after the toss is decided, so the one further load expected below is the match scene.
  const int loads = engine.scenes().loadedCount();
  Back();
  Settle();
  Tap("Canvas/PlayerStatPage/ContinueBtn");
  Settle();
  ASSERT_EQ(menu->currentPage, "Toss");
  EXPECT_FALSE(menu->makeACall->activeInHierarchy());
  for (const char* again : {"Heads", "Tails"}) {
    // The buttons are hidden, so the tap goes to the place on the screen where they were.
    input.Tap(engine::ScreenCenterOf(*NodeAt(calls + again + "Btn")));
    Step(3);
  }
  // Six seconds at 60 frames a second, time for the hand-off to finish and for a second one to
  // show itself.
  Step(6 * 60);
  EXPECT_EQ(GameData::GetCoins(), 0) << "the fee, once";
  EXPECT_EQ(engine::Prefs::GetString(GameData::kYouChoose), youChoose);
  EXPECT_EQ(engine.scenes().loadedCount(), loads + 1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "GameStart");
}

INSTANTIATE_TEST_SUITE_P(Toss, TossHandOffTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WonAndChosen" : "Lost"; });

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

TEST_F(MenuSceneTest, TestMatchDressesEveryMenuFigureInWhites) {
  EnterMenu();
  GoToStadiums(3);
  Tap("Canvas/StadiumSelectionPage/Stadium1");
  Settle();
  const DressData* whites = GameSave::instance->FindDress("Test");
  ASSERT_NE(whites, nullptr);
  int shown = 0;
  for (SkinController* f : engine.FindComponents<SkinController>(false)) {
    if (f->countryCode.empty()) continue;  // never dressed: the title figure
    ++shown;
    EXPECT_EQ(f->shirt->material, whites->shirt) << f->node()->name;
    EXPECT_EQ(f->pant->material, whites->pant) << f->node()->name;
  }
  // Without this count the loop above would pass even if it had found no dressed figure.
  EXPECT_EQ(shown, 1);  // the statistics page's figure
  Tap("Canvas/PlayerStatPage/ContinueBtn");
  Settle();
  for (SkinController* captain : {menu->captainYour, menu->captainOpp}) {
    EXPECT_EQ(captain->shirt->material, whites->shirt);
    EXPECT_EQ(captain->helmet->material, whites->helmet);
    EXPECT_EQ(captain->gloves2->material, whites->gloves2);
  }
  // The whites replace the materials, while the figure still carries its team's code.
  EXPECT_EQ(menu->captainYour->countryCode, "India");
}

}  // namespace
}  // namespace menu_test
