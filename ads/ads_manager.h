#pragma once
// Keeps one rewarded video loaded in the background and shows it on request; each scene that
// offers a video holds one. At most one load is in flight; a failed load and a closed video
// are followed by a new load 2 seconds later, for as long as the wrapper lives.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class RewardedAd;
struct AdReward;
}  // namespace engine

class AdsManager : public engine::Behaviour {
 public:
  static inline engine::Ref<AdsManager> instance;

  std::unique_ptr<engine::RewardedAd> rewardedAd;
  bool isRewardLoading = false;

  AdsManager();
  ~AdsManager() override;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Start() override;

  void RequestRewardedVideo();
  void ShowRewardedVideo();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const engine::AdReward& reward);
};
