#pragma once
// A sound player on a node: the music, the click, the crowd, bat and stumps. The game sets the
// fields and calls Play / Stop on the main thread; the mixer plays what the source last handed
// it. Volume, pan and loop reach a playing sound at Play and then once a frame (the tween
// phase), so a crowd fade is heard within a frame; the mixer glides to a new volume over its
// next block rather than stepping. A source that is disabled, on an inactive node or destroyed
// stops; switching it back on does not resume it.
//
// Nothing ever stops with a click: a stopped sound fades out over `kDeclickSeconds` (or the
// fade Stop is given), and Play on a playing source lets the old sound fade out under the new.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  static constexpr float kDeclickSeconds = 0.005f;

  std::shared_ptr<const AudioClip> clip;  // changing it while playing stops the source
  float volume = 1;                       // 0..1, times the listener volume
  // The mix's level for this sound, times its volume: a balance the game's fades leave alone
  // (the crowd plays at 0.13 of volume at most, so its gain lifts that to where it belongs).
  float gain = 1;
  float pan = 0;                          // -1 left .. 0 centre (both sides at full) .. 1 right
  bool loop = false;
  bool playOnAwake = false;  // plays by itself the first frame it is active (the looping crowd)
  bool enabled = true;
  // Seconds a replay crossfades over: the sound playing fades out while the new one fades in.
  // At the declick time or less the new sound starts at full volume at once.
  float crossfade = kDeclickSeconds;

  // Plays the clip from its start (again, if it was playing). Does nothing without a clip or
  // while the source is disabled or its node inactive.
  void Play();
  void Stop() { Stop(kDeclickSeconds); }
  void Stop(float fadeSeconds);  // isPlaying() is false at once; the sound fades out meanwhile
  // False once a non-looping clip has played to its end.
  bool isPlaying() const;
  float time() const;  // seconds into the clip while playing, else 0

  void OnAttach() override;
  void OnDetach() override;
  ~AudioSource() override;

  // The mixer's bookkeeping: where in a clip it is and at what gain, for the sound playing and
  // for one fading out.
  struct Playhead {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in samples of the clip
    bool loop = false;
    float gain = 0;   // last applied: volume times listener
    float fade = 0;   // fading out: gain lost per output frame; fading in: gain gained
    bool fresh = false;  // starts at its target gain at once (no glide from silence)
  };

 private:
  friend class AudioMixer;
  // The mixer's copy of what to play. Touched only under the mixer's lock, from either thread.
  struct Voice {
    Playhead head;
    float volume = 0;  // volume times gain
    float pan = 0;
    bool playing = false;
    Playhead tail;  // the sound before the last Play or Stop, fading out
    bool tailing = false;
  };

  bool activeNow() const;
  void StartLocked();
  void StopLocked(float fadeSeconds);
  void PublishLocked();

  Voice voice_;
  AudioMixer* mixer_ = nullptr;
  bool awoken_ = false;  // main thread: playOnAwake has had its chance
};

}  // namespace engine
