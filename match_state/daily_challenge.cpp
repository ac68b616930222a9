#include "match_state/daily_challenge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace daily_challenge {
namespace {

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

bool Leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 to a civil date (the proleptic Gregorian calendar).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// A small generator of its own, so the day's draw never depends on the game's random state.
struct Draws {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // An integer from lo to hi, both included.
  int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
};

}  // namespace

std::optional<long> DayNumber(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  const std::string_view ys = date.substr(0, 4), ms = date.substr(5, 2), ds = date.substr(8, 2);
  if (!Digits(ys) || !Digits(ms) || !Digits(ds)) return std::nullopt;
  const int y = Number(ys), m = Number(ms), d = Number(ds);
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 2000 || y > 2999 || m < 1 || m > 12) return std::nullopt;
  const int inMonth = kDays[m - 1] + (m == 2 && Leap(y) ? 1 : 0);
  if (d < 1 || d > inMonth) return std::nullopt;
  return DaysFromCivil(y, m, d);
}

std::string DateText(long day) {
  // The inverse of DaysFromCivil.
  const long z = day + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y % 10000),
                static_cast<int>(m), static_cast<int>(d));
  return text;
}

std::uint64_t SeedOf(std::string_view date) {
  // FNV-1a over the date's text: the same number on every machine and in the browser.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : date) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

Situation Draw(std::string_view date, const std::vector<std::string>& teams) {
  Situation s;
  s.date = std::string(date);
  s.seed = SeedOf(date);
  Draws r{s.seed};
  const int n = static_cast<int>(teams.size());
  if (n >= 2) {
    const int you = r.Between(0, n - 1);
    int opp = r.Between(0, n - 2);
    if (opp >= you) ++opp;
    s.team = teams[static_cast<size_t>(you)];
    s.opponent = teams[static_cast<size_t>(opp)];
  }
  s.youBat = r.Between(0, 1) == 0;
  static constexpr int kOvers[] = {5, 5, 10, 10, 20};
  s.overs = kOvers[r.Between(0, 4)];
  s.difficulty = r.Between(1, 3);
  s.stadium = r.Between(1, 3);
  // The last one to three overs of the chase.
  s.ballsLeft = 6 * r.Between(1, std::min(3, s.overs - 1));
  const int wicketsLeft = r.Between(1, 9);
  s.wicketsDown = 10 - wicketsLeft;

  // Runs a ball the chase still needs. A side in this game makes about 1.1 a ball, a good one
  // 1.5: a chase asks a little more of you the harder the day, and a defence gives the
  // computer less to get. Few wickets left make the ask gentler, since one more ends it.
  static constexpr double kChase[3][2] = {{0.8, 1.15}, {1.0, 1.4}, {1.25, 1.7}};
  static constexpr double kDefend[3][2] = {{1.55, 1.95}, {1.25, 1.6}, {0.95, 1.3}};
  const auto& band = (s.youBat ? kChase : kDefend)[s.difficulty - 1];
  double perBall = band[0] + (band[1] - band[0]) * r.Unit();
  if (wicketsLeft <= 2) perBall *= s.youBat ? 0.85 : 1.15;
  const int need = std::clamp(static_cast<int>(std::lround(perBall * s.ballsLeft)), 2,
                              4 * s.ballsLeft);

  // The chase so far at about a run a ball, and the first innings that set the target.
  const int bowled = s.ballsBowled();
  s.score = std::max(0, static_cast<int>(std::lround(bowled * (0.85 + 0.5 * r.Unit()))) -
                            2 * s.wicketsDown / 3);
  s.firstTotal = s.score + need - 1;
  s.firstWickets = r.Between(2, 8);
  return s;
}

std::string NeedLine(const Situation& s) {
  const int w = s.wicketsLeft();
  return "NEED " + std::to_string(s.need()) + " FROM " + std::to_string(s.ballsLeft) +
         " BALLS, " + std::to_string(w) + (w == 1 ? " WICKET LEFT" : " WICKETS LEFT");
}

Streak AfterPlay(Streak s, long day, bool won) {
  if (day == s.lastDay) return s;  // played again: the day's first result stands
  if (day < s.lastDay) return s;   // an older day's address: practice, not the streak
  s.days = s.lastDay >= 0 && day == s.lastDay + 1 ? s.days + 1 : 1;
  s.best = std::max(s.best, s.days);
  s.lastDay = day;
  s.lastWon = won;
  if (won) ++s.daysWon;
  return s;
}

int StreakOn(const Streak& s, long today) {
  return s.lastDay >= 0 && (today == s.lastDay || today == s.lastDay + 1) ? s.days : 0;
}

}  // namespace daily_challenge
