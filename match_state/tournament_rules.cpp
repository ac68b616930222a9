/*
 * Derives each fixture's ground, seed and toss from the tournament, and turns a finished match
 * record into a fixture result. RecordFixture checks the record against the fixture, reduces it to
 * a scorecard and passes that to RecordResult; the prize and the save come only after RecordResult
 * has accepted it.
 */
#include "match_state/tournament_rules.h"

#include <string>
#include <vector>

#include "match_state/game_data.h"
#include "match_state/scorecard.h"
#include "match_state/tournament_store.h"

int TournamentStadium(const TournamentFixture& f) {
  return f.round <= 5 ? 1 : f.round == 6 ? 2 : 3;
}

double TournamentSkill(int difficulty) {
  return difficulty <= 1 ? 0.55 : difficulty == 2 ? 0.7 : 0.85;
}

std::uint64_t FixtureSeed(const Tournament& t, int number) {
  // Steps the tournament's seed by number + 1, so that fixture 0 does not start from the bare
  // seed, then mixes the bits. The arithmetic is unsigned and wraps. The same seed and number give
  // the same result, so a resumed tournament keeps its tosses.
  std::uint64_t z = t.seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(number + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool FirstNamedBats(std::uint64_t fixtureSeed) {
  return (fixtureSeed >> 40) % 2 == 0;
}

namespace {

// Flattens the card innings by innings, batsmen before bowlers. The boolean tells the two kinds
// apart; a batsman's line carries 0 wickets.
std::vector<TournamentCardLine> CardOf(const Scorecard& card) {
  std::vector<TournamentCardLine> lines;
  for (const Scorecard::Innings& in : card.innings) {
    for (const Scorecard::Batting& b : in.batsmen)
      lines.push_back({in.inning, true, b.name, b.howOut, b.runs, b.balls, b.fours, b.sixes, 0});
    for (const Scorecard::Bowling& b : in.bowlers)
      lines.push_back({in.inning, false, b.name, "", b.runs, b.balls, 0, 0, b.wickets});
  }
  return lines;
}

TournamentInnings InningsOf(const Scorecard::Innings& in) {
  return {in.total, in.wickets, in.balls};
}

}  // namespace

bool RecordFixture(Tournament& t, int number, const MatchRecord& m, bool yours) {
  if (number < 0 || number >= static_cast<int>(t.fixtures.size()) || !m.finished) return false;
  const TournamentFixture& f = t.fixtures[static_cast<size_t>(number)];
  // The record may name the fixture's two sides in either order.
  const bool sides = (m.team == f.home && m.opponent == f.away) ||
                     (m.team == f.away && m.opponent == f.home);
  if (!sides || (yours && m.team != t.team)) return false;
  const Scorecard card = MakeScorecard(m);
  const std::string battedFirst = m.youBatFirst ? m.team : m.opponent;
  if (!RecordResult(t, number, battedFirst, InningsOf(card.innings[0]), InningsOf(card.innings[1]),
                    CardOf(card), yours ? m.id : 0))
    return false;
  const TournamentFixture& done = t.fixtures[static_cast<size_t>(number)];
  if (yours && done.stage == "F" && done.winner == t.team)
    GameData::SetCoins(GameData::GetCoins() + kCupPrize);
  TournamentStore::SaveResult(t, number);
  return true;
}
