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
  ArrangeDraws({51});
  Tap(CallButton("Heads"));
  EXPECT_EQ(Header(), "Heads it is! You now control the game!");
  EXPECT_FALSE(menu->makeACall->activeSelf());
  EXPECT_TRUE(menu->batBowlChooses->activeSelf());
  EXPECT_TRUE(menu->headerPanelOnToss->activeSelf());
  EXPECT_FALSE(engine::Prefs::HasKey(GameData::kYouChoose));
  Tap("Canvas/TossPage/BatBowlChooses/BatBtn");
  EXPECT_EQ(Chosen(), "You choose Bat");
  EXPECT_EQ(engine::Prefs::GetString(GameData::kYouChoose), "Bat");
  EXPECT_FALSE(menu->headerPanelOnToss->activeSelf());
  EXPECT_TRUE(menu->choosePanelToss->activeSelf());
  EXPECT_FALSE(menu->batBowlChooses->activeSelf());
}

// The coin: a draw of 1 to 100, 50 or below Tails. A lost call lets the computer choose by a
// second draw: 51 or above it bowls (the player bats), 50 or below it bats.
TEST_F(TossTest, TheCoinAndTheComputersChoiceAtEachSideOfTheirEdge) {
  struct Case {
    int face, choice;  // the two draws
    const char* call;
    const char* header;
    const char* youChoose;  // "" when the player won the call and chooses himself
    const char* chosen;
  };
  const Case cases[] = {
      {50, 0, "Tails", "Tails it is! You now control the game!", "", ""},
      {51, 0, "Heads", "Heads it is! You now control the game!", "", ""},
      {1, 0, "Tails", "Tails it is! You now control the game!", "", ""},
      {100, 0, "Heads", "Heads it is! You now control the game!", "", ""},
      {50, 50, "Heads", "Tails it is! Opponent now control the game!", "Bowl",
       "Opponent choose Bat"},
      {50, 51, "Heads", "Tails it is! Opponent now control the game!", "Bat",
       "Opponent choose Bowl"},
      {51, 50, "Tails", "Heads it is! Opponent now control the game!", "Bowl",
       "Opponent choose Bat"},
      {51, 51, "Tails", "Heads it is! Opponent now control the game!", "Bat",
       "Opponent choose Bowl"},
      // A call in another case than the buttons' never matches the coin.
      {51, 100, "heads", "Heads it is! Opponent now control the game!", "Bat",
       "Opponent choose Bowl"},
      {50, 1, "tails", "Tails it is! Opponent now control the game!", "Bowl",
       "Opponent choose Bat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "draws " << c.face << ", " << c.choice << ", call "
                                      << c.call);
    engine::Prefs::DeleteKey(GameData::kYouChoose);
    if (c.choice)
      ArrangeDraws({c.face, c.choice});
    else
      ArrangeDraws({c.face});
    menu->OnCallChance(c.call);
    EXPECT_EQ(Header(), c.header);
    const bool won = *c.youChoose == 0;
    EXPECT_EQ(menu->batBowlChooses->activeSelf(), won);
    if (won) {
      EXPECT_FALSE(engine::Prefs::HasKey(GameData::kYouChoose));
    } else {
      EXPECT_EQ(engine::Prefs::GetString(GameData::kYouChoose), c.youChoose);
      EXPECT_EQ(Chosen(), c.chosen);
      EXPECT_EQ(OtherPages::action, "VS");
    }
    menu->StopAllRoutines();
    menu->tossHandOffStarted = false;  // the next toss on the same page
  }
}

// Over many tosses a player who always calls the same face wins about half, and the computer
// bats first in about half of the tosses it wins: each is one outcome of two of a fair draw.
// 10000 tosses: a standard deviation of 50 wins, 35 choices; the bounds are four of them.
TEST_F(TossTest, AConstantCallWinsAboutHalfOfManyTossesAndTheComputerBatsInHalfOfTheRest) {
  for (const char* call : {"Heads", "Tails"}) {
    SCOPED_TRACE(call);
    engine::Random::InitState(2026);
    int won = 0, lost = 0, computerBats = 0;
    for (int i = 0; i < 10000; ++i) {
      menu->OnCallChance(call);
      if (menu->batBowlChooses->activeSelf()) {
        ++won;
      } else {
        ++lost;
        if (engine::Prefs::GetString(GameData::kYouChoose) == "Bowl") ++computerBats;
      }
      menu->StopAllRoutines();
      menu->tossHandOffStarted = false;
    }
    EXPECT_NEAR(won, 5000, 200);
    EXPECT_NEAR(computerBats, lost / 2, 140);
  }
}

// The toss is decided (lost, or won and chosen) on stadium 2, whose fee is 500 of the
// player's 500 coins. During the hand-off the back key and CONTINUE show the toss page again;
// its call buttons are gone, and taps where they were start nothing.
class TossHandOffTest : public MenuSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TossHandOffTest, ADecidedTossHandsOffOnceWhateverIsTappedMeanwhile) {
  const bool won = GetParam();
  GameData::SetCoins(500);
  GameData::UnlockStadiumTo(2, "true");
  EnterMenu();
  GoToToss(2);
  ASSERT_EQ(menu->currentPage, "Toss");
  ArrangeDraws({51});  // Heads
  const std::string call = won ? "Heads" : "Tails";
  const std::string calls = "Canvas/TossPage/MakeACall/";
  Tap(calls + call + "Btn");
  if (won) Tap("Canvas/TossPage/BatBowlChooses/BowlBtn");
  const std::string youChoose = engine::Prefs::GetString(GameData::kYouChoose);
  ASSERT_FALSE(youChoose.empty());
  const int loads = engine.scenes().loadedCount();
  Back();
  Settle();
  Tap("Canvas/PlayerStatPage/ContinueBtn");
  Settle();
  ASSERT_EQ(menu->currentPage, "Toss");
  EXPECT_FALSE(menu->makeACall->activeInHierarchy());
  for (const char* again : {"Heads", "Tails"}) {
    input.Tap(engine::ScreenCenterOf(*NodeAt(calls + again + "Btn")));
    Step(3);
  }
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
