#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"

namespace engine {
namespace {

// Adds `frames` frames of a playhead to `out`, its gain moving toward `target`: at once for a
// fresh start, by `head.fade` a frame when it has one (a fade in or out), else evenly across the
// block (a volume change is a glide, not a step). `left` and `right` are the pan's weights.
// False once a non-looping clip has run out or a fade out has reached silence.
bool MixHead(AudioSource::Playhead& head, float target, float left, float right, int rate,
             float* out, int frames) {
  const AudioClip& clip = *head.clip;
  const int n = clip.samples();
  if (n == 0) return false;
  if (head.fresh) {
    head.gain = target;
    head.fresh = false;
  }
  const float even = (target - head.gain) / static_cast<float>(frames);
  const float* in = clip.data().data();
  const int ch = clip.channels();
  // One clip sample per output frame when the rates agree: the position stays whole and every
  // sample is taken as it is.
  const double step = static_cast<double>(clip.frequency()) / rate;
  double pos = head.position;
  float gain = head.gain;
  if (step == 1.0 && head.fade == 0 && even == 0) {
    // The common case, a sound at its level at the mixer's rate: sample for sample.
    int p = static_cast<int>(pos);
    for (int i = 0; i < frames; ++i, ++p) {
      if (p >= n) {
        if (!head.loop) return false;
        p = 0;
      }
      const float l = in[p * ch], r = ch == 2 ? in[p * ch + 1] : l;
      out[2 * i] += l * gain * left;
      out[2 * i + 1] += r * gain * right;
    }
    head.position = p;
    return head.loop || p < n;
  }
  for (int i = 0; i < frames; ++i) {
    if (pos >= n) {
      if (!head.loop) {
        head.gain = gain;
        return false;
      }
      pos = std::fmod(pos, static_cast<double>(n));
    }
    if (head.fade != 0) {
      gain = head.fade > 0 && target > 0 ? std::min(target, gain + head.fade)
                                         : std::max(0.0f, gain - std::fabs(head.fade));
      if (gain >= target && head.fade > 0) head.fade = 0;  // faded in: from now on it follows
    } else {
      gain += even;
    }
    const int i0 = static_cast<int>(pos);
    const int i1 = i0 + 1 < n ? i0 + 1 : (head.loop ? 0 : i0);
    const float t = static_cast<float>(pos - i0);
    const float l = in[i0 * ch] + (in[i1 * ch] - in[i0 * ch]) * t;
    const float r = ch == 2 ? in[i0 * ch + 1] + (in[i1 * ch + 1] - in[i0 * ch + 1]) * t : l;
    out[2 * i] += l * gain * left;
    out[2 * i + 1] += r * gain * right;
    pos += step;
  }
  head.position = pos;
  head.gain = gain;
  return head.loop || pos < n;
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
  const float listener = listenerVolume();
  const int rate = sampleRate();

  {
    std::lock_guard lock(mutex_);
    for (AudioSource* source : sources_) {
      AudioSource::Voice& v = source->voice_;
      // The balance law: the centre plays both sides at full, a pan turns the far side down.
      const float left = v.pan > 0 ? 1 - v.pan : 1, right = v.pan < 0 ? 1 + v.pan : 1;
      if (v.tailing) {
        AudioSource::Playhead& t = v.tail;
        if (t.fade > 0) t.fade = -t.fade;
        v.tailing = MixHead(t, 0, left, right, rate, out, frames) && t.gain > 0;
        if (!v.tailing) t = AudioSource::Playhead{};
      }
      if (!v.playing) continue;
      // A muted sound still moves on in time.
      if (!MixHead(v.head, v.volume * listener, left, right, rate, out, frames)) {
        v.playing = false;
        v.head = AudioSource::Playhead{};
      }
    }
  }
  Limit(out, frames);
}

namespace {

// Above the threshold, samples are rounded off toward the ceiling, never reaching it: a peak
// the limiter has not yet caught is bent, not cut flat.
float SoftCeiling(float x) {
  // (Its asymptote a hair under the ceiling: float's tanh reaches 1 long before infinity.)
  constexpr float t = AudioMixer::kLimiterThreshold, room = 0.995f * (AudioMixer::kCeiling - t);
  const float a = std::fabs(x);
  if (a <= t) return x;
  return std::copysign(t + room * std::tanh((a - t) / room), x);
}

}  // namespace

void AudioMixer::Limit(float* out, int frames) {
  // A peak limiter: a frame above the threshold turns the gain down within a fraction of a
  // millisecond, and the gain comes back up over about a tenth of a second, so a roar on top of
  // the music ducks everything smoothly instead of clipping; what passes the threshold while
  // the gain comes down is rounded off under the ceiling. Below the threshold nothing changes.
  const float rate = static_cast<float>(sampleRate());
  const float attack = 1.0f - std::exp(-1.0f / (kLimiterAttackSeconds * rate));
  const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * rate));
  float g = limiter_gain_;
  for (int i = 0; i < frames; ++i) {
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    if (!std::isfinite(l)) l = 0;
    if (!std::isfinite(r)) r = 0;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float want = peak > kLimiterThreshold ? kLimiterThreshold / peak : 1.0f;
    g += (want - g) * (want < g ? attack : release);
    l = SoftCeiling(l * g);
    r = SoftCeiling(r * g);
  }
  limiter_gain_ = g;
}

}  // namespace engine
