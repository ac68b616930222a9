#pragma once
// The global listener volume: 0 mutes every source of the game at once (the sound switch), 1 is
// full volume. It belongs to the running engine's mixer, so it keeps its value across scene
// loads and starts at 1 with every new Engine.

namespace engine {

class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
