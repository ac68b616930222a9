#pragma once
// What a match's deliveries add up to: both innings' batting and bowling, extras, totals, the
// fall of wickets, the shots of the wagon wheel and the points of the run-rate worm. The result
// page, the terminal scorecard and the tests all read a match through this one sum.

#include <array>
#include <string>
#include <vector>

#include "match_state/match_record.h"

struct Scorecard {
  struct Batting {
    std::string name;
    bool out = false;
    std::string howOut;  // "b Bowler", "c Fielder b Bowler" or "not out"
    std::string bowler, fielder;
    int runs = 0, balls = 0, fours = 0, sixes = 0;  // balls: legal deliveries faced
  };
  struct Bowling {
    std::string name;
    int balls = 0;  // legal deliveries
    int runs = 0, wickets = 0, noBalls = 0;
  };
  struct FallOfWicket {
    int wicket = 0;  // 1 for the first wicket
    int score = 0;   // the total when it fell
    int balls = 0;   // legal deliveries bowled by then, the wicket ball included
    std::string batsman;
  };
  struct Shot {
    ShotPoint at;
    int runs = 0;
  };
  struct WormPoint {
    int balls = 0;  // legal deliveries bowled
    int total = 0;
    bool wicket = false;
  };
  struct Innings {
    int inning = 1;
    bool played = false;  // at least one delivery was recorded
    std::string batting, bowling;
    std::vector<Batting> batsmen;  // in the order they came in
    std::vector<Bowling> bowlers;  // in the order they came on
    int extras = 0;                // runs not off the bat: none in this game
    int noBalls = 0;
    int total = 0, wickets = 0, balls = 0;  // balls: legal deliveries
    std::vector<FallOfWicket> fallOfWickets;
    std::vector<Shot> shots;      // every hit that scored and whose landing is known
    std::vector<WormPoint> worm;  // from (0, 0), one point per delivery
  };

  std::string team, opponent;  // the player's side and the computer's
  int overs = 2;
  bool youBatFirst = true;
  bool finished = false, youWin = false;
  std::array<Innings, 2> innings;

  // The innings the player's side batted (for the wagon wheel).
  const Innings& YourInnings() const { return innings[youBatFirst ? 0 : 1]; }
  // "YOU WIN", or the computer's side and " WIN"; empty while the match is open.
  std::string ResultText() const;
};

Scorecard MakeScorecard(const MatchRecord& match);

// "2.3": overs and balls from a count of legal deliveries.
std::string OversText(int balls);
// Runs per hundred balls, one decimal ("-" with no ball faced); runs per over, two decimals.
std::string StrikeRateText(int runs, int balls);
std::string EconomyText(int runs, int balls);
// `name` in at most `maxChars` characters: whole when it fits, else its first names cut to
// initials ("D. Liyanapathirana"), else the last name cut and closed with a full stop.
std::string FitName(const std::string& name, int maxChars);
// How the batsman was out in at most `maxChars` characters: the names whole, then as initials
// and surname, then surnames, then each surname shortened by FitName.
std::string HowOutText(const Scorecard::Batting& b, int maxChars);

// The run axis of the worm: its top (a whole number of steps above the highest total or
// target) and the step between its marks.
struct WormScale {
  int top = 10, step = 5;
};
WormScale WormScaleOf(const Scorecard& card);
// Overs between the marks of the worm's over axis: 1 up to 10 overs, then 5, then 10.
int WormOverStep(int overs);
