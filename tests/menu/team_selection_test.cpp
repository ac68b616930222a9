// The team arrows on a four-team roster, confirming the teams, and the statistics page's tabs.

#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "presentation/skin_controller.h"
#include "presentation/team_prefab_manager.h"
#include "presentation/team_prefabs.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

// Drives the team and statistics pages by taps and reads the results from Menu's fields. The first
// fixture swaps in teams A to D and can reload the menu with a chosen pair stored, so an arrow
// test starts from a known position. The second walks on to the statistics page with India against
// Australia and follows which player model is active. State lives in GameData, GameSave and the
// menu instance, so a test must store what it needs before the menu scene loads.
class FourTeamTest : public MenuSceneTest {
 protected:
  // The roster has to be swapped before the menu is entered, because the menu's country list is
  // taken from it.
  void SetUp() override {
    MenuSceneTest::SetUp();
    MakeFourTeamRoster(engine);
    EnterMenu();
  }
  // Enters the menu again with these teams stored and walks to the team page.
  void ReenterWith(const std::string& yours, const std::string& opp) {
    // The pair is stored before the load, since the new menu takes its starting teams from there.
    // The load is a request, and the two steps let it happen.
    GameData::SetYourCurrentTeam(yours);
    GameData::SetOppCurrentTeam(opp);
    engine.scenes().RequestLoad("Menu");
    Step(2);
    // The fixture's pointer belongs to the menu from before the load, so it is fetched again
    // before GoToTeams uses it.
    menu = Menu::instance.get();
    GoToTeams();
  }
  std::pair<std::string, std::string> Shown() const {
    return {menu->countryNameYourTxt->text, menu->countryNameOpponentTxt->text};
  }
};

TEST_F(FourTeamTest, FirstVisitPairsTheFirstTwoTeams) {
  GoToTeams();
  EXPECT_EQ(Shown(), std::make_pair(std::string("A"), std::string("B")));
  EXPECT_EQ(menu->countryList, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(FourTeamTest, ArrowsSkipTheOtherSideAndBounceBackAtTheEnds) {
  struct Case {
    const char* yours;
    const char* opp;
    const char* arrow;
    const char* expectYours;
    const char* expectOpp;
  };
  // An arrow walks past the team held by the other side, and turns back if that leaves nothing
  // further on. From D v C, Your/Previous meets C, which is taken, and lands on B. From C v D,
  // Your/Next meets D at the end and returns to C, so nothing changes.
  const Case cases[] = {
      {"A", "B", "Your/Next", "C", "B"},          // B is skipped
      {"A", "B", "Opponent/Previous", "A", "B"},  // finds A at the start, steps forward to B
      {"C", "D", "Your/Next", "C", "D"},          // finds D at the end, steps back to C
      {"B", "C", "Opponent/Previous", "B", "A"},  // skips B
      {"A", "B", "Your/Previous", "A", "B"},      // already at the start
      {"A", "D", "Opponent/Next", "A", "D"},      // already at the end
      {"D", "C", "Your/Previous", "B", "C"},     {"B", "A", "Opponent/Next", "B", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yours) + " v " + c.opp + ", " + c.arrow);
    ReenterWith(c.yours, c.opp);
    ASSERT_EQ(Shown(), std::make_pair(std::string(c.yours), std::string(c.opp)));
    Tap(std::string("Canvas/TeamSelectionPage/") + c.arrow);
    EXPECT_EQ(Shown(), std::make_pair(std::string(c.expectYours), std::string(c.expectOpp)));
    // The labels and the selected names are separate fields, so both are checked; confirming must
    // store what the page displays.
    EXPECT_EQ(menu->currentSelecedCountryYourTeam, c.expectYours);
    EXPECT_EQ(menu->currentSelectedCountryOppTeam, c.expectOpp);
  }
}

TEST_F(FourTeamTest, ConfirmStoresTheTeamsAndClearsOnlyTheirCounts) {
  ReenterWith("B", "D");
  // Two players of the chosen teams get counts to be cleared, and one of C, who is not playing,
  // gets a count that must survive.
  GameData::SetScoreOf("BPlayer3", "B", 40);
  GameData::SetBallsOf("DPlayer8", "D", 4);
  GameData::SetNoBallsOf("DPlayer8", "D", 1);
  GameData::SetScoreOf("CPlayer3", "C", 12);
  GameSave::instance->outPlayer.push_back({"BPlayer1", "B"});
  GameSave::instance->bowledPlayer.push_back({"DPlayer9", "D"});
  // Goes from B to A and back, so the confirmed team is one reached by the arrows and not merely
  // the stored one.
  Tap("Canvas/TeamSelectionPage/Your/Previous");
  Tap("Canvas/TeamSelectionPage/Your/Next");  // back to B
  Tap("Canvas/TeamSelectionPage/ConfirmBtn");
  EXPECT_EQ(GameData::GetYourCurrentTeam(), "B");
  EXPECT_EQ(GameData::GetOppCurrentTeam(), "D");
  EXPECT_EQ(GameData::GetScoreOf("BPlayer3", "B"), 0);
  EXPECT_EQ(GameData::GetBallsOf("DPlayer8", "D"), 0);
  EXPECT_EQ(GameData::GetNoBallsOf("DPlayer8", "D"), 0);
  EXPECT_EQ(GameData::GetScoreOf("CPlayer3", "C"), 12);
  EXPECT_TRUE(GameSave::instance->outPlayer.empty());
  EXPECT_TRUE(GameSave::instance->bowledPlayer.empty());
  EXPECT_EQ(TeamDetail::instance->currentCountry, "B");
}

class StatisticsPageTest : public MenuSceneTest {
 protected:
  // Returns the one active model in the gallery, or null when none is active. More than one fails
  // the test without stopping it, and the last one found is returned.
  SkinController* ShownFigure() {
    TeamPrefabManager* gallery = TeamPrefabManager::instance.get();
    SkinController* shown = nullptr;
    int count = 0;
    for (TeamPrefabs* set : gallery->teamPrefabs)
      for (SkinController* f : {set->batsMan, set->bowler, set->keeper, set->batsMan2,
                                set->fielderbowler, set->fielderbowler2})
        if (f->node()->activeSelf()) {
          shown = f;
          ++count;
        }
    EXPECT_LE(count, 1);
    return shown;
  }
  std::string Slot(int i) { return "Canvas/PlayerStatPage/TeamSheet/Slot" + std::to_string(i); }
};

TEST_F(StatisticsPageTest, TabsRememberTheirSlotAndTheGalleryShowsThePlayersRole) {
  EnterMenu();
  GoToStadiums();
  Tap("Canvas/StadiumSelectionPage/Stadium1");
  Settle();
  EXPECT_EQ(menu->currentTab, "India");
  EXPECT_EQ(menu->teamNameTxt_PS->text, "India");
  EXPECT_EQ(menu->teamNameOppTxt_PS->text, "Australia");
  ASSERT_NE(ShownFigure(), nullptr);  // the first player of your team
  EXPECT_EQ(ShownFigure()->countryCode, "India");

  const auto& india = GameSave::instance->GetPlayerDetailOfCountry("India");
  // Slots count from zero, so slot 10 is the eleventh player and matches india[10] below.
  Tap(Slot(10));
  EXPECT_EQ(menu->playerClickYour, 10);
  SkinController* figure = ShownFigure();
  ASSERT_NE(figure, nullptr);
  TeamPrefabs* set = TeamPrefabManager::instance->GetTeamPrefabOf("India");
  const playerType type = india[10].playerType;
  // The expected model is worked out from the roster's own type, so the check holds whatever role
  // this player has. Types other than bowler, keeper and both fall to batsMan.
  EXPECT_EQ(figure, type == playerType::bowler   ? set->bowler
                    : type == playerType::keeper ? set->keeper
                    : type == playerType::both   ? set->batsMan2
                                                 : set->batsMan);

  Tap("Canvas/PlayerStatPage/OppTab");
  EXPECT_EQ(menu->currentTab, "Australia");
  // The two tabs keep separate slots: choosing 10 on your side leaves the opponent at 0, and
  // choosing 4 there later leaves yours at 10.
  EXPECT_EQ(menu->playerClickOpponent, 0);
  EXPECT_EQ(ShownFigure()->countryCode, "Australia");
  Tap(Slot(4));
  EXPECT_EQ(menu->playerClickOpponent, 4);
  EXPECT_EQ(menu->playerClickYour, 10);
  Tap("Canvas/PlayerStatPage/YourTab");
  EXPECT_EQ(menu->playerClickYour, 10);
  EXPECT_EQ(ShownFigure(), figure);

  Tap("Canvas/PlayerStatPage/ContinueBtn");
  EXPECT_EQ(ShownFigure(), nullptr);  // leaving the page hides every model
}

}  // namespace
}  // namespace menu_test
