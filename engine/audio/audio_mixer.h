#pragma once
// Sums every playing audio source into the sound the device plays. One mixer per engine, created
// on first use (the first AudioSource, or AudioListener).
//
// Threads: the desktop's audio device calls Render from its own thread; everything else is the
// main thread's. Render holds the mixer's lock only while it mixes (a few microseconds for 10 ms
// of the game's sources) and never allocates or frees. Sources hand their volume and loop flag
// over under the same lock at Play and once a frame. The frontend must stop calling Render
// before the Engine is destroyed. Headless nothing calls Render and the game is silent.
//
// Output: interleaved stereo float (left, right), at sampleRate() (48000 Hz unless the device
// asks for another), always under kCeiling: a peak limiter turns a sum above kLimiterThreshold
// down within kLimiterAttackSeconds and lets it back up over kLimiterReleaseSeconds, and what
// passes the threshold meanwhile is rounded off under the ceiling, so a loud moment is never
// clipped. Below the threshold the sum is untouched. Mono clips at the centre play on both
// channels at full volume; a source's pan turns the far side down.
// Clips at another rate than the mixer's are resampled by linear interpolation.

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioSource;

class AudioMixer : public EngineSystem {
 public:
  static constexpr int kDefaultSampleRate = 48000;
  static constexpr int kChannels = 2;
  // 0.8 is -1.9 dBFS: room for the peaks between samples that a phone's converter makes.
  static constexpr float kCeiling = 0.8f;
  static constexpr float kLimiterThreshold = 0.7f;
  static constexpr float kLimiterAttackSeconds = 0.0002f;
  static constexpr float kLimiterReleaseSeconds = 0.12f;

  explicit AudioMixer(Engine& engine) {}
  ~AudioMixer() override;
  bool KeptAcrossReset() const override { return true; }  // the sound device holds it

  int sampleRate() const { return sample_rate_.load(std::memory_order_relaxed); }
  void SetSampleRate(int hz);  // what the device opened with; 0 or below is ignored

  // The global listener volume (see AudioListener), 0..1.
  float listenerVolume() const { return listener_volume_.load(std::memory_order_relaxed); }
  void SetListenerVolume(float volume);

  // Any thread: writes `frames` stereo frames (2 * frames floats) to `out` and moves every
  // playing source on by as much; a non-looping source that reaches its end stops.
  void Render(float* out, int frames);

  int playingCount() const;

  // Hands the sources' fields to their playing sounds, after the frame's Update, routines and
  // animation events.
  void Tween(float dt) override { Publish(); }
  void Publish();

 private:
  friend class AudioSource;
  void Limit(float* out, int frames);  // the audio thread's; no lock needed
  void Add(AudioSource* source);
  void Remove(AudioSource* source);

  mutable std::mutex mutex_;
  std::vector<AudioSource*> sources_;  // creation order; under mutex_
  std::atomic<int> sample_rate_{kDefaultSampleRate};
  std::atomic<float> listener_volume_{1.0f};
  float limiter_gain_ = 1;  // Render's own: only one thread renders at a time
};

}  // namespace engine
