// The squad scene's pages and hand-overs, driven by taps and by the computer's picks.

#include <cmath>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/bowler_go.h"
#include "match_state/game_data.h"
#include "presentation/captain_prefabs.h"
#include "presentation/skin_controller.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

using FlowTest = SquadSceneTest;

// Frames between two moments, in seconds.
double Seconds(int frames) {
  // Dividing as double keeps the part of a second: 210 frames give 3.5 and 30 frames give 0.5.
  return static_cast<double>(frames) / kFramesPerSecond;
}

// Tries both sides of the two-second limit: an early tap must leave the page and `action` as they
// are, while a press at the limit must move on to "BowlerTeam".
TEST_F(FlowTest, PreviewShowsTheMatchAndTakesATapFromTwoSecondsOn) {
  Match("Bat");
  // The stored numbers come out as words on the page: difficulty 2 reads MEDIUM, and with stadium
  // 3 the page shows ROTERO, NIGHT and the objects of the third theme.
  engine::Prefs::SetInt(GameData::kCurrentStadium, 3);
  engine::Prefs::SetInt(GameData::kCurrentDifficulty, 2);
  Load("VS");
  OtherPages& p = pages();
  EXPECT_TRUE(Shown(p.vsObj.front()));
  EXPECT_EQ(p.yourCountry_VS->text, "India");
  EXPECT_EQ(p.oppCountry_VS->text, "Australia");
  EXPECT_EQ(p.yourCaptain_VS->text, "Vikram Sethuraman");
  EXPECT_EQ(p.oppCaptain_VS->text, "Callum Brierley");
  EXPECT_EQ(p.oversTxt_VS->text, "2");
  EXPECT_EQ(p.difficulty_VS->text, "MEDIUM");
  EXPECT_EQ(p.stadium_VS->text, "ROTERO");
  EXPECT_EQ(p.pitch_VS->text, "NIGHT");
  EXPECT_EQ(p.yourFlag_VS->sprite, save().GetFlagOf("India"));
  EXPECT_EQ(p.yppFlag_VS->sprite, save().GetFlagOf("Australia"));
  ASSERT_NE(p.yourFlag_VS->sprite, nullptr);
  EXPECT_TRUE(Shown(p.yoursCaptains->captains.front().captain));
  EXPECT_TRUE(Shown(p.theme3Stuff.front()));
  EXPECT_FALSE(Shown(p.theme1Stuff.front()));
  EXPECT_TRUE(log.sink.Contains("VS"));

  // The scene started in frame 1: a press in frame 115 comes 1.9 s later, in frame 121 2.0 s.
  input.Idle(113);
  // Load has already run frame 1, so the 113 idle frames are 2 to 114 and the tap takes 115 and
  // 116, where this stepping ends. The next four idle frames are 117 to 120, which puts the second
  // press in frame 121, as the ASSERT on the frame count confirms.
  input.Tap({640, 360});
  Step(115);
  EXPECT_EQ(OtherPages::action, "VS");
  EXPECT_TRUE(Shown(p.vsObj.front()));

  input.Idle(4);
  input.Press({640, 360});
  Step(5);
  ASSERT_EQ(frame(), 121);
  EXPECT_EQ(OtherPages::action, "BowlerTeam");
  EXPECT_FALSE(Shown(p.vsObj.front()));
  EXPECT_FALSE(Shown(p.vsObj.back()));  // the captains leave with the preview
  EXPECT_TRUE(Shown(p.bowlerObj.front()));
}

// While the opponent picks, its message covers the whole band of the player's AUTO SELECT and
// PLAY buttons with an opaque bar, rather than lying over them.
TEST_F(FlowTest, TheOpponentsMessageCoversTheButtonsItLiesOver) {
  Match("Bowl");
  Load("BowlerTeam");
  OtherPages& p = pages();
  // The result needs no check here: if the page never comes up, the ASSERT on the message that
  // lies over it fails next.
  FramesUntil([&] { return Shown(p.batsmanSelection); });
  ASSERT_TRUE(Shown(p.opponentSelectingBatsMan));
  const engine::Node* strip = p.opponentSelectingBatsMan->Find("Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetComponent<engine::Image>()->color.a, 1);
  const engine::UiRect bar = engine::ScreenRectOf(*strip);
  for (const char* name : {"AutoSelect", "Play"}) {
    // Both shapes are upright rectangles, so two opposite corners inside the bar prove the whole
    // button is covered. The far corner is pulled in by half a unit, so a button that ends exactly
    // on the bar's edge still counts as covered.
    const engine::UiRect b = engine::ScreenRectOf(*p.batsmanSelection->Find(name));
    EXPECT_TRUE(bar.Contains(b.min) && bar.Contains(b.max() - engine::Vec2{0.5f, 0.5f})) << name;
  }
}

TEST_F(FlowTest, InningsStartWithTheComputerBattingAndThePlayerBowling) {
  Match("Bowl");  // Australia bats first, the computer picks its openers
  // Everything set from here to Load is left over from an earlier innings on purpose. The zeros
  // expected after Load can then come only from the scene clearing totals, balls and scores as it
  // starts.
  GameData::SetCurrentBowler("Harsh Nambiar");
  GameData::SetBallsOf("Harsh Nambiar", "India", 4);
  GameData::SetTotalScore(17);
  GameData::SetTotalWicket(3);
  GameData::SetScoreOf("Callum Brierley", "Australia", 21);
  Load("BowlerTeam");
  OtherPages& p = pages();
  EXPECT_EQ(GameData::GetTotalScore(), 0);
  EXPECT_EQ(GameData::GetTotalWicket(), 0);
  EXPECT_EQ(GameData::GetBallsOf("Harsh Nambiar", "India"), 0);
  EXPECT_EQ(GameData::GetScoreOf("Callum Brierley", "Australia"), 0);
  EXPECT_TRUE(Shown(p.bowlerObj.front()));
  // The fielding side's figures wear the fielding side's kit.
  EXPECT_EQ(p.fielderSkinCont.front()->countryCode, "India");
  EXPECT_EQ(p.batsmanSkinCont.front()->countryCode, "Australia");

  // Load has already stepped the scene's first frame, hence the + 1. The tolerance of 0.05 s
  // allows 3 frames either way, so anything from 117 to 123 frames passes as 2.0 s.
  const int toBatsmanPage = FramesUntil([&] { return Shown(p.batsmanSelection); });
  EXPECT_NEAR(Seconds(toBatsmanPage + 1), 2.0, 0.05);
  EXPECT_EQ(p.batsManSelectTeamPageHeader->text, "SELECT TWO BATSMAN");
  EXPECT_EQ(p.batsManFlag->sprite, save().GetFlagOf("Australia"));
  EXPECT_TRUE(Shown(p.opponentSelectingBatsMan));
  EXPECT_EQ(p.cameraHolderBowler->cam, nullptr);
  EXPECT_TRUE(log.sink.Contains("BatsMans Country Australia"));

  // Nobody taps here: the page must close by itself once the computer has filled both ends, 4 s or
  // about 240 frames after it appeared.
  const int picking = FramesUntil([&] { return !Shown(p.batsmanSelection); });
  EXPECT_NEAR(Seconds(picking), 4.0, 0.05);
  const std::string first = GameData::GetFirstStricker(), second = GameData::GetSecondStricker();
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(Shown(p.batsmanObj.front()));

  // Counted from the frame in which the batsman page closed, with no tap in between, so nothing
  // has to be added.
  const int toBowlerPage = FramesUntil([&] { return Shown(p.bowlerSelection); });
  EXPECT_NEAR(Seconds(toBowlerPage), 2.0, 0.05);
  EXPECT_EQ(p.bowlerSelectTeamPageHeader->text, "SELECT A BOWLER");
  EXPECT_EQ(p.bowlerFlag->sprite, save().GetFlagOf("India"));
  EXPECT_FALSE(Shown(p.opponentSelectingBowler));

  TeamDetail& sheet = *p.bowlerTeamDetail;
  TapSlot(sheet, SlotOf(sheet, "Kunal Dhillon"));
  EXPECT_EQ(GameData::GetCurrentBowler(), "Kunal Dhillon");
  // Set between the choice and the confirm, so the 0 expected below shows that confirming clears
  // the count, not choosing the bowler.
  GameData::SetBallsOf("Kunal Dhillon", "India", 2);  // left over from an earlier innings
  Tap(Confirm(p.bowlerSelection));
  EXPECT_FALSE(Shown(p.bowlerSelection));
  EXPECT_EQ(GameData::GetBallsOf("Kunal Dhillon", "India"), 0);
  // The 2 frames stepped inside Tap belong to the wait, so they are added back: the match loads
  // about 60 frames after PLAY.
  const int toGame = FramesUntil([&] { return gameLoads > 0; });
  EXPECT_NEAR(Seconds(toGame + 2), 1.0, 0.05);
}

TEST_F(FlowTest, PlayerMustChooseTwoDifferentBatsmenThenTheComputerPicksItsBowler) {
  Match("Bat");  // India bats: the player picks the openers, Australia's bowler is the computer's
  Load("BowlerTeam");
  OtherPages& p = pages();
  ASSERT_GT(FramesUntil([&] { return Shown(p.batsmanSelection); }), 0);
  EXPECT_FALSE(Shown(p.opponentSelectingBatsMan));
  TeamDetail& sheet = *p.batsmanTeamDetail;

  // With one batsman chosen PLAY must refuse, leaving the page up and writing its reason to the
  // log.
  TapSlot(sheet, 0);
  EXPECT_EQ(GameData::GetFirstStricker(), "Aditya Rangnekar");
  EXPECT_EQ(sheet.SlotBackground(0)->color, TeamDetail::kChosen);
  Tap(Confirm(p.batsmanSelection));
  EXPECT_TRUE(Shown(p.batsmanSelection));
  EXPECT_TRUE(log.sink.Contains("Must Selctect both Aditya Rangnekar S "));

  TapSlot(sheet, 0);  // the same player cannot take the other end
  EXPECT_EQ(GameData::GetSecondStricker(), "");
  EXPECT_EQ(GameData::GetFirstStricker(), "Aditya Rangnekar");

  // Slot 2 fills the second place. With slots 0 and 2 holding both ends, the tap on slot 4 finds
  // no free place, so its colour must not change either.
  TapSlot(sheet, 2);
  TapSlot(sheet, 4);  // a third while two are chosen: nothing
  EXPECT_EQ(GameData::GetSecondStricker(), "Nikhil Bhandarkar");
  EXPECT_EQ(sheet.SlotBackground(4)->color, TeamDetail::kAvailable);

  // With both places filled, tapping a chosen slot gives it up. The next choice then goes into the
  // empty first place, so slot 3 becomes the striker, although slot 2 was chosen before it.
  TapSlot(sheet, 0);  // frees the striker's place
  EXPECT_EQ(GameData::GetFirstStricker(), "");
  EXPECT_EQ(sheet.SlotBackground(0)->color, TeamDetail::kAvailable);
  TapSlot(sheet, 3);
  EXPECT_EQ(GameData::GetFirstStricker(), "Rohan Elangovan");

  Tap(Confirm(p.batsmanSelection));
  EXPECT_FALSE(Shown(p.batsmanSelection));
  EXPECT_TRUE(Shown(p.batsmanObj.front()));
  ASSERT_GT(FramesUntil([&] { return Shown(p.bowlerSelection); }), 0);
  EXPECT_TRUE(Shown(p.opponentSelectingBowler));
  // The cover keeps the player's taps off the computer's sheet.
  TapSlot(*p.bowlerTeamDetail, 7);
  // Slot 7 can be chosen on a bowling sheet that the player controls, so an empty name here shows
  // that the cover stopped the tap.
  EXPECT_EQ(GameData::GetCurrentBowler(), "");

  // The blocked tap used 2 frames of the computer's pick, so they are added to reach 3.5 s, or 210
  // frames.
  const int picking = FramesUntil([&] { return !Shown(p.bowlerSelection); });
  EXPECT_NEAR(Seconds(picking + 2), 3.5, 0.05);
  const std::string bowler = GameData::GetCurrentBowler();
  const auto& squad = save().GetPlayerDetailOfCountry("Australia");
  bool found = false;
  // `found` stays false both when the name is not in the squad and when it belongs to a pure
  // batsman, so one check covers both wrong picks.
  for (const PlayerDetail& pd : squad)
    if (pd.playerName == bowler) found = pd.playerType != playerType::batsman;
  EXPECT_TRUE(found) << bowler;
  EXPECT_NEAR(Seconds(FramesUntil([&] { return gameLoads > 0; })), 1.0, 0.05);
}

TEST_F(FlowTest, OutWithTheComputerBattingPicksOneBatsmanAndGoesStraightToTheMatch) {
  Match("Bowl");
  // The first batsman is the dismissed one and the second stays in. The scene must empty only the
  // first place, and the pick must fill it with somebody who is neither of the two.
  GameData::SetFirstStricker("Callum Brierley");
  GameData::SetSecondStricker("Hamish Treloar");
  save().outPlayer.push_back({"Callum Brierley", "Australia"});
  Load("Out");
  OtherPages& p = pages();
  TeamDetail& sheet = *p.batsmanTeamDetail;
  EXPECT_EQ(GameData::GetFirstStricker(), "");
  EXPECT_TRUE(Shown(p.batsmanSelection));
  EXPECT_TRUE(Shown(p.opponentSelectingBatsMan));
  EXPECT_EQ(p.batsManSelectTeamPageHeader->text, "SELECT A BATSMAN");
  // The dismissed captain: the captain's mark replaces the out mark, the slot stays red and shut.
  EXPECT_EQ(SlotText(sheet, 0), "Callum Brierley(C)");
  EXPECT_EQ(sheet.SlotBackground(0)->color, TeamDetail::kOut);
  EXPECT_FALSE(sheet.SlotButton(0)->interactable);
  EXPECT_EQ(sheet.SlotBackground(1)->color, TeamDetail::kChosen);  // the stayer

  // The + 1 is the frame Load ran, in which the page was already up and the pick under way.
  const int picking = FramesUntil([&] { return !Shown(p.batsmanSelection); });
  EXPECT_NEAR(Seconds(picking + 1), 3.0, 0.05);
  const std::string fresh = GameData::GetFirstStricker();
  EXPECT_NE(fresh, "");
  EXPECT_NE(fresh, "Callum Brierley");
  EXPECT_NE(fresh, "Hamish Treloar");
  EXPECT_EQ(GameData::GetSecondStricker(), "Hamish Treloar");
  // No walk-out and no bowler page until the match scene takes over.
  int frames = 0;
  // Steps one frame at a time instead of using FramesUntil, so that a page showing for even a
  // single frame is caught. The limit of 120 frames ends the loop if the match never loads; the
  // 2.0 s counted then fails the check on 1.0.
  while (gameLoads == 0 && frames < 2 * kFramesPerSecond) {
    EXPECT_FALSE(Shown(p.batsmanObj.front()));
    EXPECT_FALSE(Shown(p.bowlerSelection));
    Step(1);
    ++frames;
  }
  EXPECT_NEAR(Seconds(frames), 1.0, 0.05);
}

TEST_F(FlowTest, OutWithThePlayerBattingFollowsTheOneBatsmanRules) {
  Match("Bat");
  // Only one place is open in this test: the second batsman stays throughout, so each tap below
  // can change the first name at most.
  GameData::SetFirstStricker("Aditya Rangnekar");
  GameData::SetSecondStricker("Nikhil Bhandarkar");
  save().outPlayer.push_back({"Aditya Rangnekar", "India"});
  Load("Out");
  OtherPages& p = pages();
  TeamDetail& sheet = *p.batsmanTeamDetail;
  EXPECT_FALSE(Shown(p.opponentSelectingBatsMan));
  EXPECT_EQ(SlotText(sheet, 0), "Aditya Rangnekar (OUT)");

  // The tap does reach the sheet, as the log line shows, but it must not put the same player at
  // both ends.
  TapSlot(sheet, 2);  // the batsman who stays
  EXPECT_TRUE(log.sink.Contains("Test "));
  EXPECT_EQ(GameData::GetFirstStricker(), "");
  TapSlot(sheet, 0);  // out: the slot takes no taps
  EXPECT_EQ(GameData::GetFirstStricker(), "");
  TapSlot(sheet, 5);
  EXPECT_EQ(GameData::GetFirstStricker(), "Pranav Talwalkar");
  // One choice fills the single free place. To change it the player first has to tap the chosen
  // slot again, as the steps below do with slots 5 and 6.
  TapSlot(sheet, 6);  // another while one is chosen: nothing
  EXPECT_EQ(GameData::GetFirstStricker(), "Pranav Talwalkar");
  TapSlot(sheet, 5);  // un-chosen
  EXPECT_EQ(GameData::GetFirstStricker(), "");
  EXPECT_EQ(sheet.SlotBackground(5)->color, TeamDetail::kAvailable);
  TapSlot(sheet, 6);
  // After a dismissal the bowler stays the same, so PLAY leads straight to the match with no
  // walk-out and no bowler page. The 2 frames of this tap are added to the wait below.
  Tap(Confirm(p.batsmanSelection));
  EXPECT_EQ(GameData::GetFirstStricker(), "Ishaan Purohit");
  EXPECT_FALSE(Shown(p.batsmanObj.front()));
  EXPECT_FALSE(Shown(p.bowlerSelection));
  EXPECT_NEAR(Seconds(FramesUntil([&] { return gameLoads > 0; }) + 2), 1.0, 0.05);
}

TEST_F(FlowTest, OverSwapsTheStrikersAndClearsTheOver) {
  Match("Bowl");
  GameData::SetFirstStricker("Callum Brierley");
  GameData::SetSecondStricker("Hamish Treloar");
  GameData::SetCurrentBall(6);
  // The reset comes before the write, or it would wipe the "4" whose removal by the scene is
  // tested below.
  save().ResetScoreData();
  save().currentScoreData[0].val = "4";
  Load("Over");
  OtherPages& p = pages();
  // The two batsmen change ends when an over is complete, so the names set above must come back
  // exchanged.
  EXPECT_EQ(GameData::GetFirstStricker(), "Hamish Treloar");
  EXPECT_EQ(GameData::GetSecondStricker(), "Callum Brierley");
  EXPECT_EQ(GameData::GetCurrentBall(), 0);
  EXPECT_FALSE(save().currentScoreData[0].val.has_value());
  EXPECT_TRUE(Shown(p.bowlerSelection));
  EXPECT_EQ(p.bowlerSelectTeamPageHeader->text, "SELECT A BOWLER");
  EXPECT_EQ(p.bowlerTeamDetail->currentCountry, "India");
  EXPECT_FALSE(Shown(p.opponentSelectingBowler));
}

TEST_F(FlowTest, InningsBreakStartsTheSecondInningsWithTheSidesSwapped) {
  Match("Bat");
  // Written while the innings is still 1, so it must stay readable as the total of innings 1 after
  // the break, while innings 2 starts from 0.
  GameData::SetTotalScore(31);  // India's first innings
  save().outPlayer.push_back({"Aditya Rangnekar", "India"});
  Load("InningComplete");
  OtherPages& p = pages();
  // Loading itself moves the innings from 1 to 2 and rewrites `action`, so the break goes on along
  // the same path as the start of a match.
  EXPECT_EQ(GameData::currentInning, 2);
  EXPECT_EQ(OtherPages::action, "BowlerTeam");
  EXPECT_EQ(GameData::GetTotalScore(1), 31);
  EXPECT_EQ(GameData::GetTotalScore(2), 0);
  EXPECT_EQ(GameData::GetCurrentInningCountry(), "Australia");
  EXPECT_TRUE(Shown(p.bowlerObj.front()));
  EXPECT_EQ(p.batsmanSkinCont.front()->countryCode, "Australia");
  EXPECT_EQ(p.fielderSkinCont.front()->countryCode, "India");

  ASSERT_GT(FramesUntil([&] { return Shown(p.batsmanSelection); }), 0);
  EXPECT_EQ(p.batsmanTeamDetail->currentCountry, "Australia");
  EXPECT_TRUE(Shown(p.opponentSelectingBatsMan));
  // The computer now bats; the player bowls next, with India's sheet.
  ASSERT_GT(FramesUntil([&] { return Shown(p.bowlerSelection); }), 0);
  EXPECT_EQ(p.bowlerTeamDetail->currentCountry, "India");
  EXPECT_FALSE(Shown(p.opponentSelectingBowler));
}

TEST_F(FlowTest, TheBowlerPageWaitsForABowlerOfTheFieldingSideChosenOnIt) {
  Match("Bat");
  GameData::SetCurrentBowler("Brody Lindqvist");  // bowled the last over of India's innings
  Load("InningComplete");
  OtherPages& p = pages();
  ASSERT_GT(FramesUntil([&] { return Shown(p.bowlerSelection); }), 0);
  EXPECT_EQ(GameData::GetCurrentBowler(), "") << "the innings break clears the bowler";
  // Confirmed with nobody chosen, or with a name no tap on India's sheet could have chosen.
  save().bowledPlayer.push_back({"Harsh Nambiar", "India"});
  // Each name fails for a different reason: nobody chosen, a player of the other side, a pure
  // batsman whose slot the bowling sheet hides, and one who has already bowled. The last was
  // listed only after the page had opened, so the refusal cannot rest on the list as it stood at
  // that time.
  for (const char* left : {"", "Brody Lindqvist", "Aditya Rangnekar", "Harsh Nambiar"}) {
    // Written straight into GameData, since taps on the sheet could not produce these names.
    GameData::SetCurrentBowler(left);
    Tap(Confirm(p.bowlerSelection));
    // An accepted confirm loads the match after about 1 s, so 2 s without a load shows that it was
    // refused and not merely slow.
    Step(2 * kFramesPerSecond);
    EXPECT_TRUE(Shown(p.bowlerSelection)) << "'" << left << "'";
    EXPECT_EQ(gameLoads, 0) << "'" << left << "'";
  }
  TeamDetail& sheet = *p.bowlerTeamDetail;
  TapSlot(sheet, SlotOf(sheet, "Kunal Dhillon"));
  Tap(Confirm(p.bowlerSelection));
  EXPECT_FALSE(Shown(p.bowlerSelection));
  EXPECT_GT(FramesUntil([&] { return gameLoads > 0; }), 0);
  EXPECT_EQ(GameData::GetCurrentBowler(), "Kunal Dhillon");
}

// The player bats, presses AUTO SELECT twice and taps his sheet while it picks: one pick runs,
// the taps wait for it, and it ends with two batsmen accepted.
TEST_F(FlowTest, OneAutomaticPickAtATimeAndTheSheetWaitsForIt) {
  Match("Bat");
  Load("BowlerTeam");
  OtherPages& p = pages();
  ASSERT_GT(FramesUntil([&] { return Shown(p.batsmanSelection); }), 0);
  TeamDetail& sheet = *p.batsmanTeamDetail;
  engine::Button* autoSelect = p.batsmanSelection->Find("AutoSelect")->GetComponent<engine::Button>();
  // Taken once the page is up and before the first press, so the count that follows includes only
  // what AUTO SELECT adds.
  const size_t routines = engine.routineCount();
  Tap(autoSelect);
  // Half a second, or 30 frames, puts the second press in the middle of the running pick, which
  // must not start another.
  Step(kFramesPerSecond / 2);
  Tap(autoSelect);
  EXPECT_EQ(engine.routineCount(), routines + 1) << "one pick in flight";
  ASSERT_GT(FramesUntil([&] { return !GameData::GetFirstStricker().empty(); }), 0);
  const std::string first = GameData::GetFirstStricker();
  // Slot 0 is tapped unless the pick has taken it, in which case slot 1 is. Tapping the picked
  // slot itself would test giving up a choice, not filling the free place.
  TapSlot(sheet, SlotOf(sheet, first) == 0 ? 1 : 0);  // would take the other end
  EXPECT_EQ(GameData::GetSecondStricker(), "");
  // Nobody presses PLAY here: the pick fills the second place and closes the page itself.
  ASSERT_GT(FramesUntil([&] { return !Shown(p.batsmanSelection); }), 0);
  EXPECT_EQ(GameData::GetFirstStricker(), first);
  EXPECT_NE(GameData::GetSecondStricker(), "");
  EXPECT_NE(GameData::GetSecondStricker(), first);
  EXPECT_TRUE(Shown(p.batsmanObj.front()));
}

// The pages of a new bowler and of a new batsman show the flag of the side on the sheet.
TEST_F(FlowTest, TheOverAndOutPagesShowTheFlagOfTheSideOnTheSheet) {
  Match("Bat");  // India bats, Australia bowls
  Load("Out");
  // Without this check a flag missing from both the roster and the page would compare equal, null
  // to null.
  ASSERT_NE(save().GetFlagOf("India"), nullptr);
  EXPECT_EQ(pages().batsManFlag->sprite, save().GetFlagOf("India"));
  Load("Over");
  // pages() is called again because the second Load brings a new scene; a reference kept from the
  // first would point at the old one.
  EXPECT_EQ(pages().bowlerFlag->sprite, save().GetFlagOf("Australia"));
}

TEST_F(FlowTest, UnknownActionShowsNoPageButStillDressesTheFigures) {
  Match("Bat");
  Load("Nonsense");
  OtherPages& p = pages();
  EXPECT_FALSE(Shown(p.vsObj.front()));
  EXPECT_FALSE(Shown(p.batsmanSelection));
  EXPECT_FALSE(Shown(p.bowlerSelection));
  EXPECT_FALSE(Shown(p.winObj.front()));
  EXPECT_EQ(p.batsmanSkinCont.front()->countryCode, "India");
  // The tap and the 200 frames, over 3 s, give the scene time to move on if it were going to.
  // Neither count can be negative, so a sum of 0 means that neither scene loaded.
  TapScreen();
  Step(200);
  EXPECT_EQ(gameLoads + menuLoads, 0);
}

}  // namespace
}  // namespace squad_test
