/*
 * Passes what the game sets on a source to the mixer. The public fields belong to the main thread;
 * under the mixer's lock, Play and PublishLocked copy them, clamped, into `voice_`. Starting
 * always goes through stopping first: the old sound moves from `head` to `tail` to fade out, and
 * `head` is filled afresh. Outside OnAttach and OnDetach `mixer_` is null, and the calls then do
 * nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

float ClampVolume(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}  // NaN reads as 0

// The gain may lift a sound above full volume but never below silence; NaN reads as 1.
float ClampGain(float g) {
  return g >= 0 ? std::min(g, 64.0f) : (g < 0 ? 0.0f : 1.0f);
}

float ClampPan(float p) {
  return p > -1 ? std::min(p, 1.0f) : (p <= -1 ? -1.0f : 0.0f);
}  // NaN reads as the centre

}  // namespace

void AudioSource::OnAttach() {
  mixer_ = &engine().GetSystem<AudioMixer>();
  mixer_->Add(this);
}

void AudioSource::OnDetach() {
  if (mixer_) mixer_->Remove(this);
  mixer_ = nullptr;
}

AudioSource::~AudioSource() {
  if (mixer_) mixer_->Remove(this);
}

bool AudioSource::activeNow() const {
  return enabled && !IsDestroying() && node() && node()->activeInHierarchy();
}

void AudioSource::Play() {
  if (!mixer_) return;
  std::lock_guard lock(mixer_->mutex_);
  // An explicit Play uses up playOnAwake, so PublishLocked won't start the sound a second time.
  awoken_ = true;
  StartLocked();
}

void AudioSource::StartLocked() {
  const bool blend = crossfade > kDeclickSeconds;
  // Runs before the checks below, so a start that can't go ahead still fades out the old sound.
  StopLocked(blend ? crossfade : kDeclickSeconds);
  if (!clip || !activeNow()) return;
  Playhead& h = voice_.head;
  h.clip = clip;
  h.position = 0;
  h.loop = loop;
  h.gain = 0;
  h.fresh = !blend;
  // Gain gained per output frame: a 0.5 s crossfade at 48000 Hz gives 1/24000.
  h.fade = blend ? 1.0f / (crossfade * static_cast<float>(mixer_->sampleRate())) : 0;
  voice_.volume = ClampVolume(volume) * ClampGain(gain);
  voice_.pan = ClampPan(pan);
  voice_.playing = true;
}

void AudioSource::Stop(float fadeSeconds) {
  if (!mixer_) return;
  std::lock_guard lock(mixer_->mutex_);
  StopLocked(fadeSeconds);
}

void AudioSource::StopLocked(float fadeSeconds) {
  if (voice_.playing && voice_.head.gain > 0) {
    // What was playing fades out from where it is; a fade already under way is cut short by it.
    voice_.tail = voice_.head;
    // At least one frame, so a fade of zero or less doesn't divide by zero.
    const float frames = std::max(1.0f, fadeSeconds * static_cast<float>(mixer_->sampleRate()));
    voice_.tail.fade = voice_.tail.gain / frames;
    voice_.tailing = true;
  }
  voice_.playing = false;
  voice_.head = Playhead{};
}

bool AudioSource::isPlaying() const {
  if (!mixer_) return false;
  std::lock_guard lock(mixer_->mutex_);
  return voice_.playing;
}

float AudioSource::time() const {
  if (!mixer_) return 0;
  std::lock_guard lock(mixer_->mutex_);
  if (!voice_.playing || !voice_.head.clip) return 0;
  return static_cast<float>(voice_.head.position / voice_.head.clip->frequency());
}

void AudioSource::PublishLocked() {
  bool active = activeNow();
  // The chance is spent on the first active frame even when playOnAwake is off; setting it later
  // starts nothing.
  if (!awoken_ && active) {
    awoken_ = true;
    if (playOnAwake) StartLocked();
  }
  if (!voice_.playing) return;
  if (!active || voice_.head.clip != clip) {
    StopLocked(kDeclickSeconds);
    return;
  }
  voice_.volume = ClampVolume(volume) * ClampGain(gain);
  voice_.pan = ClampPan(pan);
  voice_.head.loop = loop;
}

}  // namespace engine
