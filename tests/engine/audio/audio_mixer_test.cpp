// What the device hears: the sum of the playing sources times their volumes times the listener
// volume, gliding to new volumes, fading out when stopped, panned, limited under the ceiling,
// sources that end or go inactive dropping out, and rendering from the audio thread.

#include "engine/audio/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "tests/support/engine_test.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;

class AudioMixerTest : public test_support::EngineTest {
 protected:
  AudioMixer& mixer() { return engine.GetSystem<AudioMixer>(); }

  AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, float volume = 1,
                          bool loop = false, engine::Node* parent = nullptr) {
    auto* s = engine.CreateNode("Source", parent)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->volume = volume;
    s->loop = loop;
    return s;
  }

  // Interleaved stereo, `frames` frames.
  std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer().Render(out.data(), frames);
    return out;
  }

  static std::shared_ptr<const AudioClip> Constant(float value, int samples, int channels = 1) {
    return AudioClip::Create("constant", channels, 48000,
                             std::vector<float>(static_cast<size_t>(samples) * channels, value));
  }
};

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i << " (frame " << i / 2 << ")";
}

TEST_F(AudioMixerTest, SumsSourcesTimesVolumesAndTheListenerVolume) {
  // A: mono, 4 samples, half volume, plays once. B: stereo, 3 frames, quarter volume, loops.
  auto a = MakeSource(AudioClip::Create("a", 1, 48000, {0.4f, -0.2f, 0.6f, 0.2f}), 0.5f);
  auto b = MakeSource(AudioClip::Create("b", 2, 48000, {0.2f, -0.4f, 0.4f, 0.0f, -0.2f, 0.8f}),
                      0.25f, true);
  a->Play();
  b->Play();

  // A gives 0.2 -0.1 0.3 0.1 on both channels; B gives (0.05,-0.1) (0.1,0) (-0.05,0.2) again
  // and again.
  ExpectSamples(Render(8), {0.25f, 0.1f, 0.0f, -0.1f, 0.25f, 0.5f, 0.15f, 0.0f, 0.1f, 0.0f, -0.05f,
                            0.2f, 0.05f, -0.1f, 0.1f, 0.0f});
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());

  // Muting glides to silence across the next block (frame 9 at half gain), and B still moves
  // on in time: 8 + 2 + 1 frames in, the loop is at its third frame.
  AudioListener::SetVolume(0);
  ExpectSamples(Render(2), {-0.025f, 0.1f, 0, 0});
  ExpectSamples(Render(1), {0, 0});
  EXPECT_TRUE(b->isPlaying());

  AudioListener::SetVolume(0.5f);
  ExpectSamples(Render(1), {-0.025f, 0.1f});
  ExpectSamples(Render(1), {0.025f, -0.05f});
}

TEST_F(AudioMixerTest, ListenerVolumeIsClampedAndStartsAtOneWithEveryEngine) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  AudioListener::SetVolume(7);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(0);
  TearDown();  // a new run of the game starts with sound at full volume
  engine::Engine next;
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioMixerTest, NonLoopingSourceStopsAtTheClipsEndAndPlayRestartsIt) {
  auto* s = MakeSource(Constant(0.5f, 4800));  // 0.1 s
  s->Play();
  for (int chunk = 0; chunk < 9; ++chunk) Render(480);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.09f, 1e-6f);

  std::vector<float> last = Render(480);  // ends exactly on the last frame
  EXPECT_FLOAT_EQ(last.back(), 0.5f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(mixer().playingCount(), 0);
  ExpectSamples(Render(2), {0, 0, 0, 0});

  s->Play();
  EXPECT_TRUE(s->isPlaying());
  ExpectSamples(Render(1), {0.5f, 0.5f});
}

TEST_F(AudioMixerTest, EndingInsideABufferLeavesTheRestSilent) {
  auto* s = MakeSource(Constant(0.5f, 3));
  s->Play();
  ExpectSamples(Render(5), {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0});
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixerTest, StopFadesOutWithoutAClickAndPlayWithoutAClipPlaysNothing) {
  auto* s = MakeSource(Constant(0.5f, 1000), 1, true);
  s->Play();
  ExpectSamples(Render(1), {0.5f, 0.5f});
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // 5 ms down to silence, no step bigger than an even fade's.
  const std::vector<float> fade = Render(240);
  EXPECT_LT(fade[0], 0.5f);
  EXPECT_GT(fade[0], 0.49f);
  for (size_t i = 2; i < fade.size(); i += 2) {
    EXPECT_LE(fade[i], fade[i - 2]);
    EXPECT_LT(fade[i - 2] - fade[i], 0.0022f) << "frame " << i / 2;
  }
  EXPECT_NEAR(fade[fade.size() - 2], 0, 1e-4f);
  ExpectSamples(Render(1), {0, 0});

  // A slower fade takes its time: half way down after half of it.
  s->Play();
  Render(1);
  s->Stop(0.1f);
  EXPECT_NEAR(Render(2400)[2 * 2399], 0.25f, 0.01f);

  auto* empty = MakeSource(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
}

// How a playing source can be switched off; none of them resumes it when undone.
enum class Off { NodeInactive, ParentInactive, Disabled, Destroyed };
void PrintTo(Off off, std::ostream* os) {
  static const char* names[] = {"NodeInactive", "ParentInactive", "Disabled", "Destroyed"};
  *os << names[static_cast<int>(off)];
}

class AudioSourceOffTest : public AudioMixerTest, public ::testing::WithParamInterface<Off> {};

TEST_P(AudioSourceOffTest, StopsContributingFromTheFrameItGoesOff) {
  auto* parent = engine.CreateNode("Music");
  auto* keep = MakeSource(Constant(0.2f, 100), 1, true);
  auto* s = MakeSource(Constant(0.4f, 100), 1, true, parent);
  keep->Play();
  s->Play();
  Step();
  ExpectSamples(Render(1), {0.6f, 0.6f});

  switch (GetParam()) {
    case Off::NodeInactive:
      s->node()->SetActive(false);
      break;
    case Off::ParentInactive:
      parent->SetActive(false);
      break;
    case Off::Disabled:
      s->enabled = false;
      break;
    case Off::Destroyed:
      s->node()->Destroy();
      break;
  }
  Step();
  if (GetParam() != Off::Destroyed) {
    const std::vector<float> fade = Render(240);  // fades out (a destroyed one is gone at once)
    EXPECT_GT(fade[0], 0.55f);
  }
  ExpectSamples(Render(1), {0.2f, 0.2f});
  if (GetParam() == Off::Destroyed) return;
  EXPECT_FALSE(s->isPlaying());

  s->node()->SetActive(true);
  parent->SetActive(true);
  s->enabled = true;
  Step();
  EXPECT_FALSE(s->isPlaying());
  ExpectSamples(Render(1), {0.2f, 0.2f});
  s->Play();
  ExpectSamples(Render(1), {0.6f, 0.6f});
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceOffTest,
                         ::testing::Values(Off::NodeInactive, Off::ParentInactive, Off::Disabled,
                                           Off::Destroyed));

TEST_F(AudioMixerTest, PlayOnAnInactiveNodeDoesNothing) {
  auto* s = MakeSource(Constant(0.5f, 100));
  s->node()->SetActive(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  ExpectSamples(Render(1), {0, 0});
}

TEST_F(AudioMixerTest, FieldsReachAPlayingSoundOnceAFrame) {
  auto* s = MakeSource(Constant(0.5f, 1000), 1, false);
  s->Play();
  s->volume = 0.5f;  // a crowd fade step
  s->loop = true;
  ExpectSamples(Render(1), {0.5f, 0.5f});
  Step();
  ExpectSamples(Render(1), {0.25f, 0.25f});
  Render(1000);
  EXPECT_TRUE(s->isPlaying()) << "the loop flag came over with the volume";

  s->volume = 5;  // more than full volume reads as full
  Step();
  ExpectSamples(Render(1), {0.5f, 0.5f});

  s->clip = Constant(0.1f, 10);  // a new clip waits for Play
  Step();
  EXPECT_FALSE(s->isPlaying());
  Render(240);  // while the old one fades out
  s->Play();
  ExpectSamples(Render(1), {0.1f, 0.1f});
}

TEST_F(AudioMixerTest, PlayOnAwakeStartsInTheFirstFrame) {
  AudioSource* crowd = nullptr;
  Build([&] {
    crowd = MakeSource(Constant(0.5f, 10), 0.13f, true);
    crowd->playOnAwake = true;
  });
  EXPECT_FALSE(crowd->isPlaying());
  Step();
  EXPECT_TRUE(crowd->isPlaying());
  ExpectSamples(Render(1), {0.065f, 0.065f});
  crowd->Stop();
  Step();
  EXPECT_FALSE(crowd->isPlaying()) << "play on awake plays once";
}

TEST_F(AudioMixerTest, LoudSumsAreLimitedUnderTheCeilingAndComeBackSmoothly) {
  MakeSource(Constant(0.8f, 10))->Play();
  MakeSource(Constant(-0.9f, 10, 2))->Play();
  MakeSource(Constant(0.7f, 10))->Play();
  ExpectSamples(Render(1), {0.6f, 0.6f});  // under the threshold nothing changes
  MakeSource(Constant(0.9f, 200))->Play();
  Render(9);  // the first three end; 0.9 alone is over the threshold
  MakeSource(Constant(0.6f, 200))->Play();
  // A sum of 1.5 arrives: its first frames are rounded off just under the ceiling, never flat
  // at it, while the gain comes down to hold it at the threshold within a millisecond or so.
  const std::vector<float> hit = Render(100);
  EXPECT_LT(hit[0], AudioMixer::kCeiling);
  EXPECT_GT(hit[0], AudioMixer::kLimiterThreshold);
  for (size_t i = 2; i < hit.size(); i += 2) EXPECT_LE(hit[i], hit[i - 2]) << "frame " << i / 2;
  EXPECT_NEAR(hit[2 * 99], AudioMixer::kLimiterThreshold, 0.005f);
  Render(100);  // the loud clips end

  // The gain stays down after them and recovers over the release, never stepping.
  auto* after = MakeSource(Constant(0.5f, 48000));
  after->Play();
  const std::vector<float> out = Render(24000);
  EXPECT_LT(out[0], 0.5f * AudioMixer::kLimiterThreshold / 1.5f + 0.01f);
  for (size_t i = 2; i < out.size(); i += 2) EXPECT_LE(out[i] - out[i - 2], 0.001f);
  EXPECT_NEAR(out[out.size() - 2], 0.5f, 0.01f);

  // However loud the sum, nothing reaches the ceiling.
  for (int i = 0; i < 6; ++i) MakeSource(Constant(0.95f, 480))->Play();
  for (float s : Render(480)) EXPECT_LT(s, AudioMixer::kCeiling);
}

TEST_F(AudioMixerTest, PanTurnsTheFarSideDownAndAReplayCrossfades) {
  auto* s = MakeSource(Constant(0.5f, 48000), 1, true);
  s->pan = -0.5f;
  s->Play();
  ExpectSamples(Render(1), {0.5f, 0.25f});
  s->pan = 1;
  Step();
  Render(1);
  ExpectSamples(Render(1), {0, 0.5f});

  // Music replayed with a crossfade: half way through, the old is half down and the new half up.
  auto* music = MakeSource(AudioClip::Create("ramp", 1, 48000, std::vector<float>(48000, 0.4f)));
  music->crossfade = 0.1f;
  s->Stop();
  music->Play();
  Render(4800);
  music->Play();
  EXPECT_NEAR(Render(2400)[2 * 2399], 0.4f, 0.01f) << "the two halves add to the whole";
  EXPECT_NEAR(Render(2400)[2 * 2399], 0.4f, 0.01f);
  EXPECT_NEAR(music->time(), 0.1f, 1e-3f) << "the new one started from the beginning";
}

TEST_F(AudioMixerTest, ClipsAtAnotherRateAreResampledLinearly) {
  auto* s = MakeSource(AudioClip::Create("low", 1, 24000, {0.0f, 0.5f, 0.25f}));
  s->Play();
  // Half a clip sample per output frame; past the last sample it holds, then the clip ends.
  std::vector<float> out = Render(8);
  std::vector<float> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  EXPECT_THAT(left, ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                         std::vector<float>{0, 0.25f, 0.5f, 0.375f, 0.25f, 0.25f, 0, 0}));
  EXPECT_FALSE(s->isPlaying());

  // A device at 24 kHz plays a 48 kHz stereo clip at every other sample.
  mixer().SetSampleRate(24000);
  auto* st = MakeSource(AudioClip::Create("st", 2, 48000, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
  st->Play();
  ExpectSamples(Render(3), {0.1f, 0.2f, 0.5f, 0.6f, 0, 0});
}

TEST_F(AudioMixerTest, BadClipsAreLoggedAndCorrected) {
  engine::ScopedLogCapture capture;
  AudioClip surround("surround", 6, 48000, {0.1f, 0.2f});
  EXPECT_EQ(surround.channels(), 1);
  EXPECT_EQ(surround.samples(), 2);
  AudioClip odd("odd", 2, 0, {0.1f, 0.2f, 0.3f});
  EXPECT_EQ(odd.frequency(), 48000);
  EXPECT_EQ(odd.samples(), 1);
  EXPECT_TRUE(capture.sink.HasErrors());
  EXPECT_FLOAT_EQ(AudioClip("ok", 2, 48000, std::vector<float>(96000)).length(), 1.0f);
}

// The device pulls from its own thread while the game plays, fades, swaps clips and destroys
// sources; with the lock this must neither crash nor read freed clips (ASan watches).
TEST_F(AudioMixerTest, RenderFromAnotherThreadWhileTheGameChangesSources) {
  std::atomic<bool> done{false};
  std::atomic<long> rendered{0};
  AudioMixer* m = &mixer();
  std::thread device([&] {
    std::vector<float> buffer(2 * 256);
    while (!done.load()) {
      m->Render(buffer.data(), 256);
      rendered.fetch_add(1);
      std::this_thread::yield();  // a device asks again only when its buffer drains
    }
  });

  std::vector<AudioSource*> live;
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 3 == 0) {
      auto* s = MakeSource(Constant(0.01f, 200 + frame), 0.5f, frame % 2 == 0);
      s->Play();
      live.push_back(s);
    }
    for (AudioSource* s : live) {
      s->volume = static_cast<float>(frame % 10) / 10;
      if (frame % 7 == 0) s->clip = Constant(0.02f, 50);  // the old clip may go while mixed
      if (frame % 5 == 0) s->Play();
    }
    if (live.size() > 6) {
      live.front()->node()->Destroy();
      live.erase(live.begin());
    }
    if (frame % 11 == 0) AudioListener::SetVolume(frame % 2 ? 0.0f : 1.0f);
    Step();
  }
  while (rendered.load() < 10) std::this_thread::yield();
  done = true;
  device.join();
  EXPECT_LE(mixer().playingCount(), 7);
}

}  // namespace
