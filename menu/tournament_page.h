#pragma once
// The menu's tournament page, reached by TOURNAMENT on the title page: the set-up (your team,
// the overs, the level), then the tournament itself: its fixtures and results a round at a time
// (your next match first), the points tables of both groups, the knockout bracket, the
// scorecard of any played match, and the cup once the final is played. PLAY takes your next
// match to the toss as any match; the other sides' matches before it are played aside, with a
// bar, when you reach them. ABANDON asks first. Everything is read from the store each time the
// page is shown, so a tournament left and come back to resumes at its next match.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "match_state/tournament.h"

namespace engine {
class Image;
class Node;
struct Sprite;
class Text;
}  // namespace engine

class TournamentPage : public engine::Behaviour {
 public:
  // Plays another sides' fixture of the tournament with no window and records it; filled in by
  // the front end (the menu's layer cannot build a match scene of its own). Empty: the page
  // says the matches cannot be played here.
  static inline std::function<bool(Tournament&, int)> playAside;

  enum class View { Setup, Fixtures, Table, Bracket, Card, Cup };
  static constexpr int kFixtureRows = 4;
  static constexpr int kCardLines = 17;

  // ---- built by the scene ----
  engine::Text* subtitleTxt = nullptr;
  engine::Node* setup = nullptr;
  engine::Text* teamTxt = nullptr;
  std::array<engine::Image*, 4> oversFaces{};  // 2, 5, 10, 20
  std::array<engine::Image*, 3> levelFaces{};  // easy, medium, hard
  std::shared_ptr<engine::Sprite> selectedFace, normalFace;

  engine::Node* hub = nullptr;
  std::array<engine::Image*, 3> tabFaces{};  // fixtures, table, bracket
  engine::Text* nextTxt = nullptr;
  engine::Node* playBtn = nullptr;
  engine::Node* abandonBtn = nullptr;
  engine::Node* newBtn = nullptr;
  engine::Node* progress = nullptr;
  engine::Text* progressTxt = nullptr;
  engine::Image* progressFill = nullptr;
  engine::Node* confirm = nullptr;

  engine::Node* fixturesView = nullptr;
  engine::Text* roundTxt = nullptr;
  struct FixtureRow {
    engine::Node* node = nullptr;
    engine::Text* match = nullptr;
    engine::Text* result = nullptr;
  };
  std::array<FixtureRow, kFixtureRows> rows{};

  engine::Node* tableView = nullptr;
  // [group][line: header, then five sides][column: team, P, W, L, Pts, NRR]
  std::array<std::array<std::array<engine::Text*, 6>, 6>, 2> table{};

  engine::Node* bracketView = nullptr;
  std::array<engine::Text*, 3> bracket{};  // semi-final 1, semi-final 2, final
  engine::Text* championTxt = nullptr;

  engine::Node* cardView = nullptr;
  engine::Text* cardTitleTxt = nullptr;
  std::array<std::array<engine::Text*, kCardLines>, 2> card{};  // each innings

  engine::Node* cupView = nullptr;
  engine::Text* cupTeamTxt = nullptr;
  engine::Text* cupLineTxt = nullptr;

  // ---- state ----
  std::optional<Tournament> tournament;
  View view = View::Setup;
  int shownRound = 1;
  std::array<int, kFixtureRows> rowFixture{};  // -1: an empty row
  int teamIndex = 0, overs = 2, difficulty = 2;
  std::vector<std::string> teams;
  // The other sides' matches before your next, while they are played: done and in all.
  int asideDone = 0, asideTotal = 0;
  bool asideWaited = false;  // one frame drawn with the bar before the first match
  int asideFailed = -1;      // the fixture played aside that did not reach its end, if any

  void Register(engine::Messages& m) override;
  void Update() override;

  // Reads the store and shows what it holds: the set-up with no tournament, else the fixtures
  // (the cup once it is over). `teamsInOrder`: the roster's teams, for the set-up.
  void Show(const std::vector<std::string>& teamsInOrder);
  bool shown = false;  // between Show and Hide
  void Hide() { shown = false; }

  void OnTeamNext();
  void OnTeamPrevious();
  void OnOvers(int n);
  void OnLevel(int d);
  void OnStart();
  void OnTab(int tab);
  void OnRoundNext();
  void OnRoundPrevious();
  void OnFixtureRow(int row);
  void OnCardBack();
  void OnPlay();
  void OnAbandon();
  void OnAbandonYes();
  void OnAbandonNo();
  void OnNewTournament();

  // The player's fixture to play next, or none (another sides' first, or the tournament over).
  std::optional<int> YourNextFixture() const;
  // At the menu's start: the player's tournament match that just ended goes into the
  // tournament. True when the menu should open this page (a tournament match was begun).
  static bool TakeFinishedMatch();
  // A match of the player's own begun instead: the tournament's match is no longer on its way.
  static void ForgetPendingMatch();
  // The store's keys of the match begun from this page: its fixture, and the newest match
  // record before it (so only a record made after it counts).
  static constexpr const char* kPendingFixture = "TournamentFixture";
  static constexpr const char* kPendingAfterRecord = "TournamentAfterRecord";

  void Refresh();

 private:
  void ShowView(View v);
  void FillSetup();
  void FillFixtures();
  void FillTable();
  void FillBracket();
  void FillCard(int number);
  void FillCup();
  void FillHub();
};
