#include "ads/ads_manager.h"

#include "ads/ad_controller.h"
#include "ads/ads_bridge.h"
#include "engine/ads_sdk/ads_overlay.h"
#include "engine/ads_sdk/rewarded_ad.h"
#include "engine/core/charconv_compat.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_event_system.h"
#include "match_state/game_timings.h"

namespace {

// The amount as plain decimals: "1", "2.5", "1000000".
std::string Decimal(double v) {
  return engine::FixedDecimal(v);
}

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Register(engine::Messages& m) {
  m.Add("RequestRewardedVideo", &AdsManager::RequestRewardedVideo);
}

void AdsManager::Awake() {
  instance = this;
  // While a video is on screen its overlay takes the pointer: no press reaches the page below.
  engine().GetSystem<engine::UiEventSystem>().SetPointerBlocker(
      [] { return engine::AdsOverlay::capturesPointer(); });
}

void AdsManager::Start() {
  RequestRewardedVideo();
}

void AdsManager::RequestRewardedVideo() {
  if (isRewardLoading) return;
  // A reload scheduled by the last close may come while a newer video plays: that ad is kept
  // (its own close schedules the next load), or the player would lose its reward.
  if (rewardedAd && rewardedAd->state() == engine::RewardedAd::State::Showing) return;
  isRewardLoading = true;
  // The old ad goes first, so its late events cannot reach the new one's handlers.
  rewardedAd.reset();
  rewardedAd = std::make_unique<engine::RewardedAd>(AdController::CurrentAdRewardId());
  rewardedAd->onLoaded += [this] { HandleRewardedAdLoaded(); };
  rewardedAd->onFailedToLoad += [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
  rewardedAd->onOpening += [this] { HandleRewardedAdOpening(); };
  rewardedAd->onClosed += [this] { HandleRewardedAdClosed(); };
  rewardedAd->onFailedToShow += [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
  rewardedAd->onEarnedReward += [this](const engine::AdReward& r) { HandleUserEarnedReward(r); };
  rewardedAd->Load(engine::AdRequest{});
}

void AdsManager::ShowRewardedVideo() {
  if (!isRewardLoading && rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  RequestRewardedVideo();
}

void AdsManager::HandleRewardedAdLoaded() {
  isRewardLoading = false;
  engine::Log("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  isRewardLoading = false;
  Invoke("RequestRewardedVideo", timings::kAdRetry);
  engine::Log("HandleOnAdFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardedAdOpening() {
  engine::Log("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdClosed() {
  isRewardLoading = false;
  Invoke("RequestRewardedVideo", timings::kAdRetry);
  engine::Log("HandleRewardedAdClosed event received");
}

void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
  engine::Log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdsManager::HandleUserEarnedReward(const engine::AdReward& reward) {
  engine::Log("HandleRewardedAdRewarded event received for " + Decimal(reward.amount) + " " +
              reward.type);
  AdsBridge::CallBackVideoWatched();
}
