// The bests and each match's line in them, worked out from records alone: no store, no
// database. Who holds a best when others equal it, how difficulties are counted, and what a
// match's deliveries leave behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_state/match_bests.h"

namespace {

// A finished match's line: its top batsman, best bowler and sixes.
MatchRecord Line(const std::string& played, int difficulty, bool youWin, const std::string& top,
                 int runs, int balls, const std::string& bowler, int wickets, int conceded,
                 int sixes) {
  MatchRecord m;
  m.played = played;
  m.team = "India";
  m.opponent = "Australia";
  m.finished = true;
  m.difficulty = difficulty;
  m.youWin = youWin;
  m.topBatsman = top;
  m.topRuns = runs;
  m.topBalls = balls;
  m.bestBowler = bowler;
  m.bestWickets = wickets;
  // The bowler's figure is runs conceded, so with wickets level the smaller number is the better
  // one.
  m.bestRuns = conceded;
  m.sixes = sixes;
  return m;
}

// Each case hands BestsOf its lines in the order played, and the three bests are judged apart. In
// the case about wickets and sixes, Asha's score comes from match 1 while Dev's bowling and the
// sixes come from match 2.
TEST(MatchBests, EachBestGoesToTheFirstMatchThatSetItAndTiesBreakAsTheRecordsPageSays) {
  struct Case {
    const char* what;
    std::vector<MatchRecord> lines;
    std::string batsman, bowler, sixesPlayed;  // "" for none
  };
  // In the equal-runs case Chet's 30 off 18 balls beats Asha's 30 off 20, and Esha's 30 off 18
  // comes too late to displace it. The second case has no sixes in either match, and zero sixes
  // leave that best empty rather than giving it to match 1.
  const Case cases[] = {
      {"no matches", {}, "", "", ""},
      {"more runs beat fewer",
       {Line("1", 1, true, "Asha", 20, 15, "Bina", 1, 10, 0),
        Line("2", 1, true, "Chet", 30, 25, "Dev", 1, 12, 0)},
       "Chet", "Bina", ""},
      {"equal runs: fewer balls; equal both: the earlier match keeps it",
       {Line("1", 1, true, "Asha", 30, 20, "Bina", 2, 10, 1),
        Line("2", 1, true, "Chet", 30, 18, "Dev", 2, 9, 1),
        Line("3", 1, true, "Esha", 30, 18, "Farid", 2, 9, 1)},
       "Chet", "Dev", "1"},
      {"more wickets beat fewer runs; more sixes only when strictly more",
       {Line("1", 1, true, "Asha", 5, 5, "Bina", 1, 0, 2),
        Line("2", 1, true, "Chet", 4, 5, "Dev", 3, 40, 3),
        Line("3", 1, true, "Esha", 3, 5, "Farid", 3, 41, 3)},
       "Asha", "Dev", "2"},
      {"a line without a batsman or bowler holds no best",
       {Line("1", 1, false, "", 0, 0, "", 0, 0, 0)}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MatchBests b = BestsOf(c.lines);
    EXPECT_EQ(b.matches, static_cast<int>(c.lines.size()));
    // A best that nobody holds is read as "", which is how the table writes it; the same goes for
    // the two checks below.
    EXPECT_EQ(b.highestScore ? b.highestScore->name : "", c.batsman);
    EXPECT_EQ(b.bestBowling ? b.bestBowling->name : "", c.bowler);
    EXPECT_EQ(b.mostSixes ? b.mostSixes->played : "", c.sixesPlayed);
  }
}

TEST(MatchBests, WinsAndLossesCountByDifficultyWithAnythingElseAsEasy) {
  const MatchBests b = BestsOf({Line("1", 2, true, "A", 1, 1, "B", 0, 0, 0),
                                Line("2", 3, false, "A", 1, 1, "B", 0, 0, 0),
                                Line("3", 7, true, "A", 1, 1, "B", 0, 0, 0),
                                Line("4", 1, false, "A", 1, 1, "B", 0, 0, 0)});
  // The win in slot 1 is match 3, whose difficulty 7 is outside 1 to 3; the loss beside it is
  // match 4, a true difficulty 1.
  EXPECT_EQ(b.wins[1], 1);
  EXPECT_EQ(b.losses[1], 1);
  EXPECT_EQ(b.wins[2], 1);
  EXPECT_EQ(b.losses[3], 1);
  // Slot 0 must stay empty, which shows that the odd difficulty was moved to slot 1 and not filed
  // under 0.
  EXPECT_EQ(b.wins[0] + b.losses[0], 0);
}

DeliveryFact Ball(int inning, const std::string& striker, const std::string& bowler, int runs,
                  const std::string& wicket = "none") {
  DeliveryFact d;
  d.inning = inning;
  d.batting = inning == 1 ? "India" : "Australia";
  d.bowling = inning == 1 ? "Australia" : "India";
  d.striker = striker;
  d.nonStriker = striker == "Opener" ? "Partner" : "Opener";
  d.bowler = bowler;
  d.runs = runs;
  d.wicket = wicket;
  // A ball counts as hit when it brings runs, so dot balls and the wickets below are not hits.
  d.hit = runs > 0;
  return d;
}

// The same ten deliveries are summed up twice with the innings swapped, and the expected line
// stays the same. SumUpMatch has to use youBatFirst to tell whose batting and whose bowling to
// take.
TEST(MatchBests, AMatchLineTakesTheSideThePlayerBattedWith) {
  for (const bool youBatFirst : {true, false}) {
    SCOPED_TRACE(youBatFirst ? "the player bats first" : "the player bats second");
    MatchRecord m;
    m.youBatFirst = youBatFirst;
    const int mine = youBatFirst ? 1 : 2, theirs = youBatFirst ? 2 : 1;
    // Both openers make 10; Partner in fewer balls. Two bowlers take a wicket each; Quick for
    // fewer runs.
    m.deliveries = {Ball(mine, "Opener", "Slow", 6),
                    Ball(mine, "Opener", "Slow", 4),
                    Ball(mine, "Partner", "Slow", 6),
                    Ball(mine, "Partner", "Slow", 4),
                    Ball(mine, "Opener", "Slow", 0),
                    Ball(mine, "Opener", "Slow", 0, "bowled"),
                    Ball(theirs, "Rival", "Steady", 4),
                    Ball(theirs, "Rival", "Steady", 0, "bowled"),
                    Ball(theirs, "Other", "Quick", 1),
                    Ball(theirs, "Other", "Quick", 0, "bowled")};
    SumUpMatch(m);
    // 6 + 4 + 6 + 4 from the player's innings; the rivals' 5 runs and two wickets stay out of it.
    EXPECT_EQ(m.yourTotal, 20);
    EXPECT_EQ(m.yourWickets, 1);
    // Opener's 10 took four balls and Partner's took two, so the tie on runs goes to Partner, who
    // was never dismissed.
    EXPECT_EQ(m.topBatsman, "Partner");
    EXPECT_EQ(m.topRuns, 10);
    EXPECT_EQ(m.topBalls, 2);
    EXPECT_TRUE(m.topNotOut);
    // Steady took 1 for 4 and Quick 1 for 1, so fewer runs conceded settles it. Slow also took a
    // wicket, but against the player's side.
    EXPECT_EQ(m.bestBowler, "Quick");
    EXPECT_EQ(m.bestWickets, 1);
    EXPECT_EQ(m.bestRuns, 1);
    EXPECT_EQ(m.sixes, 2);
  }
}

}  // namespace
