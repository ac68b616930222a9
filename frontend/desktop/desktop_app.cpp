#include "frontend/desktop/desktop_app.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/log.h"
#include "frontend/desktop/audio_device.h"
#include "frontend/desktop/gl_window.h"
#include "frontend/desktop/sdl_input.h"
#include "frontend/render/fixed_step_clock.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/render/frame_stats.h"
#include "frontend/render/screenshot.h"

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

// The GL driver (the software one under a virtual display among them) keeps thread-local state
// in dynamic TLS, which glibc mallocs on first use. This compiler's sanitizer runtime intercepts
// __tls_get_addr and takes a block whose address lies 16 bytes past a page boundary for an old
// glibc's, with a size header before it: it reads the allocator's own chunk header as the range
// instead, and at exit the leak check's tracer faults scanning it ("Tracer caught signal 11",
// then LeakSanitizer's fatal error and an abort) whenever the block happens to land there, about
// one window process in 256. No thread is left running by then: SDL_Quit has joined the
// driver's. Without the interception the leak check still reaches those blocks through the
// thread's own table of them, as any heap block, so it finds the game's leaks as before.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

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

using render::FixedStepClock;
using render::FrameRenderer;
using render::FrameStats;
using render::RenderStats;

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

}  // namespace

bool DisplayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!StartVideo()) return false;
  SDL_Quit();
  return true;
}

static char ReplayKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_1: return '1';
    case SDLK_2: return '2';
    case SDLK_4: return '4';
    case SDLK_s: return 's';
    case SDLK_ESCAPE: return 27;
    default: return 0;
  }
}

int Run(engine::Engine& engine, const frontend::Options& options, engine::InputSource* autopilot,
        const std::function<void()>& afterStep,
        const std::function<std::optional<double>()>& shotDue,
        const std::function<bool(char)>& onKey,
        const std::function<void(engine::InputSource*)>& onDevice) {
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
    FrameRenderer renderer;
    if (!renderer.Init()) {
      std::fprintf(stderr, "cricket: the renderer could not start (see above)\n");
      SDL_Quit();
      return 1;
    }
    // A screenshot is the same picture however busy the machine is, unless the run is there to
    // measure the frames as a player would get them.
    if (options.screenshotPath && !wantStats) renderer.HoldFullQuality(true);
    AudioDevice audio;
    if (!options.mute) audio.Open(engine.GetSystem<engine::AudioMixer>());

    SdlInput input;
    if (onDevice) onDevice(&input);
    // A replay begun before the window opened keeps its input.
    engine::InputSource* given = engine.input_source();
    engine.SetInputSource(autopilot ? autopilot : given ? given : static_cast<engine::InputSource*>(&input));
    FrameStats stats;
    RenderStats renderStats;
    FixedStepClock clock;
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
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat && onKey && onKey(ReplayKey(e.key.keysym.sym))) {
          // taken by the replay on screen
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input.Reset();
        } else if (!autopilot) {
          input.Handle(e, metrics);
        }
      }
      if (!running) break;
      metrics = window.metrics();
      engine.SetScreenSize(metrics.drawableWidth, metrics.drawableHeight);
      // The first frame, and every frame of a screenshot run, take exactly one step, so the
      // picture of a seeded run at a given game time is the same on every machine and every run.
      int steps = stats.frames() == 0 || options.screenshotPath ? 1 : clock.Advance(frameStart - last);
      last = frameStart;
      for (int i = 0; i < steps && !engine.quitRequested(); ++i) {
        engine.Step(static_cast<float>(FixedStepClock::kStepSeconds));
        if (afterStep) afterStep();
      }
      double stepped = Now();

      bool timedShot = false;
      if (options.screenshotPath) {
        const std::optional<double> due = shotDue ? shotDue() : std::optional<double>(options.screenshotAt);
        timedShot = due && engine.time() + 1e-9 >= *due;
        if (!timedShot && engine.quitRequested()) {
          std::fprintf(stderr, "cricket: the run ended at %.2f s before the screenshot was due\n", engine.time());
          status = 1;
        }
        // A picture at a moment that may come minutes into the match: the frames before it are
        // stepped, not drawn, unless the run is there to measure them. A run to a set second
        // keeps the display's pace, as a run driven by real input in real time needs.
        if (shotDue && !timedShot && !wantStats && !wantShot) continue;
      }
      renderer.Draw(engine, metrics.drawableWidth, metrics.drawableHeight, engine.unscaledTime(), renderStats);

      double drawn = Now();
      if (timedShot || wantShot) {
        auto pixels = render::ReadFrame(metrics.drawableWidth, metrics.drawableHeight);
        std::string path = timedShot ? *options.screenshotPath
                                     : "screenshot-" + std::to_string(++shotCount) + ".png";
        if (render::WritePng(path, metrics.drawableWidth, metrics.drawableHeight, pixels)) {
          std::printf("screenshot %s at %.2f s\n", path.c_str(), engine.time());
          std::fflush(stdout);  // whoever watches the game (a script, a test) sees it as it comes
        } else {
          std::fprintf(stderr, "cricket: cannot write the screenshot %s\n", path.c_str());
          if (timedShot) status = 1;
        }
        if (timedShot) running = false;
      }
      window.Swap();
      if (stats.frames() == 0) stats.FirstFrameDrawn();
      double work = Now() - frameStart;
      stats.AddFrame(work, stepped - frameStart, drawn - stepped, renderStats.drawCalls, renderStats.drawScale);
      // Under a driver that does not wait for the display, keep to 60 frames a second.
      if (running && work < kFrameBudget) SDL_Delay(static_cast<Uint32>((kFrameBudget - work) * 1000));
    }
    audio.Close();
    if (onDevice) onDevice(nullptr);
    engine.SetInputSource(nullptr);
    if (wantStats) std::fputs(stats.Summary().c_str(), stderr);
  }
  SDL_Quit();
  return status;
}

}  // namespace frontend::desktop
