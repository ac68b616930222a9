#pragma once
// A tournament of the ten teams: a seeded draw into two groups of five, a round robin in each
// group, semi-finals (first of one group against second of the other) and a final. Plain data
// and pure functions, so the draw, the table, the net run rate and the bracket are worked out
// the same from the store, the headless run and the tests.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One side's innings in a played fixture. `balls` are the legal deliveries it faced.
struct TournamentInnings {
  int runs = 0, wickets = 0, balls = 0;
};

// A batting or bowling line of a played fixture's scorecard, kept for the scorecard page.
struct TournamentCardLine {
  int inning = 1;        // 1 or 2
  bool batting = true;   // a batsman's line; else a bowler's
  std::string name;
  std::string howOut;    // batting: "not out", "b X", "c Y b X"
  int runs = 0, balls = 0, fours = 0, sixes = 0, wickets = 0;
};

struct TournamentFixture {
  int number = 0;         // the order of play, from 0
  int round = 1;          // 1 to 5 the groups, 6 the semi-finals, 7 the final
  std::string stage;      // "A", "B", "SF1", "SF2" or "F"
  std::string home, away; // empty until a knockout's sides are known
  bool played = false;
  std::string battedFirst;  // one of home and away
  TournamentInnings first, second;
  std::string winner;     // empty for a tie in a group
  long long recordId = 0; // the player's matches: their line in the match records
  std::vector<TournamentCardLine> card;
};

struct Tournament {
  std::string team;      // the player's side
  int overs = 2;
  int difficulty = 1;    // 1 easy, 2 medium, 3 hard
  std::uint64_t seed = 0;
  std::array<std::vector<std::string>, 2> groups;  // "A" and "B", in the order drawn
  std::vector<TournamentFixture> fixtures;         // in the order of play

  bool Involves(const TournamentFixture& f) const { return f.home == team || f.away == team; }
};

inline constexpr int kTournamentTeams = 10;
inline constexpr int kTournamentRounds = 7;
inline constexpr int kTournamentFixtures = 23;  // 20 group matches, 2 semi-finals, a final
// An innings with this many wickets down is bowled out.
inline constexpr int kAllOutWickets = 10;
inline constexpr int kPointsForWin = 2, kPointsForTie = 1;

// The draw from `seed` of the ten `teams` into two groups and every fixture of the tournament;
// empty groups and no fixtures when `teams` are not ten different names or `team` is not one.
Tournament NewTournament(const std::string& team, int overs, int difficulty, std::uint64_t seed,
                         const std::vector<std::string>& teams);

// Cricket's net run rate: runs scored per over faced minus runs conceded per over bowled, with
// overs as balls / 6; 0 for a side that has neither batted nor bowled.
double NetRunRate(int runsFor, int ballsFaced, int runsAgainst, int ballsBowled);
// The balls an innings counts for in the net run rate: all its overs when it was bowled out.
int RunRateBalls(const TournamentInnings& innings, int overs);

struct TournamentStanding {
  std::string team;
  int played = 0, won = 0, lost = 0, tied = 0, points = 0;
  int runsFor = 0, ballsFaced = 0, runsAgainst = 0, ballsBowled = 0;
  double netRunRate = 0;
};
// Group 0 ("A") or 1 ("B"), best first: points, then net run rate, then wins, then the draw.
std::vector<TournamentStanding> Standings(const Tournament& t, int group);

// The fixture's result, the knockout sides it decides filled in. A knockout tie goes to the side
// that lost fewer wickets, then to the home side (the better placed). False when the fixture
// is not one still to play or `battedFirst` is not one of its sides.
bool RecordResult(Tournament& t, int number, const std::string& battedFirst,
                  const TournamentInnings& first, const TournamentInnings& second,
                  std::vector<TournamentCardLine> card = {}, long long recordId = 0);

// The next fixture to play, or none when the tournament is over.
std::optional<int> NextFixture(const Tournament& t);
// The fixtures of one round still to play, in order.
std::vector<int> RoundFixtures(const Tournament& t, int round);
std::optional<std::string> Champion(const Tournament& t);
bool Finished(const Tournament& t);

// The stage's name for pages and the terminal: "Group A", "Semi-final 1", "Final".
std::string StageName(const std::string& stage);
// "India 155/6 (20) beat Australia 107 all out (13.0) by 48 runs", or "to play".
std::string ResultLine(const TournamentFixture& f, int overs);
// The terminal's points table of group 0 or 1 and the knockout bracket.
std::string StandingsText(const Tournament& t, int group);
std::string BracketText(const Tournament& t);
// "+1.234" / "-0.500": the net run rate as the table shows it.
std::string NetRunRateText(double nrr);
