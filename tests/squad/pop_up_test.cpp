// The pop-up panel: texts, button groups, actions replaced per message, grow and close.

#include "ads/ads_bridge.h"
#include "content/scenes/pop_up_panel.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "presentation/menu_link.h"
#include "presentation/music_controller.h"
#include "presentation/pop_up_manager.h"
#include "tests/support/engine_test.h"

namespace {

// The panel and its canvas belong to the engine, so pop stays valid until the base TearDown
// destroys the engine. Prefs, MenuLink and AdsBridge::rewardType are static and outlive a test,
// which is why SetUp clears them before the panel is built.
class PopUpTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    MenuLink::Reset();
    AdsBridge::rewardType = 0;
    engine.SetInputSource(&input);
    Build([&] {
      engine::Node* canvas = engine.CreateNode("Canvas");
      canvas->AddComponent<engine::Canvas>();
      pop = content::BuildPopUpPanel(engine, canvas);
    });
    Step(1);
  }
  void Tap(engine::Button* b) {
    // An ASSERT in a helper returns from the helper only, so the calling test goes on after a
    // button that cannot be clicked.
    ASSERT_TRUE(b->IsClickable()) << b->node()->name;
    input.Tap(engine::ScreenCenterOf(*b->node()));
    Step(2);
  }
  // Lets the grow (or close) tween run to its end.
  void Settle() { Step(30); }
  // Reads x alone as the measure of the whole panel: 0 is hidden, 1 is full size.
  float scale() const { return pop->node()->localScale.x; }
  // A music service with a click that counts as played once started.
  engine::AudioSource* AddMusicService() {
    engine::AudioSource* click = nullptr;
    Build([&] {
      engine::Node* n = engine.CreateNode("MusicController");
      auto* music = n->AddComponent<MusicController>();
      click = n->AddComponent<engine::AudioSource>();
      // As many zero samples as the frequency, on one channel, give a second of silence. That
      // outlasts the two frames of Tap, so isPlaying still holds when the test asks.
      click->clip =
          engine::AudioClip::Create("Click", 1, engine::AudioClip::kDefaultFrequency,
                                    std::vector<float>(engine::AudioClip::kDefaultFrequency));
      // Wired inside Build, so the source is in place before Awake runs.
      music->buttonClickSource = click;
    });
    Step(1);
    return click;
  }

  engine::ScriptedInput input;
  engine::ScopedLogCapture log;
  PopUpManager* pop = nullptr;
};

TEST_F(PopUpTest, MessageFillsTheTextsShowsItsGroupAndGrowsIntoView) {
  EXPECT_EQ(PopUpManager::instance.get(), pop);
  EXPECT_EQ(scale(), 0);
  pop->SetMessage(TypeOfButton::yesNo, TypeOfMessage::insufficentCoins);
  EXPECT_EQ(pop->titleTxt->text, "OOPS!");
  EXPECT_EQ(pop->destTTxt->text, "INSUFFICIENT COINS!");
  EXPECT_EQ(pop->destMTxt->text, "You have insufficient Coins");
  EXPECT_FALSE(pop->destBTxt->text.empty());
  EXPECT_TRUE(pop->yesNoGroup->activeInHierarchy());
  EXPECT_FALSE(pop->okGroup->activeInHierarchy());
  EXPECT_FALSE(pop->retryBtn->node()->activeInHierarchy());
  Step(14);  // about 0.23 s of the 0.45 s: part way, ahead of a straight line (easeOutSine)
  // With 14 of 27 frames gone a straight line would stand at about 0.52 and miss this bound; the
  // sine ease-out gives about 0.73.
  EXPECT_GT(scale(), 0.55f);
  EXPECT_LT(scale(), 1.0f);
  Settle();
  EXPECT_FLOAT_EQ(scale(), 1);

  // The panel is still open here, so this message has to swap the groups and clear the bottom text
  // that the first one filled.
  pop->SetMessage(TypeOfButton::ok, TypeOfMessage::youtubsubsSucc);
  EXPECT_EQ(pop->destMTxt->text, "You just rewarded some 1,000 coins for subscribing our channel");
  EXPECT_EQ(pop->destBTxt->text, "");
  EXPECT_TRUE(pop->okGroup->activeInHierarchy());
  EXPECT_FALSE(pop->yesNoGroup->activeInHierarchy());
  Tap(pop->okBtn);
  Settle();
  EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(PopUpTest, TwoMessagesInARowKeepOnlyTheLatestAction) {
  int videos = 0, stores = 0;
  MenuLink::isRunning = [] { return true; };
  MenuLink::onWatchToGetCoins = [&] { ++videos; };
  MenuLink::onPlus = [&] { ++stores; };
  // Binds the video action to Yes. The next SetMessage comes before any tap and must take its
  // place, or the one tap below would count in videos as well.
  pop->SetMessage(TypeOfButton::yesNo, TypeOfMessage::GetCoins_Succ);
  EXPECT_EQ(pop->destBTxt->text, "Would you like to get some more free Coins ?");
  pop->SetMessage(TypeOfButton::yesNo, TypeOfMessage::insufficentCoins);
  Settle();
  Tap(pop->yesBtn);
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(videos, 0);
  EXPECT_TRUE(log.sink.Contains("PopUp Store"));
  Settle();
  EXPECT_FLOAT_EQ(scale(), 0);
  // Two messages and a tap still leave one listener, so SetMessage replaces the old action instead
  // of adding to it.
  EXPECT_EQ(pop->yesBtn->onClick.listenerCount(), 1);
}

TEST_F(PopUpTest, PleaseWaitRetriesTheMenuVideoAndStaysOpen) {
  pop->SetMessage(TypeOfButton::retry, TypeOfMessage::pleaseWait);
  Settle();
  EXPECT_EQ(pop->titleTxt->text, "LOADING");
  EXPECT_EQ(pop->destMTxt->text, "If Video don\u2019t load please click retry\n");
  EXPECT_EQ(pop->destBTxt->text, "");
  // This message gives Yes no action, and retry is the one button it needs.
  EXPECT_EQ(pop->yesBtn->onClick.listenerCount(), 0);
  Tap(pop->retryBtn);
  // SetUp left this at 0, so the 1 comes from the retry tap.
  EXPECT_EQ(AdsBridge::rewardType, 1);
  Settle();
  // Settle ran longer than a close takes, so full scale shows that retry started no close.
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(PopUpTest, ActionsWithoutAMenuOnlyClose) {
  // MenuLink stands as Reset left it, with no menu running: Yes has nobody to pass the request to,
  // yet it must still close the panel.
  pop->SetMessage(TypeOfButton::yesNo, TypeOfMessage::GetGems_Succ);
  Settle();
  Tap(pop->yesBtn);
  Settle();
  EXPECT_FLOAT_EQ(scale(), 0);
  pop->SetMessage(TypeOfButton::yesNo, TypeOfMessage::levelisUnlock_Succ);  // Yes does nothing
  Settle();
  Tap(pop->yesBtn);
  Settle();
  EXPECT_FLOAT_EQ(scale(), 1);
  // Yes left the panel at full size, so No is the way out of this message.
  Tap(pop->noBtn);
  Settle();
  EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(PopUpTest, ClosingWhilePausedHidesAtOnce) {
  pop->SetMessage(TypeOfButton::ok, TypeOfMessage::GetCoins_Succ);
  Settle();
  engine.SetTimeScale(0);
  Tap(pop->okBtn);  // buttons still work at time scale 0
  // Checked two frames after the tap with scaled time standing still, so a tween alone could not
  // have brought the panel to zero.
  EXPECT_EQ(scale(), 0);
  engine.SetTimeScale(1);
  Settle();
  EXPECT_EQ(scale(), 0);  // and the close tween still lands at zero
}

TEST_F(PopUpTest, ClosingClicksOnlyWithSoundOn) {
  engine::AudioSource* click = AddMusicService();
  for (const char* sound : {"", "Off", "On"}) {
    SCOPED_TRACE(sound);
    // Silences the click left from the pass before, which would otherwise count as this pass's
    // sound.
    click->Stop();
    // A setting without characters is not written, which leaves the pref unset for that pass. That
    // works only ahead of the passes that store a value, since a stored value lasts through the
    // loop.
    if (*sound) engine::Prefs::SetString(GameData::kSound, sound);
    pop->SetMessage(TypeOfButton::ok, TypeOfMessage::facebookloginSucc);
    Settle();
    Tap(pop->okBtn);
    EXPECT_EQ(click->isPlaying(), std::string(sound) == "On");
  }
}

}  // namespace
