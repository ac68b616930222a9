// The device pulls 10 ms at a time on its own thread while holding the mixer's lock, so a mix of
// the game's busiest moment (music, crowd, click, bat, stumps, innings change and two more) has
// to stay a small fraction of those 10 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

std::shared_ptr<const engine::AudioClip> Tone(int channels, float hz, float seconds) {
  int samples = static_cast<int>(seconds * 48000);
  std::vector<float> data(static_cast<size_t>(samples) * channels);
  for (int i = 0; i < samples; ++i)
    for (int c = 0; c < channels; ++c)
      data[static_cast<size_t>(i) * channels + c] = 0.1f * std::sin(6.2831853f * hz * i / 48000);
  return engine::AudioClip::Create("tone", channels, 48000, std::move(data));
}

// Argument: the device's rate. At 48000 Hz the clips play sample for sample; at 44100 Hz every
// clip is resampled (the slow path).
void BM_MixTenMillisecondsOfEightSources(benchmark::State& state) {
  engine::Engine e;
  auto& mixer = e.GetSystem<engine::AudioMixer>();
  mixer.SetSampleRate(static_cast<int>(state.range(0)));
  for (int i = 0; i < 8; ++i) {
    auto* s = e.CreateNode("Source")->AddComponent<engine::AudioSource>();
    // Music and crowd are long stereo loops; the effects are short mono clips.
    s->clip = i < 2 ? Tone(2, 220.0f + i, 2.0f) : Tone(1, 440.0f + 20 * i, 0.5f);
    s->loop = true;
    s->volume = 0.1f * (i + 1);
    s->Play();
  }
  const int frames = mixer.sampleRate() / 100;
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_MixTenMillisecondsOfEightSources)->Arg(48000)->Arg(44100);

}  // namespace
