#pragma once
// A sound player on a node: the music, the click, the crowd, bat and stumps. The game sets the
// fields and calls Play / Stop on the main thread; the mixer plays what the source last handed
// it. Volume and loop reach a playing sound at Play and then once a frame (the tween phase), so a
// crowd fade is heard within a frame. A source that is disabled, on an inactive node or
// destroyed stops; switching it back on does not resume it.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;  // changing it while playing stops the source
  float volume = 1;                       // 0..1, times the listener volume
  bool loop = false;
  bool playOnAwake = false;  // plays by itself the first frame it is active (the looping crowd)
  bool enabled = true;

  // Plays the clip from its start (again, if it was playing). Does nothing without a clip or
  // while the source is disabled or its node inactive.
  void Play();
  void Stop();
  // False once a non-looping clip has played to its end.
  bool isPlaying() const;
  float time() const;  // seconds into the clip while playing, else 0

  void OnAttach() override;
  void OnDetach() override;
  ~AudioSource() override;

 private:
  friend class AudioMixer;
  // The mixer's copy of what to play. Touched only under the mixer's lock, from either thread.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 0;
    bool loop = false;
    bool playing = false;
    double position = 0;  // in samples of the clip
  };

  bool activeNow() const;
  void StartLocked();
  void PublishLocked();

  Voice voice_;
  AudioMixer* mixer_ = nullptr;
  bool awoken_ = false;  // main thread: playOnAwake has had its chance
};

}  // namespace engine
