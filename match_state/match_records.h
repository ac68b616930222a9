#pragma once
// The record of the matches played: each delivery's facts as it ends and one line per match,
// kept in tables of their own in the player's store file, beside the preferences (which they
// never touch). A finished match keeps its deliveries while it is among the last 50; after that
// only its line stays, for the bests. A match left by the home button is dropped.
//
// The history never stops the game: a missing history is created on first use; one written by
// a newer version of the game is left as it is and this run records into memory instead; one
// that is damaged (tables in a shape this game does not make, so rows of any type, or no
// version) reads as no records and is moved aside when the next match begins. Every operation
// is a no-op when the store has no database.

#include <optional>
#include <string>
#include <vector>

#include "match_state/match_bests.h"
#include "match_state/match_record.h"

class MatchRecords {
 public:
  MatchRecords() = delete;

  static constexpr int kSchemaVersion = 1;
  static constexpr int kKeptWithDeliveries = 50;

  // Where the history stands in the store now.
  enum class State { Missing, Ready, Newer, Damaged, Unavailable };
  static State GetState();

  // A new match from the settings in the store (teams, overs, difficulty, stadium, match type,
  // who bats first); an unfinished one is dropped.
  static void BeginMatch();
  // Appends to the open match (opening one from the store's settings if there is none).
  static void AddDelivery(const DeliveryFact& delivery);
  // Closes the open match with the store's innings totals and the result, works out its line
  // in the bests and lets the oldest matches' deliveries go.
  static void FinishMatch(bool youWin);
  // Drops a match that was begun and not finished (the player went home).
  static void DropUnfinished();
  // Opens `m` again as the open match, with its line and its deliveries (a replay of a match
  // continued from the title page starts from the records as they stood).
  static void Reopen(const MatchRecord& m);

  // The newest match, open or finished, with its deliveries; none when there is no usable one.
  static std::optional<MatchRecord> Latest();
  // The newest finished matches, newest first, without their deliveries.
  static std::vector<MatchRecord> Recent(int count);

  using Bests = MatchBests;
  // Over every finished match ever recorded, the ones without deliveries included.
  static Bests GetBests();

  // Grows with every change, so a watcher reads the records only when they moved.
  static long long revision() { return revision_; }

 private:
  static inline long long revision_ = 0;
};
