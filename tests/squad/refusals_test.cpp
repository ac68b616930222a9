// A refused tap on a team sheet says why, in one line at the foot of the screen, and the line
// goes again after a few seconds; a tap that is taken says nothing.

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "presentation/toast.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

// Adds a way to read the toast as the player would see it, on top of the squad scene.
class RefusalTest : public SquadSceneTest {
 protected:
  // A missing toast and a hidden one both read as an empty string, so an expectation of "" means
  // that nothing is on screen, whatever text the label still holds.
  std::string Said() const {
    Toast* t = Toast::instance.get();
    if (!t || !t->node()->activeInHierarchy()) return "";
    return t->lineTxt->text;
  }
};

TEST_F(RefusalTest, TheBowlersSheetSaysWhoHasBowledAndThatNobodyIsChosen) {
  Match("Bowl", 2);
  save().bowledPlayer.push_back({"Harsh Nambiar", "India"});
  Load("Over");
  Step(2 * kFramesPerSecond);
  OtherPages& p = pages();
  TeamDetail& sheet = *p.bowlerTeamDetail;
  EXPECT_EQ(Said(), "");

  TapSlot(sheet, SlotOf(sheet, "Harsh Nambiar"));
  EXPECT_EQ(Said(), "Harsh Nambiar has bowled his over: choose another bowler");
  // The refused slot tap chose nobody, so confirming is refused too, and its line replaces the one
  // still showing.
  Tap(Confirm(p.bowlerSelection));
  EXPECT_EQ(Said(), "Choose a bowler first");
  EXPECT_TRUE(Shown(p.bowlerSelection));
  // Counts from the latest refusal. The cast drops any fraction of a frame, and the two extra
  // frames make up for it.
  Step(static_cast<int>(Toast::kSeconds * kFramesPerSecond) + 2);
  EXPECT_EQ(Said(), "") << "the line stays up";

  // A bowler who may bowl is taken without a word.
  TapSlot(sheet, SlotOf(sheet, "Pranav Talwalkar"));
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(GameData::GetCurrentBowler(), "Pranav Talwalkar");
}

TEST_F(RefusalTest, TheBatsmansSheetSaysWhoIsOutWhoIsInAndHowManyToChoose) {
  Match("Bat");
  // One opener is out and the other still in, so the same sheet has to refuse two slots for two
  // different reasons.
  GameData::SetFirstStricker("Aditya Rangnekar");
  GameData::SetSecondStricker("Nikhil Bhandarkar");
  save().outPlayer.push_back({"Aditya Rangnekar", "India"});
  Load("Out");
  Step(2 * kFramesPerSecond);
  OtherPages& p = pages();
  TeamDetail& sheet = *p.batsmanTeamDetail;

  TapSlot(sheet, SlotOf(sheet, "Aditya Rangnekar"));
  EXPECT_EQ(Said(), "Aditya Rangnekar is out");
  TapSlot(sheet, SlotOf(sheet, "Nikhil Bhandarkar"));
  EXPECT_EQ(Said(), "Nikhil Bhandarkar is batting already: choose the new batsman");
  Tap(Confirm(p.batsmanSelection));
  EXPECT_EQ(Said(), "Choose the new batsman first");
  EXPECT_TRUE(Shown(p.batsmanSelection));
  // Neither refused tap counted as a choice, so confirming must not start the match scene.
  EXPECT_EQ(gameLoads, 0);
}

TEST_F(RefusalTest, TheOpeningPairIsAskedForUntilBothAreChosen) {
  Match("Bat");
  Load("BowlerTeam");
  OtherPages& p = pages();
  // The page is not up at once after the load; FramesUntil gives -1 if it never comes, which fails
  // here.
  ASSERT_GT(FramesUntil([&] { return Shown(p.batsmanSelection); }), 0);
  Step(2 * kFramesPerSecond);
  TeamDetail& sheet = *p.batsmanTeamDetail;
  Tap(Confirm(p.batsmanSelection));
  EXPECT_EQ(Said(), "Choose two batsmen first");
  TapSlot(sheet, 0);
  // One of the two places is filled now, so the same button gives a different line.
  Tap(Confirm(p.batsmanSelection));
  EXPECT_EQ(Said(), "Choose one more batsman");
  EXPECT_TRUE(Shown(p.batsmanSelection));
}

}  // namespace
}  // namespace squad_test
