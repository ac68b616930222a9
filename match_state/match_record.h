#pragma once
// What the match records keep: the facts of every delivery as it ended, and one line per match.
// Plain records; the store that keeps them is MatchRecords, what they add up to is Scorecard.

#include <optional>
#include <string>
#include <vector>

// Where a hit ball went, in metres from the striker's stumps: `along` toward the bowler's end,
// `across` to the striker's right as he looks down the pitch (toward point for a right-hander).
// Measured from the stumps in the scene, so it does not move when the ground is laid out anew.
struct ShotPoint {
  float across = 0;
  float along = 0;
};

struct DeliveryFact {
  int inning = 1;
  std::string batting, bowling;  // team names
  std::string bowler, striker, nonStriker;
  int over = 1;  // the batting side's over, from 1
  int ball = 1;  // the ball in the over; a no ball is bowled again with its number
  int runs = 0;
  std::string cell;             // the over history's text: "0".."6", "Out", "NB", or none
  std::string wicket = "none";  // "none", "bowled" or "caught"
  std::string fielder;          // who caught it; empty for every other delivery
  bool noBall = false;
  bool hit = false;
  int total = 0, wickets = 0;  // the innings' score after the delivery
  int totalBalls = 0;          // the store's ball count of the innings, this delivery included
  double released = 0;         // game seconds of the release (for the headless trace)
  // Where it was fielded, caught, or crossed the rope; none when the ball was not hit.
  std::optional<ShotPoint> shot;
};

struct MatchRecord {
  long long id = 0;
  std::string played;  // local time the match began, "YYYY-MM-DD HH:MM"
  std::string team, opponent;
  int overs = 2, difficulty = 1, stadium = 1, matchType = 1;
  bool youBatFirst = true;
  bool finished = false;
  int firstTotal = 0, firstWickets = 0, secondTotal = 0, secondWickets = 0;
  bool youWin = false;
  // The match's line in the bests: the player's side's total, its best batsman and bowler and
  // its sixes. Kept after the deliveries have gone.
  int yourTotal = 0, yourWickets = 0;
  std::string topBatsman;
  int topRuns = 0, topBalls = 0;
  bool topNotOut = false;
  std::string bestBowler;
  int bestWickets = 0, bestRuns = 0;
  int sixes = 0;
  std::vector<DeliveryFact> deliveries;  // in order; empty once the match has left the last 50
};
