#pragma once
// The game's sound in the browser: a Web Audio node pulls the engine's mixer in blocks, as the
// desktop's audio device does. Browsers start sound only after a gesture, so the page resumes
// the audio context on the first touch or click (pre.js); a hidden page suspends it.

namespace engine {
class Engine;
}

namespace frontend::web {

class WebAudio {
 public:
  // Hands the page the mixer to pull from; the page starts the sound on the first gesture.
  static void Attach(engine::Engine& engine);
  // Stops the pulls; after this the mixer may be destroyed.
  static void Detach();
};

}  // namespace frontend::web
