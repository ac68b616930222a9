#include "frontend/web/web_audio.h"

#include <emscripten.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace frontend::web {
namespace {

engine::AudioMixer* gMixer = nullptr;

}  // namespace

void WebAudio::Attach(engine::Engine& engine) {
  gMixer = &engine.GetSystem<engine::AudioMixer>();
  EM_ASM({ if (Module.cricketPage) Module.cricketPage.audioReady(); });
}

void WebAudio::Detach() {
  EM_ASM({ if (Module.cricketPage) Module.cricketPage.audioStop(); });
  gMixer = nullptr;
}

}  // namespace frontend::web

// The page's audio node: the context's rate, then blocks of interleaved stereo float.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cricket_audio_rate(int hz) {
  if (frontend::web::gMixer) frontend::web::gMixer->SetSampleRate(hz);
}

EMSCRIPTEN_KEEPALIVE int cricket_audio_render(float* out, int frames) {
  if (!frontend::web::gMixer) return 0;
  frontend::web::gMixer->Render(out, frames);
  return 1;
}

}  // extern "C"
