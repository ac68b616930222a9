/*
 * Stores the requested kind before showing, because the reward callback arrives without one.
 */
#include "ads/ads_bridge.h"

#include "ads/ads_manager.h"
#include "presentation/menu_link.h"
#include "squad/other_pages.h"

void AdsBridge::ShowRewardVideo(int count) {
  rewardType = count;
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedVideo();
}

void AdsBridge::CallBackVideoWatched() {
  // Other kinds, such as the initial 0, reach no receiver.
  if (rewardType == 2) {
    if (OtherPages* pages = OtherPages::intance.get()) pages->OnCallBackVideo();
  } else if (rewardType == 1) {
    if (MenuLink::onCallBackVideo) MenuLink::onCallBackVideo();
  }
}
