/*
 * Turns a date into the challenge page's texts and flags. Fill draws the date's situation, keeps
 * it in the member that PLAY later reads, and passes it through the static text builders, which
 * use only their arguments.
 */
#include "menu/challenge_page.h"

#include <cctype>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"

namespace {

// A label that is not wired up is skipped, so a page lacking some of them still fills.
void Set(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

const char* DifficultyName(int d) {
  return d == 3 ? "HARD" : d == 2 ? "MEDIUM" : "EASY";
}

const char* GroundName(int stadium) {
  return stadium == 3 ? "ROTERO" : stadium == 2 ? "NOKKO" : "ROMA";
}

// Six balls make an over, and left-over balls follow the point: 48 balls give "8", 50 give "8.2".
std::string Overs(int balls) {
  return std::to_string(balls / 6) + (balls % 6 ? "." + std::to_string(balls % 6) : "");
}

}  // namespace

std::string ChallengePage::Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string ChallengePage::RoleText(const daily_challenge::Situation& s) {
  return s.youBat ? "YOU BAT: CHASING " + std::to_string(s.target())
                  : "YOU BOWL: DEFENDING " + std::to_string(s.firstTotal);
}

std::string ChallengePage::ScoreText(const daily_challenge::Situation& s) {
  const std::string batting = Upper(s.youBat ? s.team : s.opponent);
  return batting + " " + std::to_string(s.score) + "/" + std::to_string(s.wicketsDown) + " AFTER " +
         Overs(s.ballsBowled()) + " OF " + std::to_string(s.overs) + " OVERS";
}

std::string ChallengePage::SettingsText(const daily_challenge::Situation& s) {
  return std::string("DIFFICULTY ") + DifficultyName(s.difficulty) + "   GROUND " +
         GroundName(s.stadium);
}

std::string ChallengePage::StreakText(const daily_challenge::Streak& s, long today) {
  const int days = daily_challenge::StreakOn(s, today);
  std::string text = "STREAK " + std::to_string(days) + (days == 1 ? " DAY" : " DAYS") +
                     "   BEST " + std::to_string(s.best) + "   DAYS WON " +
                     std::to_string(s.daysWon);
  // A result is added only when the last day recorded is today.
  if (s.lastDay == today) text += s.lastWon ? "   TODAY: WON" : "   TODAY: LOST";
  return text;
}

void ChallengePage::Fill(const std::string& date) {
  // Without a save the draw gets an empty roster and the flags keep their sprites.
  GameSave* save = GameSave::instance.get();
  situation = daily_challenge::Draw(date, save ? save->availableCountries
                                               : std::vector<std::string>{});
  const daily_challenge::Situation& s = situation;
  Set(dateTxt, "DAILY CHALLENGE " + s.date);
  Set(teamsTxt, Upper(s.team) + " (YOU) v " + Upper(s.opponent));
  Set(roleTxt, RoleText(s));
  Set(scoreTxt, ScoreText(s));
  Set(needTxt, daily_challenge::NeedLine(s));
  Set(settingsTxt, SettingsText(s));
  // The streak is measured against today, even when the page shows another date.
  const std::optional<long> today = daily_challenge::DayNumber(DailyChallengeStore::Today());
  Set(streakTxt, StreakText(DailyChallengeStore::LoadStreak(), today.value_or(-2)));
  if (save) {
    if (yourFlag) yourFlag->sprite = save->GetFlagOf(s.team);
    if (oppFlag) oppFlag->sprite = save->GetFlagOf(s.opponent);
  }
}
