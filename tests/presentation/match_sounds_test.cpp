// What the match sounds like: the music service's sources rendered through the mixer, as the
// device would pull them, over a short stretch of play with a four, a six and a wicket. Each
// moment must stand out from the crowd's bed, nothing may clip, and the bat must tell a push
// from a full swing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/prefabs/music_controller_prefab.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"
#include "presentation/music_controller.h"
#include "tests/support/engine_test.h"

namespace {

constexpr int kRate = engine::AudioMixer::kDefaultSampleRate;
constexpr int kFramesPerStep = kRate / 60;

class MatchSoundsTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    content::prefabs::RegisterMusicController();
    engine::Resources::Instantiate("MusicController");
    music = MusicController::instance.get();
    ASSERT_NE(music, nullptr);
  }

  // Steps the game `seconds` and renders the sound of each frame as it goes.
  void Play(float seconds) {
    const int steps = static_cast<int>(seconds * 60 + 0.5f);
    std::vector<float> block(2 * kFramesPerStep);
    for (int i = 0; i < steps; ++i) {
      Step();
      engine.GetSystem<engine::AudioMixer>().Render(block.data(), kFramesPerStep);
      sound.insert(sound.end(), block.begin(), block.end());
    }
  }
  float now() const { return static_cast<float>(sound.size() / 2) / kRate; }

  // Mean power of both channels over [from, to) seconds, in dB.
  float Level(float from, float to) const {
    const size_t a = static_cast<size_t>(from * kRate) * 2, b = static_cast<size_t>(to * kRate) * 2;
    double sum = 0;
    for (size_t i = a; i < b && i < sound.size(); ++i) sum += static_cast<double>(sound[i]) * sound[i];
    return static_cast<float>(10 * std::log10(sum / static_cast<double>(b - a) + 1e-20));
  }

  MusicController* music = nullptr;
  std::vector<float> sound;  // interleaved stereo at 48 kHz, from the first frame
};

TEST_F(MatchSoundsTest, FourSixAndWicketStandOutFromTheCrowdAndNothingClips) {
  GameData::currentInning = 1;
  engine::Prefs::SetString(std::string(GameData::kYouChoose), "Bowl");  // a wicket is the player's side's
  music->LoadMusic("InGame");
  music->LoadCrowdSound();
  Play(4);  // the crowd faded in, settled

  struct Moment {
    const char* name;
    void (*cue)(MusicController&);
    float louder;  // dB the second after stands above the two seconds before, at least
  };
  const Moment moments[] = {
      {"four", [](MusicController& m) { m.OnCue(SoundCue::Four); }, 4},
      {"six", [](MusicController& m) { m.OnCue(SoundCue::Six); }, 6},
      {"bowled", [](MusicController& m) { m.OnWicketHit(); }, 4},
      {"caught", [](MusicController& m) { m.OnCue(SoundCue::Caught); }, 4},
  };
  std::vector<float> rises;
  for (const Moment& m : moments) {
    // A delivery first: the run-up and a hit, then the moment, then the crowd settles.
    music->OnCue(SoundCue::RunUp);
    Play(1.5f);
    EXPECT_GT(music->crowdSwell->volume, 0.2f) << "the crowd rises as the bowler runs in";
    music->OnBallHit(0.9f, false);
    Play(1.0f);
    const float at = now();
    m.cue(*music);
    Play(1.0f);
    rises.push_back(Level(at, at + 1) - Level(at - 2, at));
    EXPECT_GE(rises.back(), m.louder) << m.name;
    Play(8.0f);
    EXPECT_LT(music->excitement(), 0.3f) << "the crowd sits down again after the " << m.name;
  }

  EXPECT_GT(rises[1], rises[0] + 1) << "a six's roar is bigger than a four's";

  float peak = 0;
  for (float s : sound) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, engine::AudioMixer::kCeiling + 1e-6f);
  EXPECT_GT(peak, 0.3f) << "the moments are loud, and limited rather than quiet";
  const float left = Level(4, now()), bed = Level(2, 4);
  EXPECT_GT(bed, -40.0f) << "the crowd is heard between the moments";
  EXPECT_GT(left, bed);
}

TEST_F(MatchSoundsTest, APushAndAFullSwingSoundDifferentAndAnEdgeIsThin) {
  // Against silence, so the bat alone is measured.
  Play(0.2f);
  auto hit = [&](float power, bool edge) {
    const float at = now();
    music->OnBallHit(power, edge);
    Play(0.25f);
    std::vector<float> clip(sound.begin() + static_cast<long>(at * kRate) * 2, sound.end());
    Play(0.25f);
    return clip;
  };
  auto energy = [](const std::vector<float>& v) {
    double e = 0;
    for (float s : v) e += static_cast<double>(s) * s;
    return 10 * std::log10(e + 1e-20);
  };
  const std::vector<float> push = hit(0.1f, false), swing = hit(1.0f, false);
  const std::vector<float> swing2 = hit(1.0f, false), edge = hit(0.1f, true);
  EXPECT_GE(energy(swing) - energy(push), 3.0) << "a full swing is louder than a push";
  EXPECT_LT(energy(edge), energy(swing) - 3.0);
  // Two full swings are not the same sample for sample: the bat varies hit to hit.
  double diff = 0;
  for (size_t i = 0; i < std::min(swing.size(), swing2.size()); ++i)
    diff += std::fabs(static_cast<double>(swing[i]) - swing2[i]);
  EXPECT_GT(diff, 1.0);
  // The crack: most of a middled hit's first 20 ms is above 1 kHz (a first difference
  // weights the highs), where an edge's tick is all highs and no body.
  auto brightness = [](const std::vector<float>& v) {
    double all = 0, high = 0;
    for (size_t i = 2; i < std::min<size_t>(v.size(), 2 * kRate / 50); i += 2) {
      all += static_cast<double>(v[i]) * v[i];
      high += static_cast<double>(v[i] - v[i - 2]) * (v[i] - v[i - 2]);
    }
    return high / (all + 1e-20);
  };
  EXPECT_GT(brightness(edge), brightness(swing));
}

}  // namespace
