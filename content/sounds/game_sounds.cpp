#include "content/sounds/game_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace content::sounds {

namespace {

constexpr int kRate = engine::AudioClip::kDefaultFrequency;
constexpr float kTwoPi = 6.28318530718f;

// A fixed-seed noise source, so every run synthesises the same samples.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

float Midi(int note) {
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Adds a decaying tone starting at `at` seconds.
void Pluck(std::vector<float>& pcm, float at, float hz, float seconds, float gain, float decay) {
  const size_t start = static_cast<size_t>(at * kRate);
  const size_t n = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < n && start + i < pcm.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::fmin(1.0f, t / 0.005f);
    const float env = attack * std::exp(-t * decay);
    const float s = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2 * hz * t);
    pcm[start + i] += gain * env * s;
  }
}

Clip Make(const char* name, std::vector<float> pcm) {
  for (float& s : pcm) s = std::fmax(-1.0f, std::fmin(1.0f, s));
  return engine::AudioClip::Create(name, 1, kRate, std::move(pcm));
}

}  // namespace

Clip MenuMusic() {
  static const Clip clip = [] {
    auto pcm = Silence(8);
    // Two bars of a bright tune in C, eighth notes at 120 beats a minute, bass on the beats.
    static constexpr int kTune[16] = {72, 76, 79, 76, 74, 77, 81, 77,
                                      72, 76, 79, 84, 83, 79, 74, 71};
    static constexpr int kBass[8] = {48, 48, 53, 53, 48, 48, 55, 55};
    for (int bar = 0; bar < 2; ++bar) {
      for (int i = 0; i < 16; ++i)
        Pluck(pcm, bar * 4.0f + i * 0.25f, Midi(kTune[i]), 0.5f, 0.18f, 6.0f);
      for (int i = 0; i < 8; ++i)
        Pluck(pcm, bar * 4.0f + i * 0.5f, Midi(kBass[i]), 0.6f, 0.22f, 4.0f);
    }
    return Make("MenuMusic", std::move(pcm));
  }();
  return clip;
}

Clip ButtonClick() {
  static const Clip clip = [] {
    auto pcm = Silence(0.03f);
    Pluck(pcm, 0, 2200, 0.03f, 0.5f, 180.0f);
    return Make("ButtonClick", std::move(pcm));
  }();
  return clip;
}

Clip CrowdLoop() {
  static const Clip clip = [] {
    auto pcm = Silence(4);
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
      low += 0.05f * (noise.Next() - low);  // a murmur: noise with the hiss taken off
      const float t = static_cast<float>(i) / kRate;
      // Swells that fit the loop exactly (whole cycles in 4 s), so the seam is not heard.
      const float swell = 0.7f + 0.3f * std::sin(kTwoPi * t / 2.0f);
      pcm[i] = 2.5f * low * swell;
    }
    // Fade the first and last 10 ms into each other.
    const size_t edge = kRate / 100;
    for (size_t i = 0; i < edge; ++i) {
      const float w = static_cast<float>(i) / edge;
      const float mixed = pcm[i] * w + pcm[pcm.size() - edge + i] * (1 - w);
      pcm[i] = mixed;
      pcm[pcm.size() - edge + i] = mixed;
    }
    return Make("CrowdLoop", std::move(pcm));
  }();
  return clip;
}

Clip BatHit() {
  static const Clip clip = [] {
    auto pcm = Silence(0.12f);
    Noise noise;
    Pluck(pcm, 0, 880, 0.12f, 0.6f, 45.0f);
    Pluck(pcm, 0, 1320, 0.08f, 0.3f, 60.0f);
    for (size_t i = 0; i < pcm.size() && i < kRate / 200; ++i) pcm[i] += 0.4f * noise.Next();
    return Make("BatHit", std::move(pcm));
  }();
  return clip;
}

Clip StumpsHit() {
  static const Clip clip = [] {
    auto pcm = Silence(0.3f);
    // Three stumps and the bails, each knocked a moment after the last.
    Pluck(pcm, 0.00f, 620, 0.3f, 0.35f, 18.0f);
    Pluck(pcm, 0.03f, 710, 0.27f, 0.3f, 20.0f);
    Pluck(pcm, 0.06f, 540, 0.24f, 0.3f, 22.0f);
    Pluck(pcm, 0.09f, 1900, 0.12f, 0.2f, 40.0f);
    return Make("StumpsHit", std::move(pcm));
  }();
  return clip;
}

Clip ChangeOfInning() {
  static const Clip clip = [] {
    auto pcm = Silence(1.2f);
    Pluck(pcm, 0.0f, Midi(67), 0.6f, 0.3f, 4.0f);
    Pluck(pcm, 0.25f, Midi(72), 0.6f, 0.3f, 4.0f);
    Pluck(pcm, 0.5f, Midi(76), 0.7f, 0.35f, 3.0f);
    return Make("ChangeOfInning", std::move(pcm));
  }();
  return clip;
}

}  // namespace content::sounds
