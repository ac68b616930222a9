#pragma once
// The terminal run's commentary: a line a delivery in cricket notation ("0.3  Bowler to Batsman,
// FOUR"), the over summaries, each innings' total and scorecard, and the result with the coins.
// It hears the match from the session's recorder.

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/session/match_recorder.h"

namespace frontend::headless {

using session::DeliveryRecord;
using session::MatchResult;

class Commentary final : public session::MatchListener {
 public:
  explicit Commentary(std::FILE* out) : out_(out) {}

  void OnMatchSet(const MatchResult& match) override;
  void OnDelivery(const DeliveryRecord& d) override;
  void OnOverEnd(const std::vector<DeliveryRecord>& deliveries, int inning, int over) override;
  void OnInningsEnd(int inning, const MatchRecord* match) override;
  void OnResult(const MatchResult& r) override;

 private:
  void Say(const std::string& line);
  std::FILE* out_;
};

// "FOUR", "no run", "OUT, caught" ...: the words of the commentary for one delivery.
std::string DeliveryWords(const DeliveryRecord& d);

}  // namespace frontend::headless
