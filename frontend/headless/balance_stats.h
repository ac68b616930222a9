#pragma once
// The balance figures of a headless run (`--stats FILE`, read by tools/balance): for each side's
// batting the scoring rate, dot balls, boundaries, wickets and no balls; the player's wins; the
// time from one release to the next; and the deliveries that ran into the match scene's time
// limit. They are gathered from the recorder's delivery records and from the match controller,
// read-only, like the recorder itself.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "frontend/session/match_recorder.h"

namespace frontend::headless {

using session::DeliveryRecord;
using session::MatchResult;

// One side's batting. Percentages are of the deliveries it faced, no balls included (the batsman
// faces a no ball and may score from it); overs count legal deliveries.
struct BattingFigures {
  int deliveries = 0, legal = 0, runs = 0, dots = 0, fours = 0, sixes = 0;
  int bowled = 0, caught = 0, noBalls = 0, hits = 0;

  void Add(const DeliveryRecord& d);
  int wickets() const { return bowled + caught; }
  double RunsPerOver() const;
  double Percent(int count) const;   // of the deliveries faced
  double RunsPerWicket() const;      // runs when no wicket fell
  double BallsPerWicket() const;     // deliveries when no wicket fell
};

struct BalanceStats {
  std::string difficulty;  // "easy", "medium", "hard", or "mixed" when the matches differ
  double skill = 0;
  int matches = 0, wins = 0;
  BattingFigures computer, player;  // the computer's batting (the player bowls) and the player's
  std::vector<double> releaseGaps;  // seconds from a release to the next in the same innings
  int deliveriesEnded = 0, timedOut = 0;

  // One finished match: its deliveries as the recorder kept them and its result.
  void AddMatch(const std::vector<DeliveryRecord>& deliveries, const MatchResult& result,
                int difficulty);
  double WinPercent() const;
  double MedianReleaseGap() const;

  // The table: two header lines, then one row per run, the same columns on every row.
  static std::string TableHeader();
  std::string TableRow() const;
  // Every figure, for programs and tests.
  std::string Json() const;
};

// Watches the match controller after every frame for deliveries that ended and for those that
// ran into its time limit.
class DeliveryWatch {
 public:
  explicit DeliveryWatch(engine::Engine& engine) : engine_(engine) {}
  void AfterFrame(BalanceStats& stats);

 private:
  engine::Engine& engine_;
  int load_ = -1;
  int ended_ = 0;
  double released_ = -1;  // the delivery in play's release, as the last frame left it
};

}  // namespace frontend::headless
