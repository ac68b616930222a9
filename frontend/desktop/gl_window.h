#pragma once
// The game's window and its OpenGL 3.3 core context: resizable, high-DPI aware, vsync when the
// driver offers it, F11 between a window and the desktop's full screen.

#include <SDL.h>

#include <string>

#include "frontend/desktop/sdl_input.h"

namespace frontend::desktop {

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Needs SDL's video started. On failure `error` says why.
  bool Open(const char* title, int width, int height, bool fullscreen, std::string& error);
  void ToggleFullscreen();
  WindowMetrics metrics() const;
  void Swap() { SDL_GL_SwapWindow(window_); }
  bool vsync() const { return vsync_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace frontend::desktop
