#pragma once
// Where ads come from. The SDK asks the network to load an ad; the network answers later through
// AdsSdk::ReportLoaded / ReportFailedToLoad. SimulatedAdNetwork serves the game and
// ScriptedAdNetwork the tests. A network is not owned by the SDK and may be destroyed first: it
// then detaches itself and the SDK falls back to its simulated network.

#include <string>

#include "engine/ads_sdk/rewarded_ad.h"

namespace engine {

class AdNetwork {
 public:
  virtual ~AdNetwork();

  // Ad `id` of the unit `adUnitId` wants content.
  virtual void RequestAd(AdId id, const std::string& adUnitId) = 0;
  // Ad `id` no longer wants what it asked for (it was destroyed).
  virtual void CancelAd(AdId id) {}
  // Once a frame, with real seconds (the game may be paused underneath).
  virtual void Update(float unscaledDt) {}
  // Seconds of video before the reward is earned. 0 or less: the overlay shows no countdown and
  // the viewing ends only by the close button or AdsSdk::FinishViewing.
  virtual float ViewingSeconds() const = 0;
  virtual AdReward Reward() const = 0;

 protected:
  AdsSdk* sdk() const { return sdk_; }

 private:
  friend class AdsSdk;
  AdsSdk* sdk_ = nullptr;
};

}  // namespace engine
