// The rewarded-video layer over scripted ads: one load in flight, retries, the handlers' log
// lines, the routing of rewards, and the loader scene's settings object.

#include <gtest/gtest.h>

#include "ads/ad_controller.h"
#include "ads/ads_bridge.h"
#include "ads/ads_manager.h"
#include "content/scenes/loader/loader_scene.h"
#include "engine/ads_sdk/ads_overlay.h"
#include "engine/ads_sdk/ads_sdk.h"
#include "engine/ads_sdk/rewarded_ad.h"
#include "engine/ads_sdk/scripted_ad_network.h"
#include "engine/core/input.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/menu_link.h"
#include "tests/support/engine_test.h"

namespace {

constexpr int kFps = 60;

class AdsTest : public test_support::EngineTest {
 protected:
  // The bridge's reward kind, the default ad unit and the menu hooks are static and would carry
  // over from one test to the next. The scripted network goes in before any AdsManager exists, so
  // that even the first load request reaches it.
  void SetUp() override {
    AdsBridge::rewardType = 0;
    AdController::SetDefaultAdRewardId(AdController::kTestAdRewardId);
    MenuLink::Reset();
    engine.GetSystem<engine::AdsSdk>().SetNetwork(&network);
  }
  // Returns with one load already in flight, which is why the tests below start counting requests
  // from 1.
  AdsManager* AddManager() {
    AdsManager* m = nullptr;
    Build([&] { m = engine.CreateNode("AdsManager")->AddComponent<AdsManager>(); });
    Step(1);  // Start asks for the first video
    return m;
  }

  engine::ScriptedAdNetwork network;
  engine::ScopedLogCapture log;
};

// Both requests arrive during the first load: neither starts another, but the later one's reward
// kind replaces the earlier one's, so 1 remains.
TEST_F(AdsTest, TwoRequestsWhileLoadingStartOneLoad) {
  AdsManager* ads = AddManager();
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_TRUE(ads->isRewardLoading);
  EXPECT_EQ(network.loadRequests(), 1);
  EXPECT_EQ(network.lastAdUnitId(), AdController::kTestAdRewardId);
  AdsBridge::ShowRewardVideo(2);
  AdsBridge::ShowRewardVideo(1);
  Step(3);
  EXPECT_EQ(network.loadRequests(), 1);
  EXPECT_EQ(AdsBridge::rewardType, 1);
  EXPECT_FALSE(engine::AdsOverlay::showing());

  ASSERT_TRUE(network.SucceedLoad());
  Step(1);
  EXPECT_FALSE(ads->isRewardLoading);
  EXPECT_TRUE(log.sink.Contains("HandleRewardedAdLoaded event received"));
  // Nothing shows by itself once loaded: the page asks again.
  EXPECT_FALSE(engine::AdsOverlay::showing());
  AdsBridge::ShowRewardVideo(1);
  Step(1);
  EXPECT_TRUE(engine::AdsOverlay::showing());
  EXPECT_TRUE(log.sink.Contains("HandleRewardedAdOpening event received"));
}

TEST_F(AdsTest, FailedLoadIsRetriedTwoSecondsLater) {
  AdsManager* ads = AddManager();
  ASSERT_TRUE(network.FailLoad("No fill"));
  Step(1);
  EXPECT_FALSE(ads->isRewardLoading);
  EXPECT_TRUE(log.sink.Contains("HandleOnAdFailedToLoad event received with message: No fill"));
  // With the frame stepped after the failure this makes 119 frames, just short of the 120 in two
  // seconds. The next three bring it to 122, so the retry is caught between those two points.
  Step(2 * kFps - 2);
  EXPECT_EQ(network.loadRequests(), 1);
  Step(3);
  EXPECT_EQ(network.loadRequests(), 2);
  EXPECT_TRUE(ads->isRewardLoading);
  ASSERT_TRUE(network.FailLoad("No fill"));  // and again, without limit
  Step(2 * kFps + 2);
  EXPECT_EQ(network.loadRequests(), 3);
}

// FinishViewing is followed by both the reward and the close, so one step is enough to check the
// payment and both log lines.
TEST_F(AdsTest, WatchedVideoPaysTheMenuAndReloadsTwoSecondsAfterTheClose) {
  int menuRewards = 0;
  MenuLink::onCallBackVideo = [&] {
    ++menuRewards;
    return true;
  };
  network.reward = {"coins", 2.5};
  AdsManager* ads = AddManager();
  network.SucceedLoad();
  Step(1);
  AdsBridge::ShowRewardVideo(1);
  Step(1);
  ASSERT_TRUE(network.FinishViewing());
  Step(1);
  EXPECT_EQ(menuRewards, 1);
  EXPECT_TRUE(log.sink.Contains("HandleRewardedAdRewarded event received for 2.5 coins"));
  EXPECT_TRUE(log.sink.Contains("HandleRewardedAdClosed event received"));
  EXPECT_FALSE(ads->isRewardLoading);
  // The same bracket as for a failed load, 119 frames and then 122, counted here from the close.
  Step(2 * kFps - 2);
  EXPECT_EQ(network.loadRequests(), 1);
  Step(3);
  EXPECT_EQ(network.loadRequests(), 2);
}

// CloseViewing ends the video without a reward. The second load request shows that the reload
// depends on the close, not on the payment.
TEST_F(AdsTest, ClosedEarlyPaysNothingAndStillReloads) {
  int menuRewards = 0;
  MenuLink::onCallBackVideo = [&] { return ++menuRewards > 0; };
  AddManager();
  network.SucceedLoad();
  Step(1);
  AdsBridge::ShowRewardVideo(1);
  Step(1);
  ASSERT_TRUE(network.CloseViewing());
  Step(2 * kFps + 2);
  EXPECT_EQ(menuRewards, 0);
  EXPECT_EQ(network.loadRequests(), 2);
}

// A second video asked for right after the first one closed loads and plays before the reload
// that close scheduled is due: the reload leaves it on screen, and it pays when watched.
TEST_F(AdsTest, TheReloadAfterACloseLeavesANewerVideoOnScreen) {
  int menuRewards = 0;
  MenuLink::onCallBackVideo = [&] { return ++menuRewards > 0; };
  AdsManager* ads = AddManager();
  network.SucceedLoad();
  Step(1);
  AdsBridge::ShowRewardVideo(1);
  Step(1);
  ASSERT_TRUE(network.CloseViewing());
  Step(1);
  AdsBridge::ShowRewardVideo(1);  // nothing loaded: a load starts
  Step(1);
  ASSERT_EQ(network.loadRequests(), 2);
  ASSERT_TRUE(network.SucceedLoad());
  Step(1);
  AdsBridge::ShowRewardVideo(1);
  Step(1);
  ASSERT_TRUE(engine::AdsOverlay::showing());
  // Four frames have passed since the first close, so these 120 bring the total to 124, beyond the
  // 120 after which its reload falls due.
  Step(2 * kFps);  // past the reload the first close scheduled
  EXPECT_TRUE(engine::AdsOverlay::showing());
  // Still two requests: the manager's first and the one made by asking with nothing loaded. The
  // reload that fell due added none.
  EXPECT_EQ(network.loadRequests(), 2);
  ASSERT_TRUE(network.FinishViewing());
  Step(1);
  EXPECT_EQ(menuRewards, 1);
  EXPECT_EQ(ads->rewardedAd->state(), engine::RewardedAd::State::Shown);
  Step(2 * kFps + 2);
  EXPECT_EQ(network.loadRequests(), 3) << "the newer video's close reloads";
}

TEST_F(AdsTest, RewardsGoOnlyToALiveReceiverOfTheirKind) {
  int menuRewards = 0;
  AdsBridge::rewardType = 1;
  AdsBridge::CallBackVideoWatched();  // no menu hook yet: dropped
  MenuLink::onCallBackVideo = [&] { return ++menuRewards > 0; };
  // The menu hook is installed by now, so a count that stays at zero shows that none of these
  // kinds is routed to it.
  for (int kind : {2, 0, 3}) {
    AdsBridge::rewardType = kind;  // kind 2 has no squad scene here
    AdsBridge::CallBackVideoWatched();
  }
  EXPECT_EQ(menuRewards, 0);
  AdsBridge::rewardType = 1;
  AdsBridge::CallBackVideoWatched();
  EXPECT_EQ(menuRewards, 1);
  EXPECT_EQ(AdsBridge::rewardType, 1);  // not cleared by the delivery
}

// No AdsManager is created here. The bridge still records the kind asked for, but no load request
// reaches the network.
TEST_F(AdsTest, NoWrapperMeansRequestsAreIgnored) {
  AdsBridge::ShowRewardVideo(2);
  Step(5);
  EXPECT_EQ(AdsBridge::rewardType, 2);
  EXPECT_EQ(network.loadRequests(), 0);
}

// The same point is tapped twice, first under the overlay and then after it closes. The second
// tap's click proves that the position was right and that the overlay alone held back the first.
TEST_F(AdsTest, OverlayKeepsPressesOffThePage) {
  int clicks = 0;
  engine::ScriptedInput input;
  engine.SetInputSource(&input);
  engine::Button* button = nullptr;
  Build([&] {
    engine::Node* canvas = engine.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* n = engine.CreateNode("Button", canvas);
    n->AddComponent<engine::RectTransform>(engine::Vec2{300, 100});
    n->AddComponent<engine::Image>();
    button = n->AddComponent<engine::Button>();
    button->onClick.AddSceneListener([&] { ++clicks; });
  });
  AddManager();
  network.SucceedLoad();
  Step(1);
  AdsBridge::ShowRewardVideo(1);
  Step(1);
  ASSERT_TRUE(engine::AdsOverlay::showing());
  input.Tap(engine::ScreenCenterOf(*button->node()));
  Step(3);
  EXPECT_EQ(clicks, 0);
  network.CloseViewing();
  Step(2);
  input.Tap(engine::ScreenCenterOf(*button->node()));
  Step(3);
  EXPECT_EQ(clicks, 1);
}

class LoaderTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine.scenes().Add("Loader", content::BuildLoaderScene);
    engine.scenes().Add("Menu", [this](engine::Engine& e) {
      ++menuLoads;
      e.CreateNode("AdsManager")->AddComponent<AdsManager>();
    });
  }
  int menuLoads = 0;
};

TEST_F(LoaderTest, SettingsObjectOutlivesTheLoaderAndTheMenuComesAfterThreeSeconds) {
  // Set before the loader scene is built, so that the settings object created there takes this
  // unit. SetUp puts the test unit back for the next test.
  AdController::SetDefaultAdRewardId("unit-from-the-command-line");
  engine.LoadSceneNow(0);
  Step(1);
  AdController* settings = AdController::instance.get();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->adRewardId, "unit-from-the-command-line");
  EXPECT_NE(engine.Find("Canvas/Splash"), nullptr);
  // StepUntil does not count the frame stepped above, hence the + 1 below: 179 frames here would
  // make 180, or 3.0 seconds. The tolerance of 0.05 allows three frames either way.
  const int frames = StepUntil([&] { return menuLoads > 0; }, 10 * kFps);
  EXPECT_NEAR((frames + 1) / static_cast<double>(kFps), 3.0, 0.05);
  EXPECT_EQ(AdController::instance.get(), settings);  // kept across the load
  EXPECT_EQ(engine.Find("Canvas/Splash"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
  // The menu's wrapper loads from the settings object's unit.
  settings->adRewardId = "unit-set-in-the-scene";
  // The menu's AdsManager has been created but has not yet asked for a video; this step runs its
  // Start. The unit changed just before is therefore the one requested.
  Step(1);
  EXPECT_EQ(network.lastAdUnitId(), "unit-set-in-the-scene");
}

}  // namespace
