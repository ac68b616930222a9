/*
 * Plays a clip through the mixer by way of a voice that the audio thread reads. Play and Stop
 * change the voice at once under the mixer's lock, while later edits to the public fields wait for
 * PublishLocked. Attaching registers the source, and without a mixer the calls do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <mutex>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

float ClampVolume(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}  // NaN reads as 0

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
  // Covers a source destroyed while still registered; after OnDetach mixer_ is null and nothing is
  // removed twice.
  if (mixer_) mixer_->Remove(this);
}

bool AudioSource::activeNow() const {
  return enabled && !IsDestroying() && node() && node()->activeInHierarchy();
}

void AudioSource::Play() {
  if (!mixer_) return;
  std::lock_guard lock(mixer_->mutex_);
  // Uses up playOnAwake, so the next publish does not start the sound a second time.
  awoken_ = true;
  StartLocked();
}

// The caller must hold the mixer's lock; it is not recursive, so it is not taken here.
void AudioSource::StartLocked() {
  if (!clip || !activeNow()) {
    voice_.playing = false;
    voice_.position = 0;
    return;
  }
  voice_.clip = clip;
  voice_.volume = ClampVolume(volume);
  voice_.loop = loop;
  voice_.playing = true;
  voice_.position = 0;
}

void AudioSource::Stop() {
  if (!mixer_) return;
  std::lock_guard lock(mixer_->mutex_);
  voice_.playing = false;
  voice_.position = 0;
}

bool AudioSource::isPlaying() const {
  if (!mixer_) return false;
  std::lock_guard lock(mixer_->mutex_);
  return voice_.playing;
}

float AudioSource::time() const {
  if (!mixer_) return 0;
  std::lock_guard lock(mixer_->mutex_);
  if (!voice_.playing || !voice_.clip) return 0;
  return static_cast<float>(voice_.position / voice_.clip->frequency());
}

void AudioSource::PublishLocked() {
  bool active = activeNow();
  if (!awoken_ && active) {
    awoken_ = true;
    if (playOnAwake) StartLocked();
  }
  if (!voice_.playing) return;
  // The voice holds its own reference to the old clip, so that clip stays alive until a later
  // start replaces it.
  if (!active || voice_.clip != clip) {
    voice_.playing = false;
    voice_.position = 0;
    return;
  }
  voice_.volume = ClampVolume(volume);
  voice_.loop = loop;
}

}  // namespace engine
