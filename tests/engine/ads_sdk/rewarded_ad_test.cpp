// The ads SDK as the game's rewarded-video layer meets it: which events come, in what order,
// when (only inside a frame, on real time), and how the overlay's close button and pointer
// capture behave.

#include "engine/ads_sdk/rewarded_ad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ads_sdk/ads_overlay.h"
#include "engine/ads_sdk/ads_sdk.h"
#include "engine/ads_sdk/scripted_ad_network.h"
#include "engine/core/random.h"
#include "tests/support/engine_test.h"

namespace {

using engine::AdsOverlay;
using engine::AdsSdk;
using engine::RewardedAd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kUnit[] = "rewarded-test-unit";

class RewardedAdTest : public test_support::EngineTest {
 protected:
  RewardedAdTest() { engine.SetInputSource(&input); }

  AdsSdk& sdk() { return engine.GetSystem<AdsSdk>(); }

  // A new ad whose every event lands in `events`, tagged with the frame it came in. Events
  // outside Step are tagged "outside frame", which no test expects.
  std::unique_ptr<RewardedAd> MakeAd() {
    auto ad = std::make_unique<RewardedAd>(kUnit);
    ad->onLoaded += [this] { Note("loaded"); };
    ad->onFailedToLoad += [this](const std::string& m) { Note("failed to load: " + m); };
    ad->onOpening += [this] { Note("opening"); };
    ad->onClosed += [this] { Note("closed"); };
    ad->onFailedToShow += [this](const std::string& m) { Note("failed to show: " + m); };
    ad->onEarnedReward += [this](const engine::AdReward& r) {
      Note("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    };
    return ad;
  }

  void Note(const std::string& what) {
    events.push_back(stepping ? what : what + " (outside frame)");
    frames.push_back(engine.frameCount());
  }

  void StepFrames(int n) {
    stepping = true;
    Step(n);
    stepping = false;
  }

  // Steps until the ad is loaded; the simulated network takes a second.
  void LoadNow(RewardedAd& ad) {
    ad.Load(engine::AdRequest{});
    stepping = true;
    ASSERT_GT(StepUntil([&] { return ad.IsLoaded(); }, 600), 0);
    stepping = false;
    events.clear();
    frames.clear();
  }

  engine::Vec2 CloseButtonCenter() const {
    auto r = AdsOverlay::closeButtonRect();
    return r.min + r.size * 0.5f;
  }

  engine::ScriptedInput input;
  std::vector<std::string> events;
  std::vector<long long> frames;
  bool stepping = false;
};

TEST_F(RewardedAdTest, SimulatedAdLoadsAfterOneSecondOfRealTime) {
  engine.SetTimeScale(0);  // the game is paused underneath
  auto ad = MakeAd();
  ad->Load(engine::AdRequest{});
  EXPECT_FALSE(ad->IsLoaded());
  StepFrames(59);
  EXPECT_THAT(events, IsEmpty());
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("loaded"));
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(RewardedAdTest, WatchedToTheEndOpensEarnsCoinsThenCloses) {
  engine.SetTimeScale(0);
  auto ad = MakeAd();
  LoadNow(*ad);
  long long shownAfter = frame();
  ad->Show();
  EXPECT_TRUE(AdsOverlay::showing());
  EXPECT_FLOAT_EQ(AdsOverlay::secondsLeft(), 5.0f);
  StepFrames(150);
  EXPECT_THAT(events, ElementsAre("opening"));
  EXPECT_NEAR(AdsOverlay::secondsLeft(), 2.5f, 1e-4f);
  StepFrames(149);
  EXPECT_THAT(events, ElementsAre("opening"));
  StepFrames(1);  // 300 frames: 5 s
  EXPECT_THAT(events, ElementsAre("opening", "reward coins 1", "closed"));
  EXPECT_THAT(frames, ElementsAre(shownAfter + 1, shownAfter + 300, shownAfter + 300));
  EXPECT_FALSE(AdsOverlay::showing());
  EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
}

TEST_F(RewardedAdTest, CloseButtonClosesEarlyWithoutReward) {
  auto ad = MakeAd();
  LoadNow(*ad);
  ad->Show();
  StepFrames(60);
  input.Tap(CloseButtonCenter());
  StepFrames(1);  // press
  EXPECT_TRUE(AdsOverlay::showing());
  StepFrames(1);  // release
  EXPECT_FALSE(AdsOverlay::showing());
  StepFrames(400);
  EXPECT_THAT(events, ElementsAre("opening", "closed"));
}

TEST_F(RewardedAdTest, FailedLoadReportsTheNetworksMessage) {
  sdk().simulated().failRate = 1;
  sdk().simulated().failMessage = "No fill";
  auto ad = MakeAd();
  ad->Load(engine::AdRequest{});
  StepFrames(60);
  EXPECT_THAT(events, ElementsAre("failed to load: No fill"));
  EXPECT_FALSE(ad->IsLoaded());
  ad->Load(engine::AdRequest{});  // a failed ad may be loaded again
  StepFrames(60);
  EXPECT_THAT(events, ElementsAre("failed to load: No fill", "failed to load: No fill"));
}

TEST_F(RewardedAdTest, FailuresAreCountedEvenlyAndLeaveTheGamesRandomAlone) {
  engine::Random::InitState(42);
  auto before = engine::Random::GetState();
  sdk().simulated().failRate = 0.25f;
  std::vector<bool> failed;
  for (int i = 0; i < 8; ++i) {
    auto ad = MakeAd();
    events.clear();
    ad->Load(engine::AdRequest{});
    StepFrames(60);
    ASSERT_EQ(events.size(), 1u);
    failed.push_back(events[0].rfind("failed to load", 0) == 0);
  }
  EXPECT_THAT(failed, ElementsAre(false, false, false, true, false, false, false, true));
  auto after = engine::Random::GetState();
  EXPECT_EQ(before.state, after.state);
  EXPECT_EQ(before.inc, after.inc);
}

TEST_F(RewardedAdTest, ShowWhenNotReadyFailsToShow) {
  auto ad = MakeAd();
  ad->Show();  // never loaded
  ad->Load(engine::AdRequest{});
  ad->Show();  // still loading
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("failed to show: The ad is not loaded",
                                  "failed to show: The ad is not loaded"));
  EXPECT_FALSE(AdsOverlay::showing());

  StepFrames(59);
  EXPECT_TRUE(ad->IsLoaded());
  events.clear();
  auto other = MakeAd();
  LoadNow(*other);
  ad->Show();
  other->Show();  // one overlay at a time
  ad->Show();     // and each ad once
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("opening", "failed to show: Another ad is showing",
                                  "failed to show: The ad is already showing"));
  EXPECT_TRUE(other->IsLoaded()) << "the refused ad stays loaded for the next try";
}

TEST_F(RewardedAdTest, LoadWhileLoadingAsksTheNetworkOnce) {
  engine::ScriptedAdNetwork network;
  sdk().SetNetwork(&network);
  auto ad = MakeAd();
  ad->Load(engine::AdRequest{});
  ad->Load(engine::AdRequest{});
  EXPECT_EQ(network.loadRequests(), 1);
  EXPECT_EQ(network.lastAdUnitId(), kUnit);
  network.SucceedLoad();
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("loaded"));
}

// With the scripted network the test decides every outcome, and still nothing reaches the game
// outside a frame: not from Load or Show, not from the network's answers.
TEST_F(RewardedAdTest, ScriptedOutcomesArriveOnlyInTheNextFrame) {
  engine::ScriptedAdNetwork network;
  sdk().SetNetwork(&network);
  auto watched = MakeAd();
  auto closed = MakeAd();
  auto failed = MakeAd();
  watched->Load(engine::AdRequest{});
  closed->Load(engine::AdRequest{});
  failed->Load(engine::AdRequest{});
  StepFrames(120);
  EXPECT_THAT(events, IsEmpty()) << "scripted loads wait for the test";

  EXPECT_TRUE(network.SucceedLoad());
  EXPECT_TRUE(network.SucceedLoad());
  EXPECT_TRUE(network.FailLoad("Network error"));
  EXPECT_FALSE(network.SucceedLoad());
  watched->Show();
  EXPECT_THAT(events, IsEmpty());
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("loaded", "loaded", "failed to load: Network error", "opening"));

  events.clear();
  StepFrames(600);
  EXPECT_TRUE(AdsOverlay::showing()) << "no countdown: the viewing lasts until the test ends it";
  EXPECT_FALSE(AdsOverlay::countsDown());
  EXPECT_TRUE(network.FinishViewing());
  EXPECT_FALSE(network.FinishViewing());
  closed->Show();
  EXPECT_THAT(events, IsEmpty());
  StepFrames(1);
  EXPECT_TRUE(network.CloseViewing());
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("reward coins 1", "closed", "opening", "closed"));
}

TEST_F(RewardedAdTest, ADestroyedAdHearsNothingMoreAndLeavesTheScreen) {
  engine::ScriptedAdNetwork network;
  sdk().SetNetwork(&network);
  auto loading = MakeAd();
  loading->Load(engine::AdRequest{});
  loading.reset();
  EXPECT_EQ(network.pendingLoads(), 0) << "its load is called off";

  auto shown = MakeAd();
  shown->Load(engine::AdRequest{});
  network.SucceedLoad();
  shown->Show();
  shown.reset();  // the scene holding it was left
  EXPECT_FALSE(AdsOverlay::showing());
  StepFrames(2);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(RewardedAdTest, AHandlerMayReplaceTheAdThatCalledIt) {
  // The game's wrapper makes a new ad on every load request, also from inside an event.
  engine::ScriptedAdNetwork network;
  sdk().SetNetwork(&network);
  std::unique_ptr<RewardedAd> ad = MakeAd();
  int secondHandlerCalls = 0;
  ad->onFailedToLoad += [&](const std::string&) {
    ad = MakeAd();
    ad->Load(engine::AdRequest{});
  };
  ad->onFailedToLoad += [&](const std::string&) { ++secondHandlerCalls; };
  ad->Load(engine::AdRequest{});
  network.FailLoad("first");
  StepFrames(1);
  EXPECT_EQ(secondHandlerCalls, 0) << "the old ad's other handlers go with it";
  EXPECT_EQ(network.pendingLoads(), 1);
  network.SucceedLoad();
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre("failed to load: first", "loaded"));
}

TEST_F(RewardedAdTest, PointerIsCapturedWhileShowingAndInTheFrameItCloses) {
  EXPECT_FALSE(AdsOverlay::capturesPointer()) << "no SDK yet";
  auto ad = MakeAd();
  LoadNow(*ad);
  EXPECT_FALSE(AdsOverlay::capturesPointer());
  ad->Show();
  EXPECT_TRUE(AdsOverlay::capturesPointer());
  StepFrames(10);
  EXPECT_TRUE(AdsOverlay::capturesPointer());
  AdsOverlay::Close();
  EXPECT_TRUE(AdsOverlay::capturesPointer()) << "the rest of this frame still belongs to the ad";
  StepFrames(1);
  EXPECT_FALSE(AdsOverlay::capturesPointer());
  EXPECT_THAT(events, ElementsAre("opening", "closed"));
}

// Presses and releases on the running overlay: only a press and a release both on the close
// button close it, on any screen size (the overlay is fitted to the screen as the UI's pages are).
struct PointerCase {
  const char* name;
  int screenW, screenH;
  engine::Vec2 press, release;  // in canvas units
  bool closes;
};
void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << c.name;
}

class CloseButtonTest : public RewardedAdTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(CloseButtonTest, ClosesOnlyOnAPressAndReleaseOnTheButton) {
  const PointerCase& c = GetParam();
  engine.SetScreenSize(c.screenW, c.screenH);
  float scale = std::min(c.screenW / 1280.0f, c.screenH / 720.0f);
  engine::Vec2 offset{(c.screenW - 1280 * scale) / 2, (c.screenH - 720 * scale) / 2};
  auto toScreen = [&](engine::Vec2 p) { return offset + p * scale; };

  auto ad = MakeAd();
  LoadNow(*ad);
  ad->Show();
  StepFrames(1);
  input.Press(toScreen(c.press));
  input.Release(toScreen(c.release));
  StepFrames(2);
  EXPECT_EQ(!AdsOverlay::showing(), c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseButtonTest,
    ::testing::Values(PointerCase{"OnTheButton", 1280, 720, {1220, 660}, {1220, 660}, true},
                      PointerCase{"ButtonCorner", 1280, 720, {1176, 616}, {1259, 699}, true},
                      PointerCase{"ReleasedOffIt", 1280, 720, {1220, 660}, {640, 360}, false},
                      PointerCase{"PressedOffIt", 1280, 720, {640, 360}, {1220, 660}, false},
                      PointerCase{"JustOutside", 1280, 720, {1175, 660}, {1175, 660}, false},
                      PointerCase{"FullHd", 1920, 1080, {1220, 660}, {1220, 660}, true},
                      PointerCase{"WidePhone", 2400, 1080, {1220, 660}, {1220, 660}, true},
                      PointerCase{"TallWindow", 1000, 1000, {1250, 690}, {1250, 690}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdTest, TheTapThatAsksForTheAdDoesNotCloseIt) {
  // A game button under the close button shows the ad on its click, in the early phase of the
  // frame, before the SDK reads the pointer; that same release must not count as a close.
  struct ShowOnRelease : engine::EngineSystem {
    explicit ShowOnRelease(engine::Engine&) {}
    RewardedAd* ad = nullptr;
    void EarlyUpdate(float) override {
      if (ad && engine::Input::GetPointerUp()) ad->Show();
    }
  };
  auto& button = engine.GetSystem<ShowOnRelease>();  // created first, so it runs first
  auto ad = MakeAd();
  LoadNow(*ad);
  button.ad = ad.get();
  input.Tap(CloseButtonCenter());
  StepFrames(2);
  EXPECT_TRUE(AdsOverlay::showing());
  button.ad = nullptr;
  StepFrames(2);
  EXPECT_TRUE(AdsOverlay::showing());
  EXPECT_NEAR(AdsOverlay::secondsLeft(), 5.0f - 2.0f / 60, 1e-4f)
      << "the countdown starts next frame";
  EXPECT_THAT(events, ElementsAre("opening"));
}

}  // namespace
