#pragma once
// Ads without a server: every load succeeds after `loadSeconds` of real time, except an evenly
// spread share `failRate` of them (0.25: every fourth load fails). The share is counted, not
// drawn, so a seeded match replays the same and the game's random generator is left alone.

#include <string>
#include <vector>

#include "engine/ads_sdk/ad_network.h"

namespace engine {

class SimulatedAdNetwork : public AdNetwork {
 public:
  float loadSeconds = 1;
  float failRate = 0;  // 0..1
  std::string failMessage = "No ad to show";
  float watchSeconds = 5;  // the overlay's countdown
  AdReward reward{"coins", 1};

  void RequestAd(AdId id, const std::string& adUnitId) override;
  void CancelAd(AdId id) override;
  void Update(float unscaledDt) override;
  float ViewingSeconds() const override { return watchSeconds; }
  AdReward Reward() const override { return reward; }

  int pendingLoads() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    AdId id;
    double secondsLeft;
    bool fails;
  };
  std::vector<Pending> pending_;
  long long loads_ = 0;
  long long failures_ = 0;
};

}  // namespace engine
