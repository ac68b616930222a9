#pragma once
// The tournament in progress, kept in tables of its own in the player's store file beside the
// preferences and the match records (which it never touches), so that leaving the game in the
// middle of a tournament and coming back resumes it at the next match. One tournament at a
// time; a finished one stays, for its cup and its pages, until the next begins. The tournaments
// won are counted apart and outlive both.
//
// Versioned like the match records: missing tables are created on first use; tables written by a
// newer game are left alone (this run keeps no tournament); damaged ones (in a shape this game
// does not make, or rows it cannot read) are moved aside under "<table>_damaged" and the
// tournament starts anew, the rest of the store untouched.

#include <optional>

#include "match_state/tournament.h"

class TournamentStore {
 public:
  TournamentStore() = delete;

  static constexpr int kSchemaVersion = 1;
  enum class State { Missing, Ready, Newer, Damaged, Unavailable };
  static State GetState();

  // The tournament in the store, finished or not; none when there is none (a damaged one is
  // moved aside here).
  static std::optional<Tournament> Load();
  // Starts `t` in place of whatever tournament the store held. False when nothing was written.
  static bool Begin(const Tournament& t);
  // Writes fixture `number`'s result and the knockout sides it decided; the final won by the
  // player's side adds a tournament won, in the same change.
  static bool SaveResult(const Tournament& t, int number);
  // Removes the tournament (not the tournaments won, nor anything else of the store).
  static bool Abandon();
  static int TournamentsWon();
};
