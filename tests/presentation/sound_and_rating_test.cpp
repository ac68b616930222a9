// The sound switch, the music service with its crowd fades, and the rating prompt.

#include <gtest/gtest.h>

#include <vector>

#include "content/prefabs/music_controller_prefab.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "match_state/game_data.h"
#include "presentation/music_controller.h"
#include "presentation/rating_handler.h"
#include "presentation/sound_on_off.h"
#include "tests/support/engine_test.h"

namespace {

using engine::AudioListener;
using engine::Prefs;

// A test writes the stored keys first and calls MakeSwitch after, because the switch takes its
// state from the preferences while it is being built; no frame is stepped before the checks.
class SoundSwitchTest : public test_support::EngineTest {
 protected:
  void SetUp() override { Prefs::Use(nullptr); }
  // The switch is handed its two sprites but no pointer to the image. It shares a node with the
  // image, and the tests read the shown sprite back through `image`.
  SoundOnOff* MakeSwitch() {
    SoundOnOff* sw = nullptr;
    Build([&] {
      engine::Node* n = engine.CreateNode("SoundSwitch");
      image = n->AddComponent<engine::Image>();
      sw = n->AddComponent<SoundOnOff>();
      sw->onTexture = on;
      sw->OffTexture = off;
    });
    return sw;
  }
  // Two blank sprites with the same contents: shared_ptr equality compares addresses, which is
  // enough to tell which one is shown.
  std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();
  engine::Image* image = nullptr;
};

TEST_F(SoundSwitchTest, FreshInstallationStartsWithSoundOn) {
  // Starts from a volume that is neither on nor off, so the 1 checked below must have been set by
  // the switch.
  AudioListener::SetVolume(0.3f);
  MakeSwitch();
  EXPECT_EQ(Prefs::GetString(GameData::kSound), "On");
  EXPECT_EQ(Prefs::GetInt(GameData::kOneTimeSoundCheck), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_EQ(image->sprite, on);
}

TEST_F(SoundSwitchTest, StoredOffMutesEverythingAndTwoPressesComeBack) {
  // With this flag already at 1 the stored choice is kept. The test above leaves it unset and ends
  // with the sound on and the flag written as 1.
  Prefs::SetInt(GameData::kOneTimeSoundCheck, 1);
  Prefs::SetString(GameData::kSound, "Off");
  SoundOnOff* sw = MakeSwitch();
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_EQ(image->sprite, off);
  EXPECT_EQ(Prefs::GetString(GameData::kSound), "Off");

  // Each press must move the volume, the sprite and the stored word together: Off to On, back to
  // Off, then On again.
  sw->SwitchSound();
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_EQ(image->sprite, on);
  EXPECT_EQ(Prefs::GetString(GameData::kSound), "On");
  sw->SwitchSound();
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_EQ(image->sprite, off);
  EXPECT_EQ(Prefs::GetString(GameData::kSound), "Off");
  sw->SwitchSound();
  EXPECT_EQ(Prefs::GetString(GameData::kSound), "On");
}

TEST_F(SoundSwitchTest, AnythingButOnReadsAsOff) {
  Prefs::SetInt(GameData::kOneTimeSoundCheck, 1);
  // The stored word is matched exactly, case included, so a lower-case "on" mutes.
  Prefs::SetString(GameData::kSound, "on");
  MakeSwitch();
  EXPECT_EQ(AudioListener::volume(), 0);
}

class MusicServiceTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    content::prefabs::RegisterMusicController();
    engine::Resources::Instantiate("MusicController");
    music = MusicController::instance.get();
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
    // `music` without checking it again.
    ASSERT_NE(music, nullptr);
  }
  MusicController* music = nullptr;
};

TEST_F(MusicServiceTest, ServiceHoldsItsSourcesAndSurvivesALoad) {
  Step(10);  // the crowd's sounds are made over the first frames
  for (engine::AudioSource* s : {music->music, music->buttonClickSource, music->crowdSource,
                                 music->ballHit, music->wicketHit, music->changeOfInning}) {
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->clip, nullptr);
  }
  EXPECT_TRUE(music->crowdSource->loop);
  EXPECT_TRUE(music->crowdSource->isPlaying()) << "the crowd loops from the start, silent";
  EXPECT_TRUE(music->crowdSwell->isPlaying());
  EXPECT_EQ(music->crowdSource->volume, 0);
  // An empty scene, so nothing in it could build a second service; the same pointer must still be
  // the instance after the load.
  engine.scenes().Add("Empty", [](engine::Engine&) {});
  Step();
  engine.scenes().RequestLoad("Empty");
  Step(2);
  EXPECT_EQ(MusicController::instance.get(), music);
  music->LoadMusic("Menu");
  EXPECT_EQ(music->music->clip, music->menu);
  EXPECT_TRUE(music->music->isPlaying());
  // A name the service has no music for leaves the current track playing, whereas "InGame" stops
  // it.
  music->LoadMusic("Elsewhere");
  EXPECT_TRUE(music->music->isPlaying());
  music->LoadMusic("InGame");
  EXPECT_FALSE(music->music->isPlaying());
}

TEST_F(MusicServiceTest, CrowdFadesInToPointThirteenAndOutToSilence) {
  Step();
  music->LoadCrowdSound();
  // 0.01 every 0.01 s: at 60 frames a second one step a frame, thirteen steps or so.
  Step(5);
  // Five steps of 0.01 give about 0.05; the bounds leave two steps either way for frame timing.
  EXPECT_GT(music->crowdSource->volume, 0.03f);
  EXPECT_LT(music->crowdSource->volume, 0.07f);
  Step(30);
  const float full = music->crowdSource->volume;
  EXPECT_GE(full, MusicController::kCrowdFull - 1e-6f);
  // The fade moves in whole steps, so it may end up to one step above the full level; 1e-6 covers
  // float rounding.
  EXPECT_LT(full, MusicController::kCrowdFull + MusicController::kCrowdStep + 1e-6f);
  music->LoadCrowdSound();  // already full: nothing more
  Step(10);
  EXPECT_EQ(music->crowdSource->volume, full);
  music->StopCrowdSound();
  Step(40);
  EXPECT_EQ(music->crowdSource->volume, 0);
  // Both fades run as engine routines, and each must have ended by itself once its level was
  // reached.
  EXPECT_EQ(engine.routineCount(), 0u);
}

class RatingTest : public test_support::EngineTest {
 protected:
  // The handler sits on the root and not on the panel, so hiding the panel leaves the handler's
  // own node active. The panel is hidden last, once its children exist, and ShowRating is what
  // opens it.
  void SetUp() override {
    Prefs::Use(nullptr);
    GameData::canRate = true;
    Build([&] {
      engine::Node* root = engine.CreateNode("Rating");
      rating = root->AddComponent<RatingHandler>();
      rating->panel = engine.CreateNode("Panel", root);
      rating->rateBtn = engine.CreateNode("RateBtn", rating->panel);
      rating->cancleBtn = engine.CreateNode("CancleBtn", rating->panel);
      rating->hintTxt = engine.CreateNode("Hint", rating->panel);
      for (int i = 0; i < 5; ++i)
        rating->stars.push_back(
            engine.CreateNode("Star", rating->panel)->AddComponent<engine::Image>());
      rating->panel->SetActive(false);
    });
  }
  // canRate is static and outlives the fixture, so it is put back for whichever test runs next in
  // the process.
  void TearDown() override {
    GameData::canRate = false;
    EngineTest::TearDown();
  }
  // One flag per star in the order they were added, so a tap on 4 reads as four true and one
  // false.
  std::vector<bool> Lit() const {
    std::vector<bool> out;
    for (auto* s : rating->stars) out.push_back(s->enabled);
    return out;
  }
  RatingHandler* rating = nullptr;
};

TEST_F(RatingTest, ThreeStarsCloseAtOnceFourStarsStayOpen) {
  EXPECT_EQ(RatingHandler::instance.get(), rating);
  rating->ShowRating();
  EXPECT_TRUE(rating->panel->activeSelf());
  EXPECT_TRUE(rating->hintTxt->activeSelf());
  EXPECT_FALSE(rating->rateBtn->activeSelf());
  EXPECT_FALSE(rating->cancleBtn->activeSelf());

  // Four stars are recorded at the tap itself, with no further button: the prompt is already used
  // up while the panel is still open.
  rating->OnStarClick(4);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(rating->panel->activeSelf());
  EXPECT_TRUE(rating->cancleBtn->activeSelf());
  EXPECT_FALSE(rating->hintTxt->activeSelf());
  EXPECT_FALSE(GameData::CanShowRating());
  EXPECT_FALSE(GameData::canRate);

  rating->OnStarClick(3);  // a second tap while open re-lights and records again
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(rating->panel->activeSelf());
  EXPECT_EQ(Prefs::GetString(GameData::kIsRated), "true");
}

// Closing without a star leaves both canRate and CanShowRating true, so the prompt can be shown
// again later.
TEST_F(RatingTest, CancelRecordsNothing) {
  rating->ShowRating();
  rating->OnCancleRate();
  EXPECT_FALSE(rating->panel->activeSelf());
  EXPECT_TRUE(GameData::CanShowRating());
  EXPECT_TRUE(GameData::canRate);
}

}  // namespace
