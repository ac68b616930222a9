// The result page's scorecard: its button opens it without leaving the page, its tabs switch
// the view, the back key shuts it, and the tap that claims the reward works as before.

#include <cmath>

#include "content/art/match_pictures.h"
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

// Where the painter puts a shot's colour on the wheel: the centroid of its pixels, and the
// farthest of them from the picture's middle (as a fraction of the half width).
struct Ink {
  float x = 0, y = 0, reach = 0;
  int count = 0;
};
Ink InkOf(const engine::Texture& t, engine::Color c) {
  Ink ink;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const engine::Color p = t.GetPixel(x, y);
      if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 0.08f || p.a < 0.9f)
        continue;
      ink.x += x;
      ink.y += y;
      ++ink.count;
      ink.reach = std::max(ink.reach, std::hypot(x - t.width / 2.0f, y - t.height / 2.0f) /
                                          (t.width / 2.0f));
    }
  if (ink.count) {
    ink.x /= ink.count;
    ink.y /= ink.count;
  }
  return ink;
}

TEST(WagonWheelPicture, BoundariesRunToTheRopeAndFieldedShotsStopWhereTheyWereFielded) {
  engine::Texture t("Wheel", 256, 256);
  // A six straight back past the bowler, a four square on the striker's right, a single
  // fielded ten metres to his left.
  content::art::PaintWagonWheel(t, {{{0, 40}, 6}, {{25, 0}, 4}, {{-10, 0}, 1}});
  const Ink six = InkOf(t, content::art::ShotColour(6));
  const Ink four = InkOf(t, content::art::ShotColour(4));
  const Ink single = InkOf(t, content::art::ShotColour(1));
  ASSERT_GT(six.count, 0);
  ASSERT_GT(four.count, 0);
  ASSERT_GT(single.count, 0);
  // Up the picture toward the bowler's end, to the rope (the wheel fills the picture but for a
  // thin margin).
  EXPECT_NEAR(six.x, 128, 2);
  EXPECT_LT(six.y, 100);
  EXPECT_GT(six.reach, 0.9f);
  // To the right, to the rope.
  EXPECT_GT(four.x, 150);
  EXPECT_GT(four.reach, 0.9f);
  // To the left, and well inside the rope.
  EXPECT_LT(single.x, 128);
  EXPECT_LT(single.reach, 0.4f);
}

}  // namespace
}  // namespace squad_test
