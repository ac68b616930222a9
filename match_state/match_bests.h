#pragma once
// The bests over the matches recorded (the records page's right-hand side) and the line each
// finished match leaves for them: pure functions over the records, so they are worked out the
// same from any store and tested without one.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "match_state/match_record.h"

struct MatchBests {
  struct Batting {
    std::string name, team, against;
    int runs = 0, balls = 0;
    bool notOut = false;
  };
  struct Bowling {
    std::string name, team, against;
    int wickets = 0, runs = 0;
  };
  struct Sixes {
    std::string team, against, played;
    int sixes = 0;
  };
  std::optional<Batting> highestScore;
  std::optional<Bowling> bestBowling;
  std::optional<Sixes> mostSixes;
  // Indexed by difficulty 1 to 3; a difficulty stored as anything else counts as 1 ("EASY").
  std::array<int, 4> wins{}, losses{};
  int matches = 0;
};

// The line a finished match leaves in the bests, from its deliveries: the player's side's total,
// its top batsman (most runs, then fewest balls), best bowler (most wickets, then fewest runs)
// and sixes. Needs `youBatFirst` and the deliveries; writes the line's fields.
void SumUpMatch(MatchRecord& match);

// The bests over finished matches in the order they were played, their lines only (the
// deliveries are not needed); an earlier match keeps a record that is only equalled.
MatchBests BestsOf(const std::vector<MatchRecord>& finished);
