/*
 * Plays the mixer's output through SDL's default audio device. Once started, SDL calls Callback
 * from its own thread for each block, and Callback has the mixer render straight into SDL's
 * buffer. The mixer is held by plain pointer, so it has to outlive the open device.
 */
#include "frontend/desktop/audio_device.h"

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/log.h"

namespace frontend::desktop {

bool AudioDevice::Open(engine::AudioMixer& mixer) {
  Close();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = engine::AudioMixer::kChannels;
  want.samples = 512;  // about 10 ms at 48 kHz: short enough for a bat's crack to feel instant
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  mixer_ = &mixer;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    engine::Log(std::string("no sound: ") + SDL_GetError());
    mixer_ = nullptr;
    return false;
  }
  // The device starts paused, so the mixer learns the real rate before the first block is
  // rendered.
  mixer.SetSampleRate(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  // Closing waits for a running callback to end, so mixer_ can be cleared only after it.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  mixer_ = nullptr;
}

void AudioDevice::Callback(void* user, Uint8* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(user);
  auto* out = reinterpret_cast<float*>(stream);
  // A stereo float frame takes 8 bytes, so 4096 bytes make 512 frames.
  int frames = bytes / static_cast<int>(sizeof(float) * engine::AudioMixer::kChannels);
  self->mixer_->Render(out, frames);
}

}  // namespace frontend::desktop
