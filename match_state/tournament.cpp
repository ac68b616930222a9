/*
 * Draws a tournament from a seed, takes in its results and works out tables, bracket and texts
 * from them. NewTournament lays out all fixtures in order of play, the knockout ones without
 * sides; RecordResult is what fills those in, as the last group match and then each semi-final is
 * entered. The fixtures are the only record of progress: Standings, NextFixture and Champion work
 * their answers out afresh on each call, so no stored table can fall out of step.
 */
#include "match_state/tournament.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// splitmix64: a small generator of its own, so the draw does not move the game's random
// sequence and reads the same on every machine.
std::uint64_t Next(std::uint64_t& state) {
  // Each call moves the caller's state on, and unsigned overflow wraps by definition. Changing a
  // constant or a shift would change the draw that a seed gives.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

const char* const kGroupStage[2] = {"A", "B"};

// The circle method for five sides and a rest: five rounds, two matches each, every pair once.
std::array<std::array<std::array<int, 2>, 2>, 5> RoundRobinOfFive() {
  std::array<std::array<std::array<int, 2>, 2>, 5> rounds{};
  std::array<int, 6> circle = {0, 1, 2, 3, 4, 5};  // 5 rests
  // Each round pairs the circle's ends inwards. Round 0 has (0,5), (1,4), (2,3): side 0 rests, and
  // the others are named as {4,1} and {2,3}. The rotation then gives 0 5 1 2 3 4, so round 1 rests
  // side 3 and plays {4,0} and {2,1}.
  for (int r = 0; r < 5; ++r) {
    int m = 0;
    for (int i = 0; i < 3; ++i) {
      const int a = circle[static_cast<size_t>(i)], b = circle[static_cast<size_t>(5 - i)];
      if (a == 5 || b == 5) continue;
      // Alternate who is named first so no side is always the home side.
      rounds[static_cast<size_t>(r)][static_cast<size_t>(m++)] =
          (r + i) % 2 == 0 ? std::array<int, 2>{a, b} : std::array<int, 2>{b, a};
    }
    // Place 0 stays fixed while the last entry moves to place 1; turning the whole circle would
    // only repeat pairs.
    std::rotate(circle.begin() + 1, circle.begin() + 5, circle.end());
  }
  return rounds;
}

TournamentFixture* Find(Tournament& t, const std::string& stage) {
  for (TournamentFixture& f : t.fixtures)
    if (f.stage == stage) return &f;
  return nullptr;
}

// The cast is harmless because the other overload only reads, and the result is const again.
const TournamentFixture* Find(const Tournament& t, const std::string& stage) {
  return Find(const_cast<Tournament&>(t), stage);
}

bool GroupsDone(const Tournament& t) {
  for (const TournamentFixture& f : t.fixtures)
    if (f.round <= 5 && !f.played) return false;
  return true;
}

std::string InningsText(const TournamentInnings& i, int overs) {
  (void)overs;
  char text[48];
  const std::string score = i.wickets >= kAllOutWickets ? std::to_string(i.runs) + " all out"
                                                       : std::to_string(i.runs) + "/" +
                                                             std::to_string(i.wickets);
  std::snprintf(text, sizeof text, "%s (%d.%d)", score.c_str(), i.balls / 6, i.balls % 6);
  return text;
}

}  // namespace

Tournament NewTournament(const std::string& team, int overs, int difficulty, std::uint64_t seed,
                         const std::vector<std::string>& teams) {
  Tournament t;
  t.team = team;
  t.overs = overs;
  t.difficulty = difficulty;
  t.seed = seed;
  const std::set<std::string> distinct(teams.begin(), teams.end());
  if (teams.size() != kTournamentTeams || distinct.size() != teams.size() ||
      !distinct.count(team))
    return t;

  std::vector<std::string> drawn = teams;
  std::uint64_t state = seed;
  // Counts down to 1; the check above rules out an empty list, for which size() - 1 would wrap.
  // Taking i + 1 lets an entry stay where it is.
  for (size_t i = drawn.size() - 1; i > 0; --i)  // Fisher-Yates
    std::swap(drawn[i], drawn[static_cast<size_t>(Next(state) % (i + 1))]);
  t.groups[0].assign(drawn.begin(), drawn.begin() + 5);
  t.groups[1].assign(drawn.begin() + 5, drawn.end());

  const auto rounds = RoundRobinOfFive();
  int number = 0;
  // Rounds run outermost, so both groups advance together: round 1 is fixtures 0 and 1 in group A,
  // 2 and 3 in group B. A fixture's number must equal its index, since RecordResult looks it up
  // that way.
  for (int r = 0; r < 5; ++r)
    for (int g = 0; g < 2; ++g)
      for (const auto& pair : rounds[static_cast<size_t>(r)]) {
        TournamentFixture f;
        f.number = number++;
        f.round = r + 1;
        f.stage = kGroupStage[g];
        f.home = t.groups[static_cast<size_t>(g)][static_cast<size_t>(pair[0])];
        f.away = t.groups[static_cast<size_t>(g)][static_cast<size_t>(pair[1])];
        t.fixtures.push_back(f);
      }
  for (const char* stage : {"SF1", "SF2", "F"}) {
    TournamentFixture f;
    f.number = number++;
    // Made a std::string because == on two char pointers would compare addresses, not text.
    f.round = std::string(stage) == "F" ? 7 : 6;
    f.stage = stage;
    t.fixtures.push_back(f);
  }
  return t;
}

double NetRunRate(int runsFor, int ballsFaced, int runsAgainst, int ballsBowled) {
  // 155 runs off 120 balls is 7.75 an over. The guards also keep NaN out of the table, where it
  // would break the sort's ordering.
  const double scored = ballsFaced > 0 ? runsFor * 6.0 / ballsFaced : 0;
  const double conceded = ballsBowled > 0 ? runsAgainst * 6.0 / ballsBowled : 0;
  return scored - conceded;
}

int RunRateBalls(const TournamentInnings& innings, int overs) {
  // A side all out for 107 in 78 balls of a 20-over match is charged 120 balls: 5.35 an over, not
  // 8.23.
  return innings.wickets >= kAllOutWickets ? overs * 6 : innings.balls;
}

std::vector<TournamentStanding> Standings(const Tournament& t, int group) {
  std::vector<TournamentStanding> rows;
  if (group < 0 || group > 1) return rows;
  const std::vector<std::string>& sides = t.groups[static_cast<size_t>(group)];
  for (const std::string& s : sides) rows.push_back({s});
  // The pointers it returns stay good because no row is added after this point.
  auto row = [&](const std::string& side) -> TournamentStanding* {
    for (TournamentStanding& r : rows)
      if (r.team == side) return &r;
    return nullptr;
  };
  for (const TournamentFixture& f : t.fixtures) {
    if (!f.played || f.stage != kGroupStage[group]) continue;
    const std::string& second = f.battedFirst == f.home ? f.away : f.home;
    TournamentStanding* a = row(f.battedFirst);
    TournamentStanding* b = row(second);
    if (!a || !b) continue;
    const int firstBalls = RunRateBalls(f.first, t.overs);
    const int secondBalls = RunRateBalls(f.second, t.overs);
    // Runs and balls are summed over all matches before the rate is taken; averaging the rates of
    // single matches would give another figure. One innings' balls are faced by one side and
    // bowled by the other.
    a->runsFor += f.first.runs, a->ballsFaced += firstBalls;
    a->runsAgainst += f.second.runs, a->ballsBowled += secondBalls;
    b->runsFor += f.second.runs, b->ballsFaced += secondBalls;
    b->runsAgainst += f.first.runs, b->ballsBowled += firstBalls;
    for (TournamentStanding* s : {a, b}) {
      ++s->played;
      if (f.winner.empty()) {
        ++s->tied;
        s->points += kPointsForTie;
      } else if (f.winner == s->team) {
        ++s->won;
        s->points += kPointsForWin;
      } else {
        ++s->lost;
      }
    }
  }
  for (TournamentStanding& r : rows)
    r.netRunRate = NetRunRate(r.runsFor, r.ballsFaced, r.runsAgainst, r.ballsBowled);
  // Stable: sides level on everything keep the order they were drawn in.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
    if (x.points != y.points) return x.points > y.points;
    if (x.netRunRate != y.netRunRate) return x.netRunRate > y.netRunRate;
    return x.won > y.won;
  });
  return rows;
}

bool RecordResult(Tournament& t, int number, const std::string& battedFirst,
                  const TournamentInnings& first, const TournamentInnings& second,
                  std::vector<TournamentCardLine> card, long long recordId) {
  if (number < 0 || number >= static_cast<int>(t.fixtures.size())) return false;
  TournamentFixture& f = t.fixtures[static_cast<size_t>(number)];
  // Empty sides mean a knockout match whose entrants are not decided yet. All checks come before
  // the first write, so a refused result changes nothing.
  if (f.played || f.home.empty() || f.away.empty()) return false;
  if (battedFirst != f.home && battedFirst != f.away) return false;
  const std::string& chasing = battedFirst == f.home ? f.away : f.home;
  // Must be set before GroupsDone and Standings run below, or the last group match would not count
  // itself.
  f.played = true;
  f.battedFirst = battedFirst;
  f.first = first;
  f.second = second;
  f.card = std::move(card);
  f.recordId = recordId;
  // Only a group match may end without a winner; a knockout needs one to fill the next place. At
  // 150/6 against 150/8 the side that batted first goes through; with wickets level too, the home
  // side does.
  if (second.runs > first.runs)
    f.winner = chasing;
  else if (first.runs > second.runs)
    f.winner = battedFirst;
  else if (f.round <= 5)
    f.winner.clear();
  else if (first.wickets != second.wickets)
    f.winner = first.wickets < second.wickets ? battedFirst : chasing;
  else
    f.winner = f.home;

  // True just once, at the last group match, whichever that is. Each group's winner is put at
  // home, which is what gives it the benefit of a fully level semi-final.
  if (f.round <= 5 && GroupsDone(t)) {
    const auto a = Standings(t, 0), b = Standings(t, 1);
    TournamentFixture* sf1 = Find(t, "SF1");
    TournamentFixture* sf2 = Find(t, "SF2");
    if (sf1 && sf2 && a.size() >= 2 && b.size() >= 2) {
      sf1->home = a[0].team, sf1->away = b[1].team;
      sf2->home = b[0].team, sf2->away = a[1].team;
    }
  }
  if (f.round == 6) {
    // The place depends on the stage, not on which semi-final is entered first.
    TournamentFixture* final = Find(t, "F");
    if (final) (f.stage == "SF1" ? final->home : final->away) = f.winner;
  }
  return true;
}

// Knockouts stand after the groups in the list, so by the time one is reached RecordResult has
// filled in its sides.
std::optional<int> NextFixture(const Tournament& t) {
  for (const TournamentFixture& f : t.fixtures)
    if (!f.played) return f.number;
  return std::nullopt;
}

std::vector<int> RoundFixtures(const Tournament& t, int round) {
  std::vector<int> out;
  for (const TournamentFixture& f : t.fixtures)
    if (f.round == round && !f.played) out.push_back(f.number);
  return out;
}

std::optional<std::string> Champion(const Tournament& t) {
  const TournamentFixture* final = Find(t, "F");
  if (!final || !final->played) return std::nullopt;
  return final->winner;
}

bool Finished(const Tournament& t) {
  // A refused draw has no fixtures and so no next one, but it does not count as finished.
  return !t.fixtures.empty() && !NextFixture(t);
}

std::string StageName(const std::string& stage) {
  if (stage == "A" || stage == "B") return "Group " + stage;
  if (stage == "SF1") return "Semi-final 1";
  if (stage == "SF2") return "Semi-final 2";
  if (stage == "F") return "Final";
  return stage;
}

std::string ResultLine(const TournamentFixture& f, int overs) {
  if (!f.played) return "to play";
  const std::string& chasing = f.battedFirst == f.home ? f.away : f.home;
  std::string line = f.battedFirst + " " + InningsText(f.first, overs) + ", " + chasing + " " +
                     InningsText(f.second, overs) + ": ";
  if (f.winner.empty()) return line + "tied";
  // Level runs with a winner come from a knockout; checked before the margins, which would
  // otherwise read "won by 0 runs".
  if (f.first.runs == f.second.runs) return line + f.winner + " won the tie";
  if (f.winner == f.battedFirst) {
    const int by = f.first.runs - f.second.runs;
    return line + f.winner + " won by " + std::to_string(by) + (by == 1 ? " run" : " runs");
  }
  // The chasing side wins by the wickets it has left: at 6 down, 10 - 6 = 4 wickets.
  const int by = kAllOutWickets - f.second.wickets;
  return line + f.winner + " won by " + std::to_string(by) + (by == 1 ? " wicket" : " wickets");
}

std::string NetRunRateText(double nrr) {
  char text[16];
  std::snprintf(text, sizeof text, "%+.3f", nrr);
  return text;
}

std::string StandingsText(const Tournament& t, int group) {
  char line[96];
  // The widths here and in the rows below must change together to keep the columns aligned.
  std::snprintf(line, sizeof line, "%-14s %2s %2s %2s %2s %3s %7s\n",
                StageName(kGroupStage[group == 1 ? 1 : 0]).c_str(), "P", "W", "L", "T", "Pts",
                "NRR");
  std::string text = line;
  for (const TournamentStanding& r : Standings(t, group)) {
    std::snprintf(line, sizeof line, "%-14s %2d %2d %2d %2d %3d %7s\n", r.team.c_str(), r.played,
                  r.won, r.lost, r.tied, r.points, NetRunRateText(r.netRunRate).c_str());
    text += line;
  }
  return text;
}

std::string BracketText(const Tournament& t) {
  std::string text;
  for (const char* stage : {"SF1", "SF2", "F"}) {
    const TournamentFixture* f = Find(t, stage);
    if (!f) continue;
    const std::string home = f->home.empty() ? "?" : f->home;
    const std::string away = f->away.empty() ? "?" : f->away;
    text += StageName(stage) + ": " + home + " v " + away;
    if (f->played) text += " -> " + f->winner;
    text += "\n";
  }
  if (const auto champion = Champion(t)) text += "Champion: " + *champion + "\n";
  return text;
}
