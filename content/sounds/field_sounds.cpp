// The ball and the field: the bat, the pitch, the gloves and the stumps. Struck wood is a short
// broadband crack (weighted toward 1-5 kHz, where the ear judges a hit), a low thump and a few
// inharmonic resonances that ring for some tens of milliseconds.

#include <algorithm>
#include <cmath>

#include "content/sounds/game_sounds.h"
#include "content/sounds/synth.h"

namespace content::sounds {
namespace {

using namespace synth;

// A decaying sine at `hz`, starting at `at` seconds: one mode of the wood.
void Mode(std::vector<float>& pcm, float at, float hz, float gain, float seconds, float drop = 1) {
  const size_t start = static_cast<size_t>(at * kRate);
  float phase = 0;
  for (size_t i = 0; start + i < pcm.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = std::exp(-t / seconds);
    if (env < 1e-4f) break;
    phase += hz * (1 + (drop - 1) * std::min(1.0f, t / seconds)) / kRate;
    pcm[start + i] += gain * env * std::min(1.0f, t / 0.0005f) * std::sin(kTwoPi * phase);
  }
}

// A burst of filtered noise from `at` seconds, fading over `seconds`.
void Burst(std::vector<float>& pcm, float at, Biquad filter, float gain, float seconds, Noise& noise) {
  const size_t start = static_cast<size_t>(at * kRate);
  for (size_t i = 0; start + i < pcm.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = std::exp(-t / seconds);
    if (env < 1e-4f) break;
    pcm[start + i] += gain * env * filter.Run(noise.Next());
  }
}

Clip Mono(const char* name, std::vector<float> pcm, float peak) {
  FadeEnds(pcm, 1, 0, 0.01f);
  Normalise(pcm, peak);
  return engine::AudioClip::Create(name, 1, kRate, std::move(pcm));
}

Clip MakeBat(int power, int variant) {
  Noise noise(0xBA7000u + static_cast<std::uint32_t>(power * 16 + variant));
  std::vector<float> pcm = Silence(0.16f);
  // Each variant its own bat: the wood's modes a little higher or lower, the crack brighter.
  const float tune = 1.0f + 0.06f * (static_cast<float>(variant) - 1.5f) + noise.Uniform(-0.02f, 0.02f);
  const float p = static_cast<float>(power) / (kBatPowers - 1);  // 0 .. 1
  // The crack: brighter and longer for a full swing.
  Burst(pcm, 0, Biquad::BandPass(2600 * tune, 0.8f), 1.2f, 0.0025f + 0.002f * p, noise);
  Burst(pcm, 0, Biquad::BandPass(4400 * tune, 1.2f), 0.5f + 0.6f * p, 0.0018f + 0.0015f * p, noise);
  Burst(pcm, 0, Biquad::HighPass(6000), 0.3f * p, 0.001f, noise);
  // The thump of the blade's body, low but within what a phone plays.
  Mode(pcm, 0, 210 * tune, 0.5f + 0.2f * p, 0.018f, 0.8f);
  // The ring: inharmonic modes of the blade.
  Mode(pcm, 0, 780 * tune, 0.35f, 0.035f);
  Mode(pcm, 0, 1370 * tune, 0.28f, 0.028f);
  Mode(pcm, 0, 2210 * tune, 0.2f, 0.02f);
  Mode(pcm, 0, 3190 * tune, 0.12f * (0.5f + p), 0.012f);
  // A soft push peaks lower than a full swing: the mix hears the shot's power.
  return Mono("BatHit", std::move(pcm), 0.55f + 0.45f * p);
}

}  // namespace

Clip BatHit(int power, int variant) {
  static const auto bank = [] {
    std::vector<Clip> clips;
    for (int p = 0; p < kBatPowers; ++p)
      for (int v = 0; v < kBatVariants; ++v) clips.push_back(MakeBat(p, v));
    return clips;
  }();
  power = std::clamp(power, 0, kBatPowers - 1);
  variant = ((variant % kBatVariants) + kBatVariants) % kBatVariants;
  return bank[static_cast<size_t>(power * kBatVariants + variant)];
}

Clip BatEdge(int variant) {
  static const auto bank = [] {
    std::vector<Clip> clips;
    for (int v = 0; v < kBatVariants; ++v) {
      Noise noise(0xED6E00u + static_cast<std::uint32_t>(v));
      std::vector<float> pcm = Silence(0.12f);
      const float tune = 1.0f + 0.05f * (static_cast<float>(v) - 1.5f);
      // Off the edge: a thin tick, no body, and the blade's higher modes rattling.
      Burst(pcm, 0, Biquad::BandPass(3800 * tune, 1.5f), 0.8f, 0.0015f, noise);
      Mode(pcm, 0, 1930 * tune, 0.3f, 0.02f);
      Mode(pcm, 0.004f, 2870 * tune, 0.25f, 0.016f);
      Mode(pcm, 0.009f, 4130 * tune, 0.18f, 0.01f);
      Burst(pcm, 0.012f, Biquad::BandPass(2400 * tune, 2.0f), 0.25f, 0.008f, noise);
      clips.push_back(Mono("BatEdge", std::move(pcm), 0.5f));
    }
    return clips;
  }();
  return bank[static_cast<size_t>(((variant % kBatVariants) + kBatVariants) % kBatVariants)];
}

Clip BallPitch(int variant) {
  static const auto bank = [] {
    std::vector<Clip> clips;
    for (int v = 0; v < kBatVariants; ++v) {
      Noise noise(0x917C00u + static_cast<std::uint32_t>(v));
      std::vector<float> pcm = Silence(0.1f);
      const float tune = 1.0f + 0.07f * (static_cast<float>(v) - 1.5f);
      // Leather on hard ground: a dull thud with a little grit.
      Mode(pcm, 0, 240 * tune, 0.7f, 0.02f, 0.85f);
      Mode(pcm, 0, 520 * tune, 0.3f, 0.012f);
      Burst(pcm, 0, Biquad::BandPass(1200 * tune, 0.9f), 0.5f, 0.004f, noise);
      clips.push_back(Mono("BallPitch", std::move(pcm), 0.6f));
    }
    return clips;
  }();
  return bank[static_cast<size_t>(((variant % kBatVariants) + kBatVariants) % kBatVariants)];
}

Clip KeeperTake() {
  static const Clip clip = [] {
    Noise noise(0x610E5u);
    std::vector<float> pcm = Silence(0.12f);
    // The gloves' pop: a padded slap, lower and softer than the bat.
    Burst(pcm, 0, Biquad::BandPass(900, 0.8f), 1.0f, 0.006f, noise);
    Burst(pcm, 0, Biquad::BandPass(1900, 1.2f), 0.4f, 0.003f, noise);
    Mode(pcm, 0, 300, 0.5f, 0.02f, 0.8f);
    return Mono("KeeperTake", std::move(pcm), 0.6f);
  }();
  return clip;
}

Clip StumpsHit() {
  static const Clip clip = [] {
    Noise noise(0x57A3Bu);
    std::vector<float> pcm = Silence(0.6f);
    // Three stumps knocked one after another: struck wood, each its own modes.
    const float stumps[3][3] = {{520, 1310, 2470}, {590, 1460, 2730}, {470, 1190, 2310}};
    for (int s = 0; s < 3; ++s) {
      const float at = 0.012f * s + noise.Uniform(0, 0.01f);
      Burst(pcm, at, Biquad::BandPass(2200, 0.7f), 0.9f - 0.2f * s, 0.004f, noise);
      for (int m = 0; m < 3; ++m) Mode(pcm, at, stumps[s][m], 0.3f / (m + 1), 0.05f - 0.01f * m);
    }
    // The bails flying: light ticks as they land and skitter.
    float at = 0.09f;
    for (int b = 0; b < 7; ++b) {
      Burst(pcm, at, Biquad::BandPass(noise.Uniform(3200, 5200), 3.0f), 0.5f * std::pow(0.8f, b),
            0.002f, noise);
      Mode(pcm, at, noise.Uniform(2800, 4200), 0.08f * std::pow(0.8f, b), 0.008f);
      at += noise.Uniform(0.03f, 0.07f);
    }
    return Mono("StumpsHit", std::move(pcm), 0.9f);
  }();
  return clip;
}

}  // namespace content::sounds
