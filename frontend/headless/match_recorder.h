#pragma once
// Watches the game from outside, read-only, and writes what happens: the trace (one JSON object
// a line), the commentary (a line a delivery in cricket notation, the over summaries, innings
// totals, scorecards, the result and the coins) and the figures the run checks.
//
// It reads the store, the controllers' public state and the roster service after every frame,
// and at every scene load (before the new scene's Start acts on the action word).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

class GameManager;

namespace frontend::headless {

struct DeliveryRecord {
  long long frame = 0;  // the frame in which the delivery ended
  double t = 0;         // game time then
  int inning = 1;
  std::string batting, bowling, bowler, striker, nonStriker;
  int over = 1, ball = 1;  // the batting side's over number (from 1) and the ball in it
  int runs = 0;
  std::string cell;
  std::string wicket = "none";  // "none", "bowled" or "caught"
  bool noBall = false, hit = false;
  int total = 0, wickets = 0, totalBalls = 0;
  double released = 0;
  // Working state while it is in the air.
  int cellIndex = 0;
  int totalBefore = 0, wicketsBefore = 0;
  bool caughtSeen = false;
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

class MatchRecorder {
 public:
  // `trace` and `out` may be null (no trace, no commentary). `quiet` keeps the commentary to the
  // result lines.
  MatchRecorder(engine::Engine& engine, std::uint64_t seed, std::FILE* trace, std::FILE* out,
                bool quiet);

  void OnSceneLoaded(int index);
  void AfterFrame();
  // The scene is about to be torn down for good (the run ends): ends a delivery in the air.
  void Finish();

  int matchesCompleted() const { return static_cast<int>(results_.size()); }
  bool matchStarted() const { return matchStarted_; }
  const std::vector<MatchResult>& results() const { return results_; }
  const std::vector<DeliveryRecord>& deliveries() const { return matchDeliveries_; }

  // Called when a match's result has been claimed and the menu is back.
  std::function<void(const MatchResult&)> onMatchEnd;

 private:
  void BeginDelivery(GameManager& gm);
  void EndDelivery();
  void WriteDelivery(const DeliveryRecord& d);
  void OverSummary(int inning, int over);
  void InningsSummary(int inning);
  void Trace(const std::string& line);
  void Say(const std::string& line);

  engine::Engine& engine_;
  std::uint64_t seed_;
  std::FILE* trace_;
  std::FILE* out_;
  bool quiet_;

  std::optional<DeliveryRecord> inAir_;
  int inAirLoad_ = -1;  // the scene load it was bowled in
  double inAirRelease_ = -1;

  bool matchStarted_ = false;
  bool resultShown_ = false;
  MatchResult pending_;
  std::vector<DeliveryRecord> matchDeliveries_;
  std::vector<MatchResult> results_;
};

// "FOUR", "no run", "OUT, caught" ...: the words of the commentary for one delivery.
std::string DeliveryWords(const DeliveryRecord& d);

}  // namespace frontend::headless
