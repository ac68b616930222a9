#pragma once
// The daily challenge in the player's store: the match state written as a match would have left
// it when the challenge's over begins, the challenge in progress, and the streak of days.

#include <optional>
#include <string>

#include "match_state/daily_challenge.h"

class DailyChallengeStore {
 public:
  DailyChallengeStore() = delete;

  static constexpr std::string_view kPlaying = "ChallengePlaying";      // the date being played
  static constexpr std::string_view kRunsGiven = "ChallengeRunsGiven";  // your side's runs at the start
  static constexpr std::string_view kStreakDay = "ChallengeStreakDay";  // last day played, a day count
  static constexpr std::string_view kStreakDays = "ChallengeStreakDays";
  static constexpr std::string_view kStreakBest = "ChallengeStreakBest";
  static constexpr std::string_view kDaysWon = "ChallengeDaysWon";
  static constexpr std::string_view kLastWon = "ChallengeLastWon";

  // A date an address or the command line asked for: the menu opens that day's challenge page
  // once, instead of the title page. Empty: none.
  static inline std::string linkedDate;
  // The date the game takes for today; empty: the device's local date (tests set it).
  static inline std::string todayForTests;
  static std::string Today();

  // The store as the match would stand as the challenge's over begins: the settings and both
  // sides, the first innings done, the chase's runs, balls, wickets and over, who is out, who
  // has bowled and who is in, kept as the bowler's team sheet of innings 2 (so CONTINUE can take
  // it up like any match). Needs the roster service.
  static void Begin(const daily_challenge::Situation& s);
  // The date of the challenge being played, if one is.
  static std::optional<std::string> Playing();
  // Your side's runs the challenge gave at its start (0 when none is played): a win pays for
  // the runs made in it.
  static int RunsGiven();
  // The challenge's match has ended: the streak steps on if the day played is today, the
  // challenge is no longer in progress, and the result's caption comes back.
  static std::string Finish(bool won);
  // A challenge left or replaced by another match.
  static void Forget();

  static daily_challenge::Streak LoadStreak();
  static void SaveStreak(const daily_challenge::Streak& s);
};
