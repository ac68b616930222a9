// The result page's scorecard: its button opens it without leaving the page, its tabs switch
// the view, the back key shuts it, and the tap that claims the reward works as before.

#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "squad/scorecard_page.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

class ScorecardPageTest : public SquadSceneTest {
 protected:
  // India bat first and make 6 (a four and a two, then the second batsman is bowled); Australia
  // make 3 in reply.
  void PlayedMatch() {
    Match("Bat", 2, 1);
    MatchRecords::BeginMatch();
    const auto ball = [](int inning, const std::string& striker, int runs, int total,
                         const std::string& wicket = "none") {
      DeliveryFact d;
      d.inning = inning;
      d.batting = inning == 1 ? "India" : "Australia";
      d.bowling = inning == 1 ? "Australia" : "India";
      d.striker = striker;
      d.nonStriker = inning == 1 ? "Second Bat" : "Other Bat";
      d.bowler = inning == 1 ? "Aussie Quick" : "Indian Spin";
      d.runs = runs;
      d.total = total;
      d.hit = runs > 0;
      d.wicket = wicket;
      if (d.hit) d.shot = ShotPoint{20, 30};
      return d;
    };
    MatchRecords::AddDelivery(ball(1, "First Bat", 4, 4));
    MatchRecords::AddDelivery(ball(1, "First Bat", 2, 6));
    MatchRecords::AddDelivery(ball(1, "Second Bat", 0, 6, "bowled"));
    MatchRecords::AddDelivery(ball(2, "Their Opener", 1, 1));
    MatchRecords::AddDelivery(ball(2, "Their Opener", 2, 3));
    GameData::currentInning = 1;
    GameData::SetTotalScore(6);
    GameData::SetTotalWicket(1);
    GameData::currentInning = 2;
    GameData::SetTotalScore(3);
  }
  ScorecardPage& card() { return *pages().scorecard; }
  engine::Button* Button(const std::string& path) {
    engine::Node* n = engine.Find(path);
    return n ? n->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(ScorecardPageTest, OpensOverTheResultShowsTheMatchAndLeavesTheClaimAsItWas) {
  PlayedMatch();
  Load("GameComplete");
  ASSERT_NE(pages().scorecard, nullptr);
  Step(2 * kFramesPerSecond + 5);  // the page takes taps now

  Tap(Button("Canvas/ResultPage/Top/ScorecardBtn"));
  ASSERT_TRUE(card().IsOpen());
  // The press was the button's: the result page is still up, no reward panel, no menu.
  EXPECT_EQ(OtherPages::action, "GameComplete");
  EXPECT_FALSE(Shown(pages().rewardPanel));
  EXPECT_TRUE(Shown(pages().winObj.front()));
  EXPECT_EQ(card().innings[0].title->text, "India  6/1  (0.3 overs)");
  EXPECT_EQ(card().innings[0].batting[0].name->text, "First Bat");
  EXPECT_EQ(card().innings[0].batting[0].runs->text, "6");
  EXPECT_EQ(card().innings[0].batting[0].fours->text, "1");
  EXPECT_EQ(card().innings[0].batting[0].howOut->text, "not out");
  EXPECT_EQ(card().innings[0].batting[1].howOut->text, "b Aussie Quick");
  EXPECT_EQ(card().innings[0].batting[2].name->text, "");
  EXPECT_EQ(card().innings[0].bowling[0].economy->text, "12.00");
  EXPECT_EQ(card().innings[0].fallOfWickets->text, "Fall of wickets:  1-6 (Second Bat, 0.3)");
  EXPECT_EQ(card().matchTxt->text, "India v Australia, 2 overs: YOU WIN");

  // Taps on the page are its own, too: the tabs switch the view, and nothing claims.
  Tap(Button("Canvas/ScorecardPage/Tabs/WAGON WHEELTab"));
  EXPECT_EQ(card().currentView(), ScorecardPage::kWagonWheel);
  EXPECT_TRUE(card().views[1]->activeInHierarchy());
  EXPECT_FALSE(card().views[0]->activeInHierarchy());
  EXPECT_EQ(card().wagonWheelCounts[2]->text, "Four: 1");
  EXPECT_GT(card().wagonWheel->texture->version, 0);
  TapScreen();
  EXPECT_FALSE(Shown(pages().rewardPanel));

  // The back key shuts it; then the page's tap opens the reward panel as ever.
  input.Back();
  Step(1);
  EXPECT_FALSE(card().IsOpen());
  TapScreen();
  EXPECT_TRUE(Shown(pages().rewardPanel));
  EXPECT_EQ(OtherPages::action, "VS");
}

TEST_F(ScorecardPageTest, WithNoRecordsItSaysSo) {
  Match("Bat", 2, 2);
  Load("GameComplete");
  Step(2 * kFramesPerSecond + 5);
  Tap(Button("Canvas/ResultPage/Top/ScorecardBtn"));
  ASSERT_TRUE(card().IsOpen());
  EXPECT_TRUE(card().noRecordsTxt->node()->activeInHierarchy());
  EXPECT_FALSE(card().views[0]->activeInHierarchy());
  Tap(Button("Canvas/ScorecardPage/Tabs/CloseBtn"));
  EXPECT_FALSE(card().IsOpen());
}

}  // namespace
}  // namespace squad_test
