#pragma once
// The menu's records page: the last 20 matches (date, teams, overs, difficulty, result, the
// player's score) and the bests (highest score, best bowling, most sixes in a match, wins and
// losses by difficulty), read from the match records each time the page is shown. With no
// usable history it says "NO RECORDS".

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "match_state/match_records.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class RecordsPage : public engine::Behaviour {
 public:
  static constexpr int kRows = 20;

  struct Row {
    engine::Text *date = nullptr, *teams = nullptr, *overs = nullptr, *difficulty = nullptr,
                 *result = nullptr, *score = nullptr;
  };
  std::vector<Row> rows;  // newest first
  // One WATCH and one SHARE for the chosen row (a thumb's size on a phone: a button on each of
  // twenty rows could not be), with < and > to choose among the rows that have a replay; the
  // chosen row is drawn in gold. All four hide when no row has one.
  engine::Node* watchButton = nullptr;
  engine::Node* shareButton = nullptr;
  engine::Node* previousButton = nullptr;
  engine::Node* nextButton = nullptr;
  std::vector<long long> rowIds;  // the match of each row with a replay (0: none)
  int selected = -1;              // the chosen row (-1: none has a replay)
  engine::Node* table = nullptr;  // the list and the bests, hidden with no records
  engine::Text* noRecordsTxt = nullptr;
  engine::Text* highestScoreTxt = nullptr;
  engine::Text* bestBowlingTxt = nullptr;
  engine::Text* mostSixesTxt = nullptr;
  std::array<engine::Text*, 3> difficultyTxt{};  // EASY, MEDIUM, HARD
  engine::Text* tournamentsWonTxt = nullptr;
  int nameChars = 22;  // characters of a player's name in the bests

  void Register(engine::Messages& m) override;
  void Fill();
  // WATCH on row `row`: asks the front end to play that match again.
  void OnWatch(int row);
  // SHARE on row `row`: asks the front end for a link that plays that match.
  void OnShare(int row);
  // The buttons under the bests: WATCH and SHARE on the chosen row, < and > choose another.
  void OnWatchSelected() { OnWatch(selected); }
  void OnShareSelected() { OnShare(selected); }
  void OnRecordPrevious() { Choose(-1); }
  void OnRecordNext() { Choose(+1); }
  // The next row with a replay in `step`'s direction (the choice stays at the ends).
  void Choose(int step);
  // The chosen row in gold, the four buttons shown when there is a choice.
  void ShowChoice();

  // What the page writes, for the page and its tests.
  static std::string DifficultyName(int difficulty);  // "EASY", "MEDIUM", "HARD"
  static std::string ScoreText(const MatchRecord& m);  // the player's side: "31/1"
};
