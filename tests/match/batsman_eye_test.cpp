// The computer batsman's read of a delivery: a ball like the last he faced is judged within a
// little, a change of pace or length by more, and the shot is played at the tempo that brings his
// zone to the ball when he judges it arrives.

#include <gtest/gtest.h>

#include "match/batsman_eye.h"

namespace {

using batsman_eye::MisjudgeSpread;
using batsman_eye::Tempo;

TEST(BatsmanEye, AChangeOfPaceOrLengthIsMisjudgedMoreThanTheSameBallAgain) {
  for (int difficulty : {1, 2, 3}) {
    // 0.3 s from his choice to his zone; the last ball took 1.70 s from the hand to the stumps.
    const float same = MisjudgeSpread(difficulty, 1.70f, 1.71f, 0.3f);
    const float sighter = MisjudgeSpread(difficulty, std::nullopt, 1.70f, 0.3f);
    const float change = MisjudgeSpread(difficulty, 1.70f, 1.80f, 0.3f);  // a third of his time
    const float bigChange = MisjudgeSpread(difficulty, 1.70f, 2.10f, 0.3f);
    // The same ball he meets (within the zone's 0.35 of his time); a change he may well not.
    EXPECT_LT(same, 0.35f) << difficulty;
    EXPECT_GT(change, same + 0.2f) << difficulty;
    EXPECT_GT(sighter, same) << difficulty;
    EXPECT_LT(sighter, change) << difficulty;
    // Beyond some change a ball is simply new: no end to the misjudgement would make every
    // change of pace a wicket.
    EXPECT_LT(bigChange, 1.5f) << difficulty;
    EXPECT_GE(bigChange, change) << difficulty;
    // The same change counts for more the less time he has.
    EXPECT_GT(MisjudgeSpread(difficulty, 1.70f, 1.80f, 0.2f), change) << difficulty;
  }
  // A difficulty out of range reads as MEDIUM.
  EXPECT_FLOAT_EQ(MisjudgeSpread(7, 1.7f, 1.8f, 0.3f), MisjudgeSpread(2, 1.7f, 1.8f, 0.3f));
}

TEST(BatsmanEye, TheTempoOpensTheZoneWhenHeJudgesTheBallArrives) {
  // A clip that opens its zone 0.4 s in, and the clip starting a frame after the choice.
  const float frame = 1.0f / 60;
  EXPECT_NEAR(Tempo(0.4f, 0.4f + frame), 1.0f, 1e-5f);
  EXPECT_NEAR(Tempo(0.4f, 0.2f + frame), 2.0f, 1e-5f);   // a quick ball: twice as quick
  EXPECT_NEAR(Tempo(0.4f, 0.8f + frame), 0.5f, 1e-5f);   // a slow one: half as quick
  // Never still and never so quick that the swing is a blur; a reading of no time at all too.
  EXPECT_GE(Tempo(0.4f, 10), 0.2f);
  EXPECT_LE(Tempo(0.4f, 0), 3.0f);
  EXPECT_LE(Tempo(0.4f, -1), 3.0f);
}

}  // namespace
