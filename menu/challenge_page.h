#pragma once
// The daily challenge's page: the day's situation (the two sides, who bats, the target, the
// chase's score and overs, what is needed from the balls and wickets left, the difficulty and
// the ground) with PLAY, and the player's streak of days. Filled each time it is shown, for
// today's date or the date an address asked for.

#include <string>

#include "engine/core/behaviour.h"
#include "match_state/daily_challenge.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ChallengePage : public engine::Behaviour {
 public:
  engine::Text* dateTxt = nullptr;
  engine::Text* teamsTxt = nullptr;
  engine::Text* roleTxt = nullptr;
  engine::Text* scoreTxt = nullptr;
  engine::Text* needTxt = nullptr;
  engine::Text* settingsTxt = nullptr;
  engine::Text* streakTxt = nullptr;
  engine::Image* yourFlag = nullptr;
  engine::Image* oppFlag = nullptr;

  daily_challenge::Situation situation;  // the one the page states, which PLAY starts

  // Draws the situation of `date` from the roster and writes the page.
  void Fill(const std::string& date);

  // The page's texts, for the page and its tests.
  static std::string Upper(std::string s);
  static std::string RoleText(const daily_challenge::Situation& s);   // "YOU BAT: CHASING 143"
  static std::string ScoreText(const daily_challenge::Situation& s);  // "INDIA 120/7 AFTER 8 OF 10 OVERS"
  static std::string SettingsText(const daily_challenge::Situation& s);
  static std::string StreakText(const daily_challenge::Streak& s, long today);
};
