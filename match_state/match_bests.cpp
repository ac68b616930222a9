/*
 * Condenses matches in two steps: SumUpMatch turns one match's deliveries into a few summary
 * fields through its scorecard, and BestsOf compares those fields across matches. SumUpMatch must
 * therefore run on a record, while its deliveries are still there, before BestsOf can count its
 * players and sixes.
 */
#include "match_state/match_bests.h"

#include "match_state/scorecard.h"

void SumUpMatch(MatchRecord& m) {
  const Scorecard card = MakeScorecard(m);
  // Index 0 is the first innings; a side that bats second has its batting in 1 and its bowling in
  // 0.
  const Scorecard::Innings& bat = card.innings[m.youBatFirst ? 0 : 1];
  const Scorecard::Innings& bowl = card.innings[m.youBatFirst ? 1 : 0];
  m.yourTotal = bat.total;
  m.yourWickets = bat.wickets;
  m.sixes = 0;
  const Scorecard::Batting* top = nullptr;
  for (const Scorecard::Batting& b : bat.batsmen) {
    m.sixes += b.sixes;
    // 40 off 30 balls replaces 40 off 35; a full tie keeps the batsman listed earlier.
    if (!top || b.runs > top->runs || (b.runs == top->runs && b.balls < top->balls)) top = &b;
  }
  // Without batsmen the top fields keep their previous values; the bowler's fields below behave
  // alike.
  if (top) {
    m.topBatsman = top->name;
    m.topRuns = top->runs;
    m.topBalls = top->balls;
    m.topNotOut = !top->out;
  }
  const Scorecard::Bowling* best = nullptr;
  for (const Scorecard::Bowling& b : bowl.bowlers)
    if (!best || b.wickets > best->wickets || (b.wickets == best->wickets && b.runs < best->runs))
      best = &b;
  if (best) {
    m.bestBowler = best->name;
    m.bestWickets = best->wickets;
    m.bestRuns = best->runs;
  }
}

MatchBests BestsOf(const std::vector<MatchRecord>& finished) {
  MatchBests bests;
  for (const MatchRecord& m : finished) {
    ++bests.matches;
    const size_t level = m.difficulty == 2 || m.difficulty == 3 ? m.difficulty : 1;
    // The conditional yields a reference to one of the arrays, so the increment lands in bests
    // itself.
    ++(m.youWin ? bests.wins : bests.losses)[level];
    // Earlier matches keep a record that is only equalled.
    if (!m.topBatsman.empty() &&
        (!bests.highestScore || m.topRuns > bests.highestScore->runs ||
         (m.topRuns == bests.highestScore->runs && m.topBalls < bests.highestScore->balls)))
      bests.highestScore = MatchBests::Batting{m.topBatsman, m.team,    m.opponent,
                                               m.topRuns,    m.topBalls, m.topNotOut};
    if (!m.bestBowler.empty() &&
        (!bests.bestBowling || m.bestWickets > bests.bestBowling->wickets ||
         (m.bestWickets == bests.bestBowling->wickets && m.bestRuns < bests.bestBowling->runs)))
      bests.bestBowling =
          MatchBests::Bowling{m.bestBowler, m.team, m.opponent, m.bestWickets, m.bestRuns};
    if (m.sixes > 0 && (!bests.mostSixes || m.sixes > bests.mostSixes->sixes))
      bests.mostSixes = MatchBests::Sixes{m.team, m.opponent, m.played, m.sixes};
  }
  return bests;
}
