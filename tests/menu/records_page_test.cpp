// The records page reached from the title page: the matches newest first, the bests as they
// move, "NO RECORDS" for a history that cannot be read, and the back key back to the title.

#include "match_state/match_records.h"
#include "menu/records_page.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

// A finished match against `opponent` in which the player's opener scores `runs`, a ball each.
void Played(const std::string& opponent, int difficulty, std::vector<int> runs, bool win) {
  GameData::SetYourCurrentTeam("India");
  GameData::SetOppCurrentTeam(opponent);
  GameData::SetCurrentOvers(5);
  GameData::SetCurrentDifficulty(difficulty);
  GameData::YouChoose("Bat");
  MatchRecords::BeginMatch();
  DeliveryFact d;
  d.batting = "India";
  d.bowling = opponent;
  d.striker = "Opener";
  d.nonStriker = "Partner";
  d.bowler = "Quick";
  d.hit = true;
  for (int r : runs) {
    d.runs = r;
    d.total += r;
    MatchRecords::AddDelivery(d);
  }
  MatchRecords::FinishMatch(win);
}

class RecordsPageTest : public MenuSceneTest {
 protected:
  void OpenRecords() {
    Tap("Canvas/TitlePage/RecordsHolder/RecordsBtn");
    Settle();
    ASSERT_EQ(menu->currentPage, "Records");
  }
  std::string Cell(int row, engine::Text* RecordsPage::Row::*cell) const {
    return (menu->records->rows[static_cast<size_t>(row)].*cell)->text;
  }
  bool Shown(engine::Text* t) const { return t && t->node()->activeInHierarchy(); }
};

TEST_F(RecordsPageTest, ListsTheMatchesNewestFirstAndTheBestsFollowEveryMatch) {
  GameData::SetCoins(700);
  Played("Australia", 1, {4}, true);
  Played("England", 3, {6}, false);
  Played("Pakistan", 2, {2}, true);
  EnterMenu();
  OpenRecords();
  EXPECT_FALSE(Shown(menu->records->noRecordsTxt));
  EXPECT_EQ(Cell(0, &RecordsPage::Row::teams), "India v Pakistan");
  EXPECT_EQ(Cell(1, &RecordsPage::Row::teams), "India v England");
  EXPECT_EQ(Cell(2, &RecordsPage::Row::teams), "India v Australia");
  EXPECT_EQ(Cell(3, &RecordsPage::Row::teams), "");
  EXPECT_EQ(Cell(0, &RecordsPage::Row::result), "WON");
  EXPECT_EQ(Cell(1, &RecordsPage::Row::result), "LOST");
  EXPECT_EQ(Cell(1, &RecordsPage::Row::difficulty), "HARD");
  EXPECT_EQ(Cell(1, &RecordsPage::Row::score), "6/0");
  EXPECT_EQ(Cell(0, &RecordsPage::Row::overs), "5");
  EXPECT_EQ(Cell(0, &RecordsPage::Row::date).size(), 10u);  // YYYY-MM-DD
  EXPECT_EQ(menu->records->highestScoreTxt->text.rfind("6* (1)  Opener, v England", 0), 0u)
      << menu->records->highestScoreTxt->text;
  EXPECT_EQ(menu->records->mostSixesTxt->text, "1  India v England");
  EXPECT_EQ(menu->records->difficultyTxt[0]->text, "EASY   won 1, lost 0");
  EXPECT_EQ(menu->records->difficultyTxt[2]->text, "HARD   won 0, lost 1");

  // The back key leaves it for the title page, which it hides behind.
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "Title");
  EXPECT_GT(menu->recordsPage->localPosition.x, 1280);

  // A better innings moves the best, and the page shows it the next time.
  Played("England", 1, {4, 6}, true);
  OpenRecords();
  EXPECT_EQ(Cell(0, &RecordsPage::Row::teams), "India v England");
  EXPECT_EQ(menu->records->highestScoreTxt->text.rfind("10* (2)", 0), 0u)
      << menu->records->highestScoreTxt->text;
  EXPECT_EQ(menu->records->difficultyTxt[0]->text, "EASY   won 2, lost 0");
  EXPECT_EQ(GameData::GetCoins(), 700);
}

TEST_F(RecordsPageTest, AMatchLeftUnfinishedIsDroppedAndTheCoinsPageReturnsHere) {
  Played("Australia", 1, {4}, true);
  // Begun and left by the home button: the menu's start drops it.
  const DeliveryFact ball = MatchRecords::Latest()->deliveries.front();
  MatchRecords::BeginMatch();
  MatchRecords::AddDelivery(ball);
  ASSERT_FALSE(MatchRecords::Latest()->finished);
  EnterMenu();
  ASSERT_TRUE(MatchRecords::Latest());
  EXPECT_TRUE(MatchRecords::Latest()->finished);
  OpenRecords();
  EXPECT_EQ(Cell(0, &RecordsPage::Row::teams), "India v Australia");
  EXPECT_EQ(Cell(1, &RecordsPage::Row::teams), "");

  menu->OnPlus();
  Settle();
  EXPECT_EQ(menu->currentPage, "Store");
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "Records");
}

TEST_F(RecordsPageTest, AHistoryThatCannotBeReadShowsNoRecords) {
  GameData::SetCoins(700);
  Played("Australia", 1, {4}, true);
  // Someone else's hand in the table: text where the runs go.
  ASSERT_TRUE(engine::Prefs::Database().Exec(
      "DROP TABLE delivery_record;"
      "CREATE TABLE delivery_record (match_id, seq, inning, batting, bowling, "
      "bowler, striker, non_striker, over_number, ball_number, runs, cell, "
      "wicket, fielder, no_ball, hit, total, wickets, total_balls, released, "
      "shot_across, shot_along);"
      "INSERT INTO delivery_record VALUES (1, 1, 1, 'India', 'Australia', "
      "'Quick', 'Opener', 'Partner', 1, 1, 'four', '4', 'none', '', 0, 1, 4, "
      "0, 1, 1.0, NULL, NULL);"));
  EnterMenu();
  OpenRecords();
  EXPECT_TRUE(Shown(menu->records->noRecordsTxt));
  EXPECT_FALSE(menu->records->table->activeInHierarchy());
  EXPECT_EQ(GameData::GetCoins(), 700);
}

}  // namespace
}  // namespace menu_test
