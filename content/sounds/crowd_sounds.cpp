// The crowd: many independent voices of band-limited noise, each with its own slow swell and
// quicker syllables, placed across the stereo field, with claps and calls now and then. Kept
// between about 300 Hz and 4 kHz, where people are heard (and where a phone's speaker plays).

#include <algorithm>
#include <cmath>

#include "content/sounds/game_sounds.h"
#include "content/sounds/synth.h"

namespace content::sounds {
namespace {

using namespace synth;

// The crowd is made at half the game's rate: it holds nothing above 4.5 kHz, and half the
// samples make it in half the time when the game starts; it is then brought up to the game's
// rate with a proper filter (the mixer's straight-line steps would mirror it into the highs).
constexpr int kCrowdRate = kRate / 2;

struct CrowdShape {
  float seconds;
  int voices;
  float lowHz, highHz;    // where the voices' bands sit
  float chatter;          // 0 a steady hum of voices, 1 every voice in syllables
  float clapsPerSecond;
  float callsPerSecond;
  std::uint32_t seed;
};

// One clap: a few milliseconds of bright noise, fading in about 15 ms.
void Clap(std::vector<float>& out, size_t at, float pan, float gain, Noise& noise) {
  Biquad band = Biquad::BandPass(noise.Uniform(1100, 2600), 1.4f, kCrowdRate);
  const size_t n = kCrowdRate / 25;
  for (size_t i = 0; i < n && 2 * (at + i) + 1 < out.size(); ++i) {
    const float t = static_cast<float>(i) / kCrowdRate;
    const float s = gain * std::exp(-t / 0.012f) * band.Run(noise.Next());
    out[2 * (at + i)] += s * (1 - pan) * 0.5f;
    out[2 * (at + i) + 1] += s * (1 + pan) * 0.5f;
  }
}

// A call from the stands: a short shouted vowel somewhere left or right.
void Call(std::vector<float>& out, size_t at, float pan, float gain, Noise& noise, bool cheer) {
  static constexpr Vowel kVowels[4] = {{700, 1200, 2600}, {500, 1700, 2500}, {400, 800, 2400},
                                       {650, 1100, 2400}};
  const Vowel a = kVowels[static_cast<int>(noise.Uniform(0, 3.99f))];
  const Vowel b = kVowels[static_cast<int>(noise.Uniform(0, 3.99f))];
  const float hz = noise.Uniform(170, cheer ? 380 : 300);
  const float seconds = noise.Uniform(0.2f, cheer ? 0.8f : 0.45f);
  std::vector<float> mono(static_cast<size_t>(seconds * kCrowdRate) + 1, 0.0f);
  Sing(mono, 0, seconds, hz, hz * noise.Uniform(cheer ? 1.0f : 0.85f, cheer ? 1.3f : 1.05f), a,
       b, gain, noise, kCrowdRate);
  for (size_t i = 0; i < mono.size() && 2 * (at + i) + 1 < out.size(); ++i) {
    out[2 * (at + i)] += mono[i] * (1 - pan) * 0.5f;
    out[2 * (at + i) + 1] += mono[i] * (1 + pan) * 0.5f;
  }
}

// Stereo, interleaved, unscaled.
std::vector<float> Crowd(const CrowdShape& shape) {
  Noise noise(shape.seed);
  std::vector<float> out = Silence(shape.seconds, 2, kCrowdRate);
  const size_t frames = out.size() / 2;
  for (int v = 0; v < shape.voices; ++v) {
    // Voices spread evenly across the field, each with its own band and its own life.
    const float pan = -0.9f + 1.8f * (static_cast<float>(v) + noise.Uniform(0.1f, 0.9f)) / shape.voices;
    const float centre = shape.lowHz * std::pow(shape.highHz / shape.lowHz, noise.Uniform(0, 1));
    Biquad band = Biquad::BandPass(centre, noise.Uniform(0.7f, 1.3f), kCrowdRate);
    Biquad formant = Biquad::BandPass(centre * noise.Uniform(1.8f, 2.6f), 2.0f, kCrowdRate);
    Swell swell(noise, 0.25f, 1.0f, noise.Uniform(1.5f, 5.0f), kCrowdRate);
    Swell syllables(noise, 0.0f, 1.0f, noise.Uniform(0.09f, 0.18f), kCrowdRate);
    const float weight = 1.0f / std::sqrt(static_cast<float>(shape.voices));
    // The voice's level is worked out every 16 samples and glides between.
    constexpr int kStride = 16;
    float level = 0, glide = 0;
    for (size_t i = 0; i < frames; ++i) {
      if (i % kStride == 0) {
        const float next = swell.Next(kStride) *
                           (1 - shape.chatter + shape.chatter * syllables.Next(kStride));
        glide = (next - level) / kStride;
      }
      level += glide;
      const float x = noise.Next();
      const float voice = band.Run(x) + 0.5f * formant.Run(x);
      const float s = weight * level * voice;
      out[2 * i] += s * (1 - pan) * 0.5f;
      out[2 * i + 1] += s * (1 + pan) * 0.5f;
    }
  }
  // Claps and calls at random moments, in the gaps of the hum.
  const int claps = static_cast<int>(shape.clapsPerSecond * shape.seconds);
  for (int c = 0; c < claps; ++c)
    Clap(out, static_cast<size_t>(noise.Uniform(0, 1) * frames), noise.Uniform(-0.9f, 0.9f),
         noise.Uniform(0.2f, 0.6f), noise);
  const int calls = static_cast<int>(shape.callsPerSecond * shape.seconds);
  for (int c = 0; c < calls; ++c)
    Call(out, static_cast<size_t>(noise.Uniform(0, 0.95f) * frames), noise.Uniform(-0.8f, 0.8f),
         noise.Uniform(0.05f, 0.12f), noise, false);
  // Nothing of the stands' rumble below the voices, and no hiss above them: a crowd heard from
  // the middle, not a radio between stations.
  const Biquad high = Biquad::HighPass(300, 0.707f, kCrowdRate);
  const Biquad low = Biquad::LowPass(4500, 0.707f, kCrowdRate);
  Biquad band[2][4] = {{high, high, low, low}, {high, high, low, low}};
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      float x = out[2 * i + c];
      for (Biquad& f : band[c]) x = f.Run(x);
      out[2 * i + c] = x;
    }
  return out;
}

Clip MakeStereo(const char* name, const std::vector<float>& half, float peak) {
  std::vector<float> pcm = Upsample2(half, 2);
  Normalise(pcm, peak);
  return engine::AudioClip::Create(name, 2, kRate, std::move(pcm));
}

// A crowd that loops: made a little longer and folded over its seam; brought up to the game's
// rate with its own end in front, so the filter enters the loop as it leaves it.
Clip Bed(const char* name, CrowdShape shape, float peak) {
  shape.seconds += 1.5f;
  std::vector<float> pcm = Crowd(shape);
  LoopSeam(pcm, 2, 1.5f, kCrowdRate);
  const size_t lead = 2 * static_cast<size_t>(kCrowdRate / 50);  // 20 ms, both channels
  std::vector<float> wrapped(pcm.end() - static_cast<long>(lead), pcm.end());
  wrapped.insert(wrapped.end(), pcm.begin(), pcm.end());
  std::vector<float> full = Upsample2(wrapped, 2);
  full.erase(full.begin(), full.begin() + static_cast<long>(2 * lead));
  Normalise(full, peak);
  return engine::AudioClip::Create(name, 2, kRate, std::move(full));
}

// A one-off reaction: the crowd's voices shaped by a rise, a hold and a long fall, with a burst
// of applause and calls on top.
std::vector<float> Reaction(float seconds, float rise, float hold, int voices, float lowHz,
                            float highHz, float claps, float calls, std::uint32_t seed, bool cheer) {
  CrowdShape shape{seconds, voices, lowHz, highHz, 0.3f, 0, 0, seed};
  std::vector<float> out = Crowd(shape);
  Noise noise(seed * 7 + 1);
  const size_t frames = out.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kCrowdRate;
    const float env = t < rise ? t / rise
                               : (t < rise + hold ? 1.0f : std::exp(-(t - rise - hold) / (0.3f * seconds)));
    out[2 * i] *= env;
    out[2 * i + 1] *= env;
  }
  const int n = static_cast<int>(claps * seconds);
  for (int c = 0; c < n; ++c) {
    // Applause thickens after the first shout and thins out toward the end.
    const float u = noise.Uniform(0, 1);
    const float at = rise * 0.6f + (seconds - rise) * u * u;
    Clap(out, static_cast<size_t>(at * kCrowdRate), noise.Uniform(-0.95f, 0.95f),
         noise.Uniform(0.15f, 0.45f) * (1 - 0.7f * u), noise);
  }
  const int k = static_cast<int>(calls * seconds);
  for (int c = 0; c < k; ++c)
    Call(out, static_cast<size_t>(noise.Uniform(0.05f, rise + hold + 0.5f) * kCrowdRate),
         noise.Uniform(-0.9f, 0.9f), noise.Uniform(0.06f, 0.14f), noise, cheer);
  FadeEnds(out, 2, 0.01f, 0.3f, kCrowdRate);
  if (cheer) {
    // A roar is dense: its peaks rounded off (a soft saturation, as thousands of voices at once
    // are) so it is loud at the mixer's ceiling, not a few spikes over a quieter sound.
    Normalise(out, 1.0f);
    for (float& x : out) x = std::tanh(2.5f * x);
  }
  return out;
}

}  // namespace

Clip CrowdLoop() {
  static const Clip clip = Bed("CrowdLoop", {21, 8, 350, 2400, 0.45f, 0.6f, 0.35f, 0xC0FFEEu}, 0.9f);
  return clip;
}

Clip CrowdExcited() {
  static const Clip clip = Bed("CrowdExcited", {16, 10, 450, 3200, 0.25f, 3.0f, 1.2f, 0xBEEF01u}, 0.9f);
  return clip;
}

Clip CrowdRoar(bool six) {
  static const Clip four = MakeStereo(
      "CrowdRoarFour", Reaction(3.5f, 0.18f, 0.8f, 12, 450, 3500, 14, 6, 0xF0F0u, true), 1.0f);
  static const Clip big = MakeStereo(
      "CrowdRoarSix", Reaction(5.5f, 0.15f, 1.6f, 16, 450, 3800, 18, 8, 0x5153u, true), 1.0f);
  return six ? big : four;
}

Clip CrowdCheer() {
  static const Clip clip = MakeStereo(
      "CrowdCheer", Reaction(3.0f, 0.2f, 0.6f, 12, 450, 3300, 12, 6, 0xC4EEu, true), 1.0f);
  return clip;
}

Clip CrowdGroan() {
  static const Clip clip = [] {
    // Voices falling together: "ohh", from a sharp breath down to a sigh.
    std::vector<float> out =
        Reaction(2.5f, 0.25f, 0.4f, 8, 320, 1600, 0, 0, 0x6A0Au, false);
    Noise noise(0x6A0B);
    std::vector<float> sigh(out.size() / 2, 0.0f);
    for (int v = 0; v < 14; ++v) {
      const float hz = noise.Uniform(170, 300);
      Sing(sigh, static_cast<size_t>(noise.Uniform(0, 0.12f) * kCrowdRate), noise.Uniform(1.2f, 1.9f),
           hz, hz * 0.72f, {570, 840, 2400}, {450, 750, 2400}, 0.08f, noise, kCrowdRate);
    }
    for (size_t i = 0; i < sigh.size(); ++i) {
      const float pan = std::sin(static_cast<float>(i) * 0.00003f);
      out[2 * i] += sigh[i] * (1 - 0.3f * pan);
      out[2 * i + 1] += sigh[i] * (1 + 0.3f * pan);
    }
    FadeEnds(out, 2, 0.01f, 0.4f, kCrowdRate);
    return MakeStereo("CrowdGroan", std::move(out), 0.9f);
  }();
  return clip;
}

}  // namespace content::sounds
