/*
 * Creates the SDL window and its OpenGL context and owns both until destruction. Open has to
 * succeed before the other calls, since they hand window_ straight to SDL.
 */
#include "frontend/desktop/gl_window.h"

#include <epoxy/gl.h>

namespace frontend::desktop {

GlWindow::~GlWindow() {
  // The context goes first because it was created for this window. The null checks cover an Open
  // that was never called or that failed halfway, so Open's error paths can return without
  // releasing anything.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GlWindow::Open(const char* title, int width, int height, bool fullscreen, std::string& error) {
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 200);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  fullscreen_ = fullscreen;
  return true;
}

void GlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowMetrics GlWindow::metrics() const {
  WindowMetrics m;
  // Both sizes are asked for on each call, so a resize or a full screen switch shows in the next
  // metrics.
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  SDL_GL_GetDrawableSize(window_, &m.drawableWidth, &m.drawableHeight);
  return m;
}

}  // namespace frontend::desktop
