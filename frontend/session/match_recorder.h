#pragma once
// Watches the game from outside, read-only, and writes what happens: the trace (one JSON object
// a line) and the figures the run checks; a listener (the terminal's commentary) hears each
// moment as it is traced.
//
// The deliveries and the scorecards come from the game's own match records (MatchRecords), so
// the trace, the terminal and the result page's scorecard tell the same match. The rest it reads
// from the store and the controllers' public state after every frame, and at every scene load
// (before the new scene's Start acts on the action word).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "match_state/match_record.h"

namespace frontend::session {

// A recorded delivery as the recorder saw it arrive.
struct DeliveryRecord : DeliveryFact {
  long long frame = 0;  // the frame in which the delivery was recorded (it ended)
  double t = 0;         // game time then
};

struct MatchResult {
  int first = 0, second = 0;
  bool youWin = false;
  int reward = 0;
  bool doubled = false;
  int coinsBefore = 0, coinsAfter = 0;
  std::string team, opponent, youChoose;
  int overs = 0;
};

// Hears the match's moments from the recorder, each after its trace line.
class MatchListener {
 public:
  virtual ~MatchListener() = default;
  // The toss has set the match: teams, overs, who bats first.
  virtual void OnMatchSet(const MatchResult& match) = 0;
  virtual void OnDelivery(const DeliveryRecord& delivery) = 0;
  // An over of `inning` ended; `deliveries` are the match's so far.
  virtual void OnOverEnd(const std::vector<DeliveryRecord>& deliveries, int inning, int over) = 0;
  // `match` is the records' match with its deliveries; null when the records do not hold it.
  virtual void OnInningsEnd(int inning, const MatchRecord* match) = 0;
  // The result has been claimed and the menu is back.
  virtual void OnResult(const MatchResult& result) = 0;
};

class MatchRecorder {
 public:
  // `trace` and `listener` may be null (no trace, nobody listening).
  MatchRecorder(engine::Engine& engine, std::uint64_t seed, std::FILE* trace,
                MatchListener* listener = nullptr);

  void OnSceneLoaded(int index);
  void AfterFrame();
  // The run ends: writes what the records hold still unwritten.
  void Finish();

  int matchesCompleted() const { return static_cast<int>(results_.size()); }
  bool matchStarted() const { return matchStarted_; }
  const std::vector<MatchResult>& results() const { return results_; }
  const std::vector<DeliveryRecord>& deliveries() const { return matchDeliveries_; }

  // Called when a match's result has been claimed and the menu is back.
  std::function<void(const MatchResult&)> onMatchEnd;

 private:
  // Writes the deliveries recorded since the last look.
  void TakeNewDeliveries();
  void FollowNextMatch();
  void FollowContinuedMatch();
  void WriteDelivery(const DeliveryRecord& d);
  void Trace(const std::string& line);

  engine::Engine& engine_;
  std::uint64_t seed_;
  std::FILE* trace_;
  MatchListener* listener_;

  long long seenRevision_ = -1;
  long long olderThan_ = 0;  // matches up to this id were there before: not followed
  long long matchId_ = 0;    // the open match of the records being followed; 0 before it opens
  size_t taken_ = 0;       // its deliveries written so far

  bool matchStarted_ = false;
  bool resultShown_ = false;
  MatchResult pending_;
  std::vector<DeliveryRecord> matchDeliveries_;
  std::vector<MatchResult> results_;
};

}  // namespace frontend::session
