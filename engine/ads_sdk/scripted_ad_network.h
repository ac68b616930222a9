#pragma once
// Ads for tests: loads wait until the test answers them, oldest first, and a viewing lasts until
// the test finishes or closes it (or the close button is pressed). Install it with
// `engine.GetSystem<engine::AdsSdk>().SetNetwork(&network)` before the game creates its ads.

#include <deque>
#include <string>

#include "engine/ads_sdk/ad_network.h"

namespace engine {

class ScriptedAdNetwork : public AdNetwork {
 public:
  float viewingSeconds = 0;  // > 0: the overlay counts down and ends the viewing by itself
  AdReward reward{"coins", 1};

  void RequestAd(AdId id, const std::string& adUnitId) override;
  void CancelAd(AdId id) override;
  float ViewingSeconds() const override { return viewingSeconds; }
  AdReward Reward() const override { return reward; }

  int pendingLoads() const { return static_cast<int>(pending_.size()); }
  int loadRequests() const { return requests_; }  // every RequestAd so far
  const std::string& lastAdUnitId() const { return last_unit_; }

  // Answer the oldest waiting load; false when none waits.
  bool SucceedLoad();
  bool FailLoad(const std::string& message);
  // The ad on screen was watched to the end / closed early; false when none is showing.
  bool FinishViewing();
  bool CloseViewing();

 private:
  std::deque<AdId> pending_;
  int requests_ = 0;
  std::string last_unit_;
};

}  // namespace engine
