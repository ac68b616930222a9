/*
 * Mixes the registered sources into one stereo buffer. Sources add and remove themselves, Publish
 * copies their fields into their voices, and Render reads those voices and moves their positions
 * on. One mutex guards the list and the voices, while sample rate and listener volume are atomics
 * that can be set without it. Code called with the lock held must not take it again.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"

namespace engine {
namespace {

// Adds `frames` frames of `clip` from sample `start` at one sample per output frame.
void AddSameRate(const AudioClip& clip, int start, int frames, float gain, float* out) {
  const float* in = clip.data().data() + static_cast<size_t>(start) * clip.channels();
  if (clip.channels() == 1) {
    for (int i = 0; i < frames; ++i) {
      float s = in[i] * gain;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
  } else {
    for (int i = 0; i < 2 * frames; ++i) out[i] += in[i] * gain;
  }
}

}  // namespace

AudioMixer::~AudioMixer() {
  std::lock_guard lock(mutex_);
  // Sources may outlive the mixer; a null mixer_ keeps their later calls and destructors from
  // touching it.
  for (AudioSource* s : sources_) s->mixer_ = nullptr;
}

void AudioMixer::SetSampleRate(int hz) {
  if (hz > 0) sample_rate_.store(hz, std::memory_order_relaxed);
}

void AudioMixer::SetListenerVolume(float volume) {
  // NaN fails the comparison and so becomes 0.
  listener_volume_.store(volume > 0 ? std::min(volume, 1.0f) : 0.0f, std::memory_order_relaxed);
}

void AudioMixer::Add(AudioSource* source) {
  std::lock_guard lock(mutex_);
  sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
  // Waits for a Render in progress, so once this returns the audio thread no longer reaches the
  // source.
  std::lock_guard lock(mutex_);
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
  source->mixer_ = nullptr;
}

void AudioMixer::Publish() {
  std::lock_guard lock(mutex_);
  for (AudioSource* s : sources_) s->PublishLocked();
}

int AudioMixer::playingCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const AudioSource* s : sources_) n += s->voice_.playing;
  return n;
}

void AudioMixer::Render(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  // Volume and rate are read once, so the whole buffer is mixed with the same values.
  const float listener = listenerVolume();
  const int rate = sampleRate();

  std::lock_guard lock(mutex_);
  for (AudioSource* source : sources_) {
    AudioSource::Voice& v = source->voice_;
    if (!v.playing) continue;
    // A playing voice has a clip, because StartLocked sets playing only when there is one.
    const AudioClip& clip = *v.clip;
    const int n = clip.samples();
    const float gain = v.volume * listener;  // a muted sound still moves on in time
    // Leaves v.clip set: dropping the reference here could free the clip's samples on the audio
    // thread.
    auto finish = [&v] {
      v.playing = false;
      v.position = 0;
    };
    if (n == 0) {
      finish();
      continue;
    }

    if (clip.frequency() == rate) {
      int pos = static_cast<int>(v.position);
      int done = 0;
      // Copies in runs up to the clip's end. A looping clip of 100 frames at position 90, asked
      // for 30, adds 10, wraps, adds 20 and stops at 20.
      while (done < frames) {
        if (pos >= n) {
          if (!v.loop) break;
          pos = 0;
        }
        int chunk = std::min(frames - done, n - pos);
        if (gain != 0) AddSameRate(clip, pos, chunk, gain, out + static_cast<size_t>(done) * 2);
        pos += chunk;
        done += chunk;
      }
      if (!v.loop && pos >= n)
        finish();
      else
        v.position = pos;
      continue;
    }

    // Another rate: step through the clip by the ratio of rates, between neighbouring samples.
    const double step = static_cast<double>(clip.frequency()) / rate;
    const float* in = clip.data().data();
    const int ch = clip.channels();
    double pos = v.position;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
      if (pos >= n) {
        if (!v.loop) {
          ended = true;
          break;
        }
        // Keeps the part past the end, so the loop does not drift: 100.5 in a clip of 100 becomes
        // 0.5.
        pos = std::fmod(pos, static_cast<double>(n));
      }
      int i0 = static_cast<int>(pos);
      // The last sample blends toward the first when looping and otherwise toward itself, which
      // avoids reading past the data.
      int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
      float t = static_cast<float>(pos - i0);
      float left = in[i0 * ch] + (in[i1 * ch] - in[i0 * ch]) * t;
      float right = ch == 2 ? in[i0 * ch + 1] + (in[i1 * ch + 1] - in[i0 * ch + 1]) * t : left;
      out[2 * i] += left * gain;
      out[2 * i + 1] += right * gain;
      pos += step;
    }
    if (ended || (!v.loop && pos >= n))
      finish();
    else
      v.position = pos;
  }

  // Clamped after all sources are summed, not one by one: two at 0.8 make 1.6, which is cut to 1.
  for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
