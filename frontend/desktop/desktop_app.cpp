#include "frontend/desktop/desktop_app.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/log.h"
#include "frontend/render/ads_overlay_view.h"
#include "frontend/desktop/audio_device.h"
#include "frontend/render/figure_poser.h"
#include "frontend/render/font_atlas.h"
#include "frontend/render/frame_stats.h"
#include "frontend/desktop/gl_window.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/render/screenshot.h"
#include "frontend/desktop/sdl_input.h"
#include "frontend/render/texture_cache.h"
#include "frontend/render/ui_renderer.h"

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFont_size;

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// The sanitizer build would report the display stack's own one-time allocations (Mesa, LLVM,
// X11, D-Bus) as leaks at exit; they are not the game's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libGL.so\nleak:libEGL\nleak:swrast_dri\nleak:kms_swrast_dri\n"
         "leak:libgallium\nleak:libLLVM\nleak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdbus\n"
         "leak:libglapi\nleak:libdrm\nleak:libasound\nleak:libpulse\nleak:libepoxy\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {
// Keeps the display libraries loaded until exit: the GL driver is unloaded when SDL closes the
// display, and the leak report could then neither name nor suppress what it left behind.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
}  // namespace
#else
namespace {
void PinLoadedLibraries() {}
}  // namespace
#endif

namespace frontend::desktop {
namespace {

constexpr double kMaxStep = 0.1;             // seconds: a stall never becomes one huge step
constexpr double kFrameBudget = 1.0 / 60.0;  // pace of the loop when the driver does not wait

bool StartVideo() {
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The stand-in drivers draw nowhere a player could see.
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
    SDL_Quit();
    return false;
  }
  return true;
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Everything the window draws with; built once the GL context exists, torn down before it.
struct Renderers {
  FontAtlas font;
  TextureCache textures;
  SceneRenderer scene;
  UiRenderer ui;
};

}  // namespace

bool DisplayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!StartVideo()) return false;
  SDL_Quit();
  return true;
}

int Run(engine::Engine& engine, const frontend::Options& options, engine::InputSource* autopilot) {
  if (!StartVideo()) {
    std::fprintf(stderr, "cricket: no display to open a window on\n");
    return 1;
  }
  const bool wantStats = std::getenv("CRICKET_FRAME_STATS") != nullptr;
  int status = 0;
  {
    GlWindow window;
    std::string error;
    if (!window.Open("Cricket", options.windowWidth, options.windowHeight, options.fullscreen, error)) {
      std::fprintf(stderr, "cricket: %s\n", error.c_str());
      SDL_Quit();
      return 1;
    }
    PinLoadedLibraries();
    Renderers r;
    if (!r.font.Build(kEmbeddedFont, kEmbeddedFont_size) || !r.scene.Init() || !r.ui.Init(&r.font)) {
      std::fprintf(stderr, "cricket: the renderer could not start (see above)\n");
      SDL_Quit();
      return 1;
    }
    r.scene.SetPoseHook(&PoseFromAnimator);
    AudioDevice audio;
    if (!options.mute) audio.Open(engine.GetSystem<engine::AudioMixer>());

    SdlInput input;
    engine.SetInputSource(autopilot ? autopilot : static_cast<engine::InputSource*>(&input));
    FrameStats stats;
    RenderStats renderStats;
    int shotCount = 0;
    double last = Now();
    bool running = true;
    while (running && !engine.quitRequested()) {
      double frameStart = Now();
      WindowMetrics metrics = window.metrics();
      bool wantShot = false;
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
          running = false;
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
          window.ToggleFullscreen();
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
          wantShot = true;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input.Reset();
        } else if (!autopilot) {
          input.Handle(e, metrics);
        }
      }
      if (!running) break;
      metrics = window.metrics();
      engine.SetScreenSize(metrics.drawableWidth, metrics.drawableHeight);
      double dt = std::min(frameStart - last, kMaxStep);
      // A screenshot run steps like the headless game, so its picture at a given game time is
      // the same on every machine and every run.
      if (stats.frames() == 0 || options.screenshotPath) dt = kFrameBudget;
      last = frameStart;
      engine.Step(static_cast<float>(dt));
      double stepped = Now();

      renderStats.Reset();
      r.textures.Sweep();
      r.scene.Draw(engine, metrics.drawableWidth, metrics.drawableHeight, r.textures, renderStats);
      r.ui.Begin(metrics.drawableWidth, metrics.drawableHeight);
      r.ui.AddCanvases(engine, r.textures);
      AddAdsOverlay(r.ui, metrics.drawableWidth, metrics.drawableHeight, engine.unscaledTime());
      r.ui.Flush(renderStats);

      double drawn = Now();
      bool timedShot = options.screenshotPath && engine.time() + 1e-9 >= options.screenshotAt;
      if (timedShot || wantShot) {
        auto pixels = ReadFrame(metrics.drawableWidth, metrics.drawableHeight);
        std::string path = timedShot ? *options.screenshotPath
                                     : "screenshot-" + std::to_string(++shotCount) + ".png";
        if (WritePng(path, metrics.drawableWidth, metrics.drawableHeight, pixels)) {
          std::printf("screenshot %s at %.2f s\n", path.c_str(), engine.time());
        } else {
          std::fprintf(stderr, "cricket: cannot write the screenshot %s\n", path.c_str());
          if (timedShot) status = 1;
        }
        if (timedShot) running = false;
      }
      window.Swap();
      if (stats.frames() == 0) stats.FirstFrameDrawn();
      double work = Now() - frameStart;
      stats.AddFrame(work, stepped - frameStart, drawn - stepped, renderStats.drawCalls);
      // Under a driver that does not wait for the display, keep to 60 frames a second.
      if (running && work < kFrameBudget) SDL_Delay(static_cast<Uint32>((kFrameBudget - work) * 1000));
    }
    audio.Close();
    engine.SetInputSource(nullptr);
    if (wantStats) std::fputs(stats.Summary().c_str(), stderr);
  }
  SDL_Quit();
  return status;
}

}  // namespace frontend::desktop
