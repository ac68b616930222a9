// The daily challenge's draw and streak: every day's situation over years of dates is one a
// player can win and reads as cricket, a date is read strictly, and the streak steps by days.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "match_state/daily_challenge.h"
#include "match_state/daily_challenge_store.h"

namespace {

using namespace daily_challenge;

const std::vector<std::string> kTeams = {"India",     "Australia",   "England",   "Pakistan",
                                         "South Africa", "New Zealand", "Sri Lanka", "West Indies",
                                         "Bangladesh", "Afghanistan"};

TEST(DailyChallengeDate, ReadsOnlyRealDatesAndWritesThemBack) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"2027-01-03", true},  {"2028-02-29", true},  {"2000-02-29", true},  {"2027-12-31", true},
      {"2027-02-29", false}, {"2100-02-29", false}, {"2027-13-01", false}, {"2027-00-10", false},
      {"2027-04-31", false}, {"2027-1-03", false},  {"27-01-03", false},   {"2027/01/03", false},
      {"2027-01-3x", false}, {"", false},           {"1999-12-31", false}, {"2027-01-03 ", false},
      {"+027-01-03", false},
  };
  for (const Case& c : cases) {
    const std::optional<long> day = DayNumber(c.text);
    EXPECT_EQ(day.has_value(), c.valid) << c.text;
    if (day) {
      EXPECT_EQ(DateText(*day), c.text);
    }
  }
  EXPECT_EQ(*DayNumber("2027-01-04") - *DayNumber("2027-01-03"), 1);
  EXPECT_EQ(*DayNumber("2027-03-01") - *DayNumber("2027-02-28"), 1);
  EXPECT_EQ(*DayNumber("2028-03-01") - *DayNumber("2028-02-28"), 2);
  EXPECT_EQ(*DayNumber("2027-01-01") - *DayNumber("2026-12-31"), 1);
  EXPECT_EQ(*DayNumber("2000-01-01"), 10957);  // days since 1970-01-01
}

TEST(DailyChallengeDraw, EveryDayIsWinnableAndSensible) {
  const long first = *DayNumber("2026-01-01");
  std::set<std::string> needLines;
  int chases = 0, days = 0;
  int byDifficulty[4] = {};
  for (long day = first; day < first + 3 * 366; ++day, ++days) {
    const std::string date = DateText(day);
    const Situation s = Draw(date, kTeams);
    SCOPED_TRACE(date + ": " + NeedLine(s));
    EXPECT_EQ(s.date, date);
    EXPECT_EQ(s.seed, SeedOf(date));
    EXPECT_NE(s.team, s.opponent);
    EXPECT_NE(std::find(kTeams.begin(), kTeams.end(), s.team), kTeams.end());
    EXPECT_NE(std::find(kTeams.begin(), kTeams.end(), s.opponent), kTeams.end());
    EXPECT_TRUE(s.overs == 5 || s.overs == 10 || s.overs == 20) << s.overs;
    EXPECT_GE(s.difficulty, 1);
    EXPECT_LE(s.difficulty, 3);
    EXPECT_GE(s.stadium, 1);
    EXPECT_LE(s.stadium, 3);
    // Whole overs left, at least one bowled: the last overs of a chase under way.
    EXPECT_EQ(s.ballsLeft % 6, 0);
    EXPECT_GE(s.ballsLeft, 6);
    EXPECT_LE(s.ballsLeft, 18);
    EXPECT_LT(s.ballsLeft, s.overs * 6);
    EXPECT_EQ(s.ballsBowled() + s.ballsLeft, s.overs * 6);
    EXPECT_GE(s.overNumber(), 2);
    EXPECT_LE(s.overNumber(), s.overs);
    EXPECT_GE(s.wicketsLeft(), 1);
    EXPECT_LE(s.wicketsLeft(), 9);
    EXPECT_GE(s.firstWickets, 0);
    EXPECT_LE(s.firstWickets, 9);
    EXPECT_GE(s.score, 0);
    // The target is ahead of the chase and within reach of its balls: a chase could make it
    // in fours, and a defence is not given away by a target already all but met.
    EXPECT_GT(s.target(), s.score);
    EXPECT_GE(s.need(), 2);
    EXPECT_LE(s.need(), 4 * s.ballsLeft);
    // A first innings no side in this game would fall short of, nor run away with.
    EXPECT_LE(s.firstTotal, 3 * s.overs * 6);
    EXPECT_GE(s.firstTotal, s.overs * 3);
    // The runs scored so far are the rate of the balls bowled, give or take.
    EXPECT_LE(s.score, 2 * s.ballsBowled());
    chases += s.youBat;
    ++byDifficulty[s.difficulty];
    needLines.insert(NeedLine(s));
  }
  // Both kinds of day and every difficulty come up, and the days are not all alike.
  EXPECT_GT(chases, days / 3);
  EXPECT_LT(chases, 2 * days / 3);
  for (int d = 1; d <= 3; ++d) EXPECT_GT(byDifficulty[d], days / 5) << d;
  EXPECT_GT(needLines.size(), 100u);
}

TEST(DailyChallengeDraw, TheSameDayIsTheSameSituationAndTheNextIsAnother) {
  const Situation a = Draw("2027-01-03", kTeams), b = Draw("2027-01-03", kTeams);
  EXPECT_EQ(a.team, b.team);
  EXPECT_EQ(a.opponent, b.opponent);
  EXPECT_EQ(NeedLine(a), NeedLine(b));
  EXPECT_EQ(a.firstTotal, b.firstTotal);
  EXPECT_NE(SeedOf("2027-01-03"), SeedOf("2027-01-04"));
  Situation hand;
  hand.firstTotal = 143;
  hand.score = 120;
  hand.wicketsDown = 7;
  hand.ballsLeft = 12;
  EXPECT_EQ(NeedLine(hand), "NEED 24 FROM 12 BALLS, 3 WICKETS LEFT");
  hand.wicketsDown = 9;
  EXPECT_EQ(NeedLine(hand), "NEED 24 FROM 12 BALLS, 1 WICKET LEFT");
}

TEST(DailyChallengeStreak, CountsDaysInARowOnceEach) {
  struct Step {
    long day;
    bool won;
    int days, best, won_days;
  } steps[] = {
      {100, true, 1, 1, 1},   // the first day
      {101, false, 2, 2, 1},  // the next day, lost: still a day played
      {101, true, 2, 2, 1},   // the same day again: counted once, its first result kept
      {102, true, 3, 3, 2},
      {105, true, 1, 3, 3},   // two days missed: a new streak, the best kept
      {104, true, 1, 3, 3},   // an older day (a sent address): no change
      {106, false, 2, 3, 3},
  };
  Streak s;
  for (const Step& st : steps) {
    s = AfterPlay(s, st.day, st.won);
    SCOPED_TRACE(st.day);
    EXPECT_EQ(s.days, st.days);
    EXPECT_EQ(s.best, st.best);
    EXPECT_EQ(s.daysWon, st.won_days);
  }
  EXPECT_EQ(s.lastDay, 106);
  EXPECT_FALSE(s.lastWon);
  // Seen from a later day: alive the day after, gone once a day is missed.
  EXPECT_EQ(StreakOn(s, 106), 2);
  EXPECT_EQ(StreakOn(s, 107), 2);
  EXPECT_EQ(StreakOn(s, 108), 0);
  EXPECT_EQ(StreakOn(Streak{}, 5), 0);
}

// The store's side: a challenge finished counts for today only, and the streak survives a
// reload of the store's keys.
TEST(DailyChallengeStreak, OnlyTodaysChallengeStepsTheStoredStreak) {
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  DailyChallengeStore::todayForTests = "2027-01-03";
  engine::Prefs::SetString(DailyChallengeStore::kPlaying, "2027-01-03");
  EXPECT_EQ(DailyChallengeStore::Finish(true), "CHALLENGE WON");
  EXPECT_FALSE(DailyChallengeStore::Playing());
  EXPECT_EQ(DailyChallengeStore::Finish(true), "");  // nothing in progress any more

  DailyChallengeStore::todayForTests = "2027-01-04";
  engine::Prefs::SetString(DailyChallengeStore::kPlaying, "2026-12-25");  // an old address
  EXPECT_EQ(DailyChallengeStore::Finish(false), "CHALLENGE LOST");
  EXPECT_EQ(DailyChallengeStore::LoadStreak().days, 1);
  engine::Prefs::SetString(DailyChallengeStore::kPlaying, "2027-01-04");
  DailyChallengeStore::Finish(false);
  const Streak s = DailyChallengeStore::LoadStreak();
  EXPECT_EQ(s.days, 2);
  EXPECT_EQ(s.best, 2);
  EXPECT_EQ(s.daysWon, 1);
  EXPECT_EQ(s.lastDay, *DayNumber("2027-01-04"));
  EXPECT_FALSE(s.lastWon);
  DailyChallengeStore::todayForTests.clear();
  engine::Prefs::Use(nullptr);
}

}  // namespace
