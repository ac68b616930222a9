#pragma once
// The few pieces every synthesised sound of the game is made of: a seeded noise, the standard
// two-pole filters, slow random swells, a sung vowel and the last touches of a clip (level,
// fade at the ends, a seamless loop). Everything is deterministic: the same seed, the same
// samples.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::sounds::synth {

constexpr int kRate = engine::AudioClip::kDefaultFrequency;
constexpr float kTwoPi = 6.28318530718f;

// White noise in [-1, 1) from its own seed (never the game's random draws: the sounds must not
// change a match).
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1u) {}
  float Next();
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

// A two-pole filter (the usual cookbook forms), one sample at a time.
class Biquad {
 public:
  // At `rate` samples a second (the game's 48000 unless a clip is made at another).
  static Biquad LowPass(float hz, float q = 0.707f, int rate = kRate);
  static Biquad HighPass(float hz, float q = 0.707f, int rate = kRate);
  static Biquad BandPass(float hz, float q, int rate = kRate);  // peak gain 1 at `hz`
  float Run(float x);
  // Takes another filter's tuning and keeps its own state: a resonance that glides.
  void Retune(const Biquad& other);

 private:
  Biquad() = default;
  Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A level that wanders smoothly between `lo` and `hi`, picking a new goal every `seconds` or so:
// a crowd voice's own swell, a chatterer's syllables.
class Swell {
 public:
  Swell(Noise& noise, float lo, float hi, float seconds, int rate = kRate);
  float Next() { return Next(1); }
  float Next(int samples);  // the level `samples` on

 private:
  Noise& noise_;
  float lo_, hi_, seconds_;
  int rate_;
  float from_, to_;
  int left_ = 0, length_ = 1;
};

// A shouted or sung vowel: a buzzing source at `hz` (gliding to `toHz`) through three formants.
// `seconds` long, with a soft attack and release; added to `out` from frame `at`.
struct Vowel {
  float f1, f2, f3;  // formant centres, Hz
};
void Sing(std::vector<float>& out, size_t at, float seconds, float hz, float toHz, Vowel from,
          Vowel to, float gain, Noise& noise, int rate = kRate);

std::vector<float> Silence(float seconds, int channels = 1, int rate = kRate);
float Midi(int note);
// Scales a clip so its loudest sample is `peak`.
void Normalise(std::vector<float>& pcm, float peak);
// Fades the first and last `seconds` of an interleaved clip (no click at either end).
void FadeEnds(std::vector<float>& pcm, int channels, float in, float out, int rate = kRate);
// Doubles the rate of an interleaved clip made at half the game's, with nothing left above
// about a quarter of the new rate's band (no mirror images of it up in the highs).
std::vector<float> Upsample2(const std::vector<float>& pcm, int channels);
// Makes a clip loop without a seam: its last `overlap` seconds are crossfaded into its start
// and then dropped.
void LoopSeam(std::vector<float>& pcm, int channels, float overlap, int rate = kRate);

}  // namespace content::sounds::synth
