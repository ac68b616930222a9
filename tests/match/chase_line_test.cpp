// The chase line of the scoreboard: the target, and the runs needed from the balls left.

#include "match/chase_line.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "tests/match/match_fixture.h"

namespace {

TEST(ChaseLine, TargetIsOneMoreThanTheFirstInningsAndTheNeedNeverGoesBelowNothing) {
  struct Case {
    int first, runs, left;
    const char* said;
  } const cases[] = {
      {18, 0, 12, "TARGET 19: NEED 19 FROM 12 BALLS"},
      {18, 12, 5, "TARGET 19: NEED 7 FROM 5 BALLS"},
      {18, 18, 1, "TARGET 19: NEED 1 FROM 1 BALL"},
      {18, 19, 0, "TARGET 19: NEED 0 FROM 0 BALLS"},
      {0, 0, 300, "TARGET 1: NEED 1 FROM 300 BALLS"},
      {18, 25, -1, "TARGET 19: NEED 0 FROM 0 BALLS"},  // a count past the end stays sane
  };
  for (const Case& c : cases)
    EXPECT_EQ(chase_line::Text(c.first, c.runs, c.left), c.said) << c.first << " " << c.runs;
}

using ChaseBoardTest = match_test::MatchFixture;

// The board counts the delivery about to be bowled among the balls left; the first innings has
// no chase line.
TEST_F(ChaseBoardTest, TheSecondInningsBoardGivesTheChaseAndTheFirstDoesNot) {
  SetUpStore(/*playerBats=*/false, 1, 2, true, 2);
  GameData::currentInning = 1;
  GameData::SetTotalScore(18);
  GameData::currentInning = 2;
  GameData::SetTotalScore(12);
  GameData::SetGetTotalBall(7);
  GameData::SetCurrentBall(1);
  LoadGame();
  Step();
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(GameData::GetTotalBall(), 8) << "the delivery was not prepared";
  EXPECT_EQ(gm()->chaseTxt->text, "TARGET 19: NEED 7 FROM 5 BALLS");
  EXPECT_TRUE(gm()->chaseTxt->node()->activeInHierarchy());
  EXPECT_EQ(gm()->inningFirstScore->text, "SCORE : 18");  // the rules' text stays

  TearDown();
  SetUp();
  SetUpStore(/*playerBats=*/true);
  LoadGame();
  Step();
  EXPECT_EQ(gm()->chaseTxt->text, "");
  EXPECT_FALSE(gm()->chaseTxt->node()->activeInHierarchy());
}

}  // namespace
