#pragma once
// The sound card, pulling the game's mix: interleaved stereo float at the mixer's rate, in
// blocks of about 10 ms. Without a usable device the game plays on silently.

#include <SDL.h>

namespace engine {
class AudioMixer;
}

namespace frontend::desktop {

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default device and starts it; false (and a log line) when there is none.
  bool Open(engine::AudioMixer& mixer);
  // Stops the callbacks; after this the mixer may be destroyed.
  void Close();
  bool open() const { return device_ != 0; }

 private:
  static void Callback(void* user, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  engine::AudioMixer* mixer_ = nullptr;
};

}  // namespace frontend::desktop
