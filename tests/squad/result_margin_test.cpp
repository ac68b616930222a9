// The margin the result page gives under the winner's name.

#include "squad/result_margin.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

// Batting first wins by the difference in runs, 18 - 9 = 9; the chase wins by wickets in hand, 10
// - 2 = 8. Equal totals are level whatever the wickets, and a margin of one drops the S. A count
// of 42 would give -32, so the result is held at 1.
TEST(ResultMargin, RunsForTheSideThatBattedFirstWicketsForTheChaseLevelScores) {
  struct Case {
    int first, second, secondWickets;
    const char* said;
  } const cases[] = {
      {18, 9, 4, "BY 9 RUNS"},     {18, 17, 10, "BY 1 RUN"},    {0, 0, 10, "SCORES LEVEL"},
      {41, 41, 3, "SCORES LEVEL"}, {18, 19, 2, "BY 8 WICKETS"}, {18, 22, 9, "BY 1 WICKET"},
      {5, 6, 0, "BY 10 WICKETS"},  {5, 6, 42, "BY 1 WICKET"},  // a damaged count stays sane
  };
  for (const Case& c : cases)
    EXPECT_EQ(result_margin::Text(c.first, c.second, c.secondWickets), c.said)
        << c.first << " v " << c.second << " for " << c.secondWickets;
}

using ResultPageMargin = SquadSceneTest;

TEST_F(ResultPageMargin, TheWinnersLineIsFollowedByTheMargin) {
  Match("Bowl", 2, 2);  // the player chases
  // SetTotalScore takes no inning, so currentInning has to be switched before each total: 18 to
  // defend, then 19 for 2 in the chase.
  GameData::currentInning = 1;
  GameData::SetTotalScore(18);
  GameData::currentInning = 2;
  GameData::SetTotalScore(19);
  GameData::SetTotalWicket(2);
  Load("GameComplete");
  EXPECT_EQ(pages().winnerCountryTxt->text, "YOU WIN");
  EXPECT_EQ(pages().winnerMarginTxt->text, "BY 8 WICKETS");
  EXPECT_TRUE(Shown(pages().winnerMarginTxt->node()));
}

}  // namespace
}  // namespace squad_test
