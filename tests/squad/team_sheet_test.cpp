// The bowling sheet: who may bowl, and what happens when everybody has.

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "presentation/menu_link.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

using TeamSheetTest = SquadSceneTest;

// All seven of India's players who may bowl. They fill slots 4 to 10 of the sheet; slots 0 to 3
// are the batsmen it hides.
const char* const kIndiaBowlers[] = {"Siddharth Mhatre", "Pranav Talwalkar", "Ishaan Purohit",
                                     "Harsh Nambiar",    "Kunal Dhillon",    "Mihir Chaturvedi",
                                     "Yash Karandikar"};

// Follows one over's choice from start to finish: a marked bowler is refused, a free one is
// chosen, the choice moves, and confirming leads to the match.
TEST_F(TeamSheetTest, InATwoOverMatchTheFirstOversBowlerCannotBowlTheSecond) {
  Match("Bowl", 2);
  save().bowledPlayer.push_back({"Harsh Nambiar", "India"});
  save().bowledPlayer.push_back({"Kunal Dhillon", "Australia"});  // same name, other side: no mark
  Load("Over");
  OtherPages& p = pages();
  TeamDetail& sheet = *p.bowlerTeamDetail;
  const int harsh = SlotOf(sheet, "Harsh Nambiar");
  const int kunal = SlotOf(sheet, "Kunal Dhillon");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(sheet.SlotNode(i))) << "pure batsman " << i;
  EXPECT_EQ(SlotText(sheet, harsh), "Harsh Nambiar (*)");
  EXPECT_EQ(sheet.SlotBackground(harsh)->color, TeamDetail::kBowled);
  // The button is locked as well as coloured, so the colour is not the only sign that he is
  // barred.
  EXPECT_FALSE(sheet.SlotButton(harsh)->interactable);
  for (int i = 4; i < 11; ++i) {
    if (i == harsh) continue;
    EXPECT_TRUE(sheet.SlotButton(i)->IsClickable()) << i;
    EXPECT_EQ(sheet.SlotBackground(i)->color, TeamDetail::kAvailable) << i;
  }
  // The skill bar shows batting skill on the bowling sheet too.
  EXPECT_FLOAT_EQ(sheet.teamNameTxt[harsh].skillValue->fillAmount, 0.31f);
  // Slots 4, 5 and 7 are a keeper, an all-rounder and a bowler, so these lines cover each of the
  // three role pictures.
  EXPECT_EQ(sheet.teamNameTxt[4].styleTxt->text, "Right Hand");
  EXPECT_EQ(sheet.teamNameTxt[6].styleTxt->text, "Left Hand");
  EXPECT_EQ(sheet.teamNameTxt[4].img->sprite, save().keeper_TM);
  EXPECT_EQ(sheet.teamNameTxt[5].img->sprite, save().both_TM);
  EXPECT_EQ(sheet.teamNameTxt[7].img->sprite, save().bowlerSymbol_TM);

  TapSlot(sheet, harsh);
  // The tap on the barred slot must leave the stored choice empty, and the confirm below depends
  // on that.
  EXPECT_EQ(GameData::GetCurrentBowler(), "");
  Tap(Confirm(p.bowlerSelection));  // nobody chosen: the page stays
  EXPECT_TRUE(Shown(p.bowlerSelection));

  TapSlot(sheet, kunal);
  // Only one bowler can be chosen, so Kunal's slot has to go back to available while Harsh's keeps
  // its mark.
  TapSlot(sheet, 5);  // the choice moves
  EXPECT_EQ(GameData::GetCurrentBowler(), "Pranav Talwalkar");
  EXPECT_EQ(sheet.SlotBackground(5)->color, TeamDetail::kChosen);
  EXPECT_EQ(sheet.SlotBackground(kunal)->color, TeamDetail::kAvailable);
  EXPECT_EQ(sheet.SlotBackground(harsh)->color, TeamDetail::kBowled);
  Tap(Confirm(p.bowlerSelection));
  // The match scene loads some frames after the confirm, so the test waits for the count instead
  // of reading it at once.
  EXPECT_GT(FramesUntil([&] { return gameLoads > 0; }), 0);
}

// With all seven used, a 5 or 10 over match empties the list and frees every slot, while a 2 over
// match keeps the list and leaves all seven locked.
TEST_F(TeamSheetTest, WhenEveryBowlerHasBowledOnlyLongerMatchesClearTheList) {
  struct Case {
    int overs;
    bool cleared;
  };
  for (Case c : {Case{5, true}, Case{10, true}, Case{2, false}}) {
    SCOPED_TRACE(c.overs);
    Match("Bowl", c.overs);
    // The roster service is built once in SetUp and lives through each Load, so the entries of one
    // pass would carry into the next.
    save().bowledPlayer.clear();
    for (const char* name : kIndiaBowlers) save().bowledPlayer.push_back({name, "India"});
    save().bowledPlayer.push_back({"Brody Lindqvist", "Australia"});
    Load("Over");
    TeamDetail& sheet = *pages().bowlerTeamDetail;
    EXPECT_EQ(save().bowledPlayer.empty(), c.cleared);  // both sides' entries go
    for (int i = 4; i < 11; ++i) {
      EXPECT_EQ(sheet.SlotButton(i)->interactable, c.cleared) << i;
      EXPECT_EQ(sheet.SlotBackground(i)->color,
                c.cleared ? TeamDetail::kAvailable : TeamDetail::kBowled)
          << i;
    }
  }
}

TEST_F(TeamSheetTest, ComputerStillPicksABowlerWhenAShortMatchHasNoneLeft) {
  // India bats; Australia, the computer, has bowled every bowler it has in a 2-over match.
  Match("Bat", 2);
  // Every Australian bowler is listed, so the computer can pick only if the list gives way.
  for (const char* name :
       {"Bailey Kinsella", "Fraser Wexley", "Jarrah Coulthard", "Brody Lindqvist", "Toby Rendell",
        "Riley Ashcombe", "Angus Fairweather"})
    save().bowledPlayer.push_back({name, "Australia"});
  Load("Over");
  OtherPages& p = pages();
  EXPECT_TRUE(Shown(p.opponentSelectingBowler));
  ASSERT_GT(FramesUntil([&] { return gameLoads > 0; }, 6 * kFramesPerSecond), 0);
  EXPECT_NE(GameData::GetCurrentBowler(), "");
  // The list is emptied here even in a 2 over match, unlike on the player's own sheet, because the
  // computer has to name somebody for play to go on.
  EXPECT_TRUE(save().bowledPlayer.empty());
}

TEST_F(TeamSheetTest, InTheMenuTheSheetShowsNoMarksAndTellsTheMenuWhichPlayer) {
  Match("Bat");
  Load("Nonsense");  // no page; the sheets stand as the menu's would
  TeamDetail& sheet = *pages().batsmanTeamDetail;
  pages().batsmanSelection->SetActive(true);
  save().outPlayer.push_back({"Aditya Rangnekar", "India"});
  GameData::SetFirstStricker("Nikhil Bhandarkar");
  // From here pages() must not be called, as it dereferences this pointer. The sheet reference was
  // taken earlier and still holds.
  OtherPages::intance = nullptr;  // the squad scene is not running
  int clicked = -1;
  // Starts as a value other than the expected keeper, so the check below proves that the callback
  // ran.
  playerType shown = playerType::bowler;
  MenuLink::isRunning = [] { return true; };
  MenuLink::onClickTeamDetail = [&](int id) { clicked = id; };
  MenuLink::showPlayer = [&](playerType t, const std::string&) { shown = t; };
  // Refills the slots now that the squad scene counts as gone. Slot 0 is on the out list, yet it
  // shows a plain name and the available colour.
  sheet.SetDetail("India");
  EXPECT_EQ(SlotText(sheet, 0), "Aditya Rangnekar");
  EXPECT_EQ(sheet.SlotBackground(0)->color, TeamDetail::kAvailable);
  EXPECT_EQ(sheet.SlotBackground(2)->color, TeamDetail::kAvailable);
  TapSlot(sheet, 4);
  EXPECT_EQ(clicked, 4);
  EXPECT_EQ(shown, playerType::keeper);
  // In the menu a tap only reports the player; the batsmen stored for the match stay as they were.
  EXPECT_EQ(GameData::GetFirstStricker(), "Nikhil Bhandarkar");

  MenuLink::Reset();  // neither scene: a tap does nothing
  // Put back to -1, or the 4 from the earlier tap would hide whether this one reported anything.
  clicked = -1;
  TapSlot(sheet, 3);
  EXPECT_EQ(clicked, -1);
}

}  // namespace
}  // namespace squad_test
