/*
 * Ties an ad to the AdsSdk for its whole lifetime: construction registers it, destruction
 * unregisters it, and calls do nothing while sdk_ is null.
 */
#include "engine/ads_sdk/rewarded_ad.h"

#include "engine/ads_sdk/ads_sdk.h"

namespace engine {

RewardedAd::RewardedAd(std::string adUnitId) : ad_unit_id_(std::move(adUnitId)) {
  Engine::Current().GetSystem<AdsSdk>().Register(this);
}

RewardedAd::~RewardedAd() {
  if (sdk_) sdk_->Unregister(this);
}

void RewardedAd::Load(const AdRequest&) {
  if (sdk_) sdk_->Load(*this);
}

void RewardedAd::Show() {
  if (sdk_) sdk_->Show(*this);
}

}  // namespace engine
