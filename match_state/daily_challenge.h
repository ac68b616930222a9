#pragma once
// The daily challenge: a situation at the end of a chase, the same for every player on a day.
// Everything here is a pure function of the date (and of the roster's team names), so a sent
// address, the title page and the terminal run all draw the very same situation; the streak is
// a pure step from the last one kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daily_challenge {

// "2027-01-03" as a day count from 1970-01-01; none for anything but a real calendar date
// written YYYY-MM-DD (years 2000 to 2999).
std::optional<long> DayNumber(std::string_view date);
// The day count back as "2027-01-03".
std::string DateText(long day);
// The seed of a day's challenge: the situation and the computer's play come from it.
std::uint64_t SeedOf(std::string_view date);

struct Situation {
  std::string date;         // "2027-01-03"
  std::uint64_t seed = 0;   // SeedOf(date)
  bool youBat = true;       // you chase; otherwise you bowl to defend the total
  std::string team;         // yours
  std::string opponent;     // the computer's
  int overs = 5;            // of each innings
  int difficulty = 1;       // 1 easy, 2 medium, 3 hard
  int stadium = 1;          // 1 to 3
  int firstTotal = 0;       // the first innings' runs: the target is one more
  int firstWickets = 0;
  int score = 0;            // the chase so far
  int wicketsDown = 0;      // wickets fallen in the chase
  int ballsLeft = 6;        // always whole overs: the challenge starts as an over begins

  int target() const { return firstTotal + 1; }
  int need() const { return target() - score; }
  int wicketsLeft() const { return 10 - wicketsDown; }
  int ballsBowled() const { return overs * 6 - ballsLeft; }
  int overNumber() const { return ballsBowled() / 6 + 1; }  // the over about to be bowled
};

// The day's situation between two different teams of `teams` (the roster's, in its order; at
// least two). `date` must be a valid date (DayNumber).
Situation Draw(std::string_view date, const std::vector<std::string>& teams);

// "NEED 24 FROM 12 BALLS, 3 WICKETS LEFT" as the page and the terminal state it.
std::string NeedLine(const Situation& s);

// Days in a row on which the day's challenge was played. A day played again counts once and
// keeps its first result (the one that is the same contest for everybody); a day missed starts
// the count again.
struct Streak {
  long lastDay = -1;  // the last day played, -1 for never
  int days = 0;       // the streak that ended on lastDay
  int best = 0;
  int daysWon = 0;    // days whose first result was a win
  bool lastWon = false;
};
Streak AfterPlay(Streak s, long day, bool won);
// The streak as it stands on `today`: still alive if the last day played is today or
// yesterday, else 0.
int StreakOn(const Streak& s, long today);

}  // namespace daily_challenge
