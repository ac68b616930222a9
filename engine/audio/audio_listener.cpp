/*
 * Forwards the listener volume to the mixer of the current engine and keeps no state here.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_mixer.h"

namespace engine {

float AudioListener::volume() {
  return Engine::Current().GetSystem<AudioMixer>().listenerVolume();
}

void AudioListener::SetVolume(float volume) {
  Engine::Current().GetSystem<AudioMixer>().SetListenerVolume(volume);
}

}  // namespace engine
