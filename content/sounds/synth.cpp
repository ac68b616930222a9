/*
 * Generates mono voices and control levels from seeded noise, and shapes finished clips held as
 * float samples, interleaved when there are several channels. Noise feeds both Swell's random
 * goals and the breath in Sing, whose source then runs through three band-pass filters. Swell
 * keeps a reference to its Noise, so users of one generator take turns on one sequence: changing
 * the order of calls changes the samples. A fade applied after LoopSeam would put silence at the
 * join.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace content::sounds::synth {

float Noise::Next() {
  // xorshift32: cheap, long enough, and the same on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits divided by 2^23 give 0 up to just under 2, hence [-1, 1) after the
  // subtraction. A state of 0 would stay 0 through the shifts, which is why the constructor swaps
  // a zero seed for 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Biquad Biquad::LowPass(float hz, float q, int rate) {
  const float w = kTwoPi * hz / static_cast<float>(rate), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  // The fourth argument is a0; the constructor divides the rest by it. Stability needs a positive
  // alpha, so q above 0 and hz between 0 and half the rate.
  return Biquad((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
  const float w = kTwoPi * hz / static_cast<float>(rate), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
  const float w = kTwoPi * hz / static_cast<float>(rate), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

// The past inputs and outputs are left alone, since clearing them mid-sound would click.
void Biquad::Retune(const Biquad& other) {
  b0_ = other.b0_;
  b1_ = other.b1_;
  b2_ = other.b2_;
  a1_ = other.a1_;
  a2_ = other.a2_;
}

float Biquad::Run(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Swell::Swell(Noise& noise, float lo, float hi, float seconds, int rate)
    : noise_(noise), lo_(lo), hi_(hi), seconds_(seconds), rate_(rate) {
  // The first Next finds left_ at 0 and moves to_ into from_, so this draw is the starting level.
  from_ = to_ = noise_.Uniform(lo_, hi_);
}

float Swell::Next(int samples) {
  if (left_ <= 0) {
    from_ = to_;
    to_ = noise_.Uniform(lo_, hi_);
    // A stretch lasts 0.6 to 1.4 times seconds_; the floor of 1 keeps the division by length_
    // valid.
    length_ = left_ = std::max(1, static_cast<int>(seconds_ * noise_.Uniform(0.6f, 1.4f) * static_cast<float>(rate_)));
  }
  left_ -= samples;
  // A step past the goal lands exactly on it: with 10 samples left and a step of 64, t is 1. The
  // excess is not carried into the next stretch.
  const float t = 1.0f - static_cast<float>(std::max(0, left_)) / static_cast<float>(length_);
  const float s = t * t * (3 - 2 * t);  // eased, so the swell has no corners
  return from_ + (to_ - from_) * s;
}

void Sing(std::vector<float>& out, size_t at, float seconds, float hz, float toHz, Vowel from,
          Vowel to, float gain, Noise& noise, int rate) {
  const size_t n = static_cast<size_t>(seconds * static_cast<float>(rate));
  float phase = 0;
  Biquad bank[3] = {Biquad::BandPass(from.f1, 6, rate), Biquad::BandPass(from.f2, 8, rate),
                    Biquad::BandPass(from.f3, 10, rate)};
  for (size_t i = 0; i < n && at + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float f0 = hz + (toHz - hz) * t;
    // Accumulating phase keeps the wave continuous while the pitch glides.
    phase += f0 / static_cast<float>(rate);
    phase -= std::floor(phase);
    // A buzz rich in harmonics with a breath of noise: a voice, not a whistle.
    const float source = (2 * phase - 1) * 0.8f + 0.25f * noise.Next();
    // The formants glide from one vowel to the next, retuned every 64 samples.
    if (i % 64 == 0) {
      bank[0].Retune(Biquad::BandPass(from.f1 + (to.f1 - from.f1) * t, 6, rate));
      bank[1].Retune(Biquad::BandPass(from.f2 + (to.f2 - from.f2) * t, 8, rate));
      bank[2].Retune(Biquad::BandPass(from.f3 + (to.f3 - from.f3) * t, 10, rate));
    }
    const float s = bank[0].Run(source) + 0.6f * bank[1].Run(source) + 0.3f * bank[2].Run(source);
    // Attack takes 0.03 s and release 0.08 s. In a note shorter than 0.11 s the ramps overlap and
    // multiply, so it never reaches full level.
    const float env = std::min(1.0f, t * seconds / 0.03f) * std::min(1.0f, (1 - t) * seconds / 0.08f);
    out[at + i] += gain * env * s;
  }
}

std::vector<float> Silence(float seconds, int channels, int rate) {
  return std::vector<float>(
      static_cast<size_t>(seconds * static_cast<float>(rate)) * static_cast<size_t>(channels), 0.0f);
}

// Note 69 gives 440 Hz, and 12 notes up, 81, gives 880.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

void Normalise(std::vector<float>& pcm, float peak) {
  float most = 0;
  for (float s : pcm) most = std::max(most, std::fabs(s));
  // An empty or silent clip has no peak to divide by.
  if (most <= 0) return;
  const float k = peak / most;
  for (float& s : pcm) s *= k;
}

void FadeEnds(std::vector<float>& pcm, int channels, float in, float out, int rate) {
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  // Clamped to the clip; a zero-length fade skips its loop, and with it the division.
  const size_t a = std::min(frames, static_cast<size_t>(in * static_cast<float>(rate)));
  const size_t b = std::min(frames, static_cast<size_t>(out * static_cast<float>(rate)));
  for (size_t i = 0; i < a; ++i)
    for (int c = 0; c < channels; ++c) pcm[i * channels + c] *= static_cast<float>(i) / a;
  for (size_t i = 0; i < b; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[(frames - 1 - i) * channels + c] *= static_cast<float>(i) / b;
}

std::vector<float> Upsample2(const std::vector<float>& pcm, int channels) {
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  std::vector<float> out(2 * frames * static_cast<size_t>(channels), 0.0f);
  for (int c = 0; c < channels; ++c) {
    // Every other sample, filled in by a steep low-pass: three two-pole stages at 6 kHz. The
    // filters' settling at the start is inside the clip's fade-in or its loop seam.
    Biquad f[3] = {Biquad::LowPass(6000, 0.54f), Biquad::LowPass(6000, 0.64f),
                   Biquad::LowPass(6000, 1.2f)};
    for (size_t i = 0; i < 2 * frames; ++i) {
      // The zeros between samples halve the level in the passband, so the factor 2 restores it.
      float x = i % 2 == 0 ? 2 * pcm[(i / 2) * channels + c] : 0.0f;
      for (Biquad& b : f) x = b.Run(x);
      out[i * channels + c] = x;
    }
  }
  return out;
}

void LoopSeam(std::vector<float>& pcm, int channels, float overlap, int rate) {
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  // At most half the clip, so the tail being read is never a frame already overwritten.
  const size_t m = std::min(frames / 2, static_cast<size_t>(overlap * static_cast<float>(rate)));
  const size_t keep = frames - m;
  for (size_t i = 0; i < m; ++i) {
    // Equal power: two unrelated noises summed at these weights keep their level.
    const float w = std::sin(0.5f * 3.14159265f * static_cast<float>(i) / m);
    // At i = 0 the tail has full weight, so the new first frame is the old frame keep, which
    // followed the new last frame, keep - 1. A 10 s clip with 1 s of overlap becomes 9 s.
    const float v = std::cos(0.5f * 3.14159265f * static_cast<float>(i) / m);
    for (int c = 0; c < channels; ++c)
      pcm[i * channels + c] = pcm[i * channels + c] * w + pcm[(keep + i) * channels + c] * v;
  }
  pcm.resize(keep * channels);
}

}  // namespace content::sounds::synth
