/*
 * Detaches a dying network from its SDK, if one is attached.
 */
#include "engine/ads_sdk/ad_network.h"

#include "engine/ads_sdk/ads_sdk.h"

namespace engine {

AdNetwork::~AdNetwork() {
  if (sdk_) sdk_->NetworkGone(this);
}

}  // namespace engine
