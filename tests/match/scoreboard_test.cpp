// The match scoreboard read from a store set up mid-innings: the score line is runs then
// wickets, the bowler's figure and the team's overs are in overs of six legal balls, and the
// no balls show beside the bowler.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

TEST_F(MatchFixture, TheScoreboardShowsRunsWicketsAndOversOfSixLegalBalls) {
  SetUpStore(/*playerBats=*/false, 2, 5);
  const std::string fielding = GameData::GetOtherInningCountry();
  // 37 for 3 after 2.1 overs; the bowler has bowled 8 balls of which 1 a no ball (7 legal).
  GameData::SetTotalScore(37);
  GameData::SetTotalWicket(3);
  GameData::SetGetTotalBall(13);
  GameData::SetCurrentBall(1);
  GameData::SetBallsOf(bowler_, fielding, 8);
  GameData::SetNoBallsOf(bowler_, fielding, 1);
  LoadGame();
  Step();
  // The board as the load finds the innings, before the delivery it prepares is booked.
  EXPECT_EQ(gm()->ballVsWicketScoreTxt->text, "37-3");
  EXPECT_EQ(gm()->totalBallsTxt->text, "(2.1 )");
  EXPECT_EQ(gm()->bowlerBalls->text, "1.1");
  EXPECT_EQ(gm()->noBallTxt->text, "(NB: 1)");
}

}  // namespace
}  // namespace match_test
