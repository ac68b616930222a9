#include "match_state/daily_challenge_store.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_resume.h"

using engine::Prefs;

std::string DailyChallengeStore::Today() {
  if (!todayForTests.empty()) return todayForTests;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void DailyChallengeStore::Begin(const daily_challenge::Situation& s) {
  GameData::SetYourCurrentTeam(s.team);
  GameData::SetOppCurrentTeam(s.opponent);
  GameData::SetCurrentOvers(s.overs);
  GameData::SetCurrentDifficulty(s.difficulty);
  GameData::SetCurrentStadium(s.stadium);
  GameData::SetMatch(1);
  // You chase: the computer batted first, and you bat in the second innings.
  GameData::YouChoose(s.youBat ? "Bowl" : "Bat");
  const std::string batting = s.youBat ? s.team : s.opponent;
  const std::string fielding = s.youBat ? s.opponent : s.team;

  GameSave* save = GameSave::instance.get();
  std::vector<PlayerDetail> batsmen, bowlers;
  if (save) {
    batsmen = save->GetPlayerDetailOfCountry(batting);
    for (const std::string& side : {batting, fielding})
      for (const PlayerDetail& p : save->GetPlayerDetailOfCountry(side)) {
        GameData::ResetSetScoreOf(p.playerName, side, 0);
        GameData::ResetBallsOf(p.playerName, side);
      }
    for (const PlayerDetail& p : save->GetPlayerDetailOfCountry(fielding))
      if (p.playerType != playerType::batsman) bowlers.push_back(p);
  }

  // The first innings, bowled to its end.
  Prefs::SetInt(GameData::TotalScoreKey(1), s.firstTotal);
  Prefs::SetInt(GameData::TotalWicketKey(1), s.firstWickets);
  Prefs::SetInt(GameData::TotalBallKey(1), s.overs * GameData::kBallsInOver);
  Prefs::SetInt(GameData::CurrentBallKey(1), 0);
  // The chase at the end of an over: the next over's number, no ball of it bowled yet.
  Prefs::SetInt(GameData::TotalScoreKey(2), s.score);
  Prefs::SetInt(GameData::TotalWicketKey(2), s.wicketsDown);
  Prefs::SetInt(GameData::TotalBallKey(2), s.ballsBowled());
  Prefs::SetInt(GameData::CurrentBallKey(2), 0);
  Prefs::SetInt(GameData::OversKey(batting), s.overNumber());
  GameData::SetCurrentBowler("");

  // The batting order as the roster gives it: the first ones out, the next two in, their runs
  // making up the score (the two at the crease a sixth each, the rest shared by those out).
  GameData::currentInning = 2;
  std::vector<OutPlayer> out;
  const size_t down = static_cast<size_t>(std::clamp(s.wicketsDown, 0, 9));
  if (batsmen.size() >= down + 2) {
    const int atCrease = s.score / 6;
    const int rest = s.wicketsDown > 0 ? s.score - 2 * atCrease : 0;
    for (size_t i = 0; i < down; ++i) {
      const int share = rest / s.wicketsDown + (static_cast<int>(i) < rest % s.wicketsDown ? 1 : 0);
      GameData::SetScoreOf(batsmen[i].playerName, batting, share);
      out.push_back(OutPlayer{batsmen[i].playerName, batting});
    }
    const int first = atCrease + (s.wicketsDown > 0 ? 0 : s.score - 2 * atCrease);
    GameData::SetFirstStricker(batsmen[down].playerName);
    GameData::SetSecondStricker(batsmen[down + 1].playerName);
    GameData::SetScoreOf(batsmen[down].playerName, batting, first);
    GameData::SetScoreOf(batsmen[down + 1].playerName, batting, atCrease);
  }
  // Each over so far by the next bowler in turn; once all have bowled, all may bowl again (as
  // the team sheet lets them), so only the overs since the last round bar anyone.
  std::vector<OutPlayer> bowled;
  if (!bowlers.empty()) {
    const size_t overs = static_cast<size_t>(s.overNumber() - 1) % bowlers.size();
    for (size_t i = 0; i < overs; ++i) bowled.push_back(OutPlayer{bowlers[i].playerName, fielding});
  }
  if (save) {
    save->outPlayer = out;
    save->bowledPlayer = bowled;
    save->ResetScoreData();
  }

  Prefs::SetString(kPlaying, s.date);
  Prefs::SetInt(kRunsGiven, s.youBat ? s.score : s.firstTotal);
  MatchResume::KeepTeamSheet("Bowler");
}

std::optional<std::string> DailyChallengeStore::Playing() {
  const std::string date = Prefs::GetString(kPlaying);
  if (date.empty()) return std::nullopt;
  return date;
}

int DailyChallengeStore::RunsGiven() {
  return Playing() ? std::max(0, Prefs::GetInt(kRunsGiven)) : 0;
}

std::string DailyChallengeStore::Finish(bool won) {
  const std::optional<std::string> date = Playing();
  Forget();
  if (!date) return "";
  const std::string today = Today();
  // Only the day's own challenge counts: an older day's address is played for fun.
  if (*date == today)
    if (const std::optional<long> day = daily_challenge::DayNumber(today))
      SaveStreak(daily_challenge::AfterPlay(LoadStreak(), *day, won));
  return won ? "CHALLENGE WON" : "CHALLENGE LOST";
}

void DailyChallengeStore::Forget() {
  Prefs::DeleteKey(kPlaying);
  Prefs::DeleteKey(kRunsGiven);
}

daily_challenge::Streak DailyChallengeStore::LoadStreak() {
  daily_challenge::Streak s;
  s.lastDay = Prefs::GetInt(kStreakDay, -1);
  s.days = std::max(0, Prefs::GetInt(kStreakDays));
  s.best = std::max(s.days, Prefs::GetInt(kStreakBest));
  s.daysWon = std::max(0, Prefs::GetInt(kDaysWon));
  s.lastWon = Prefs::GetInt(kLastWon) == 1;
  return s;
}

void DailyChallengeStore::SaveStreak(const daily_challenge::Streak& s) {
  Prefs::SetInt(kStreakDay, static_cast<int>(s.lastDay));
  Prefs::SetInt(kStreakDays, s.days);
  Prefs::SetInt(kStreakBest, s.best);
  Prefs::SetInt(kDaysWon, s.daysWon);
  Prefs::SetInt(kLastWon, s.lastWon ? 1 : 0);
}
