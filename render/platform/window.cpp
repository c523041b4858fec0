/*
 * Starts SDL's video subsystem, opens a window with a GL 3.3 core context on it and answers
 * queries about its size, density and renderer. Open builds the Window step by step and returns it
 * only when complete; the destructor undoes whatever steps were reached. The size and dpi queries
 * ask SDL on each call, so they follow resizes and moves between displays.
 */
#include "render/platform/window.h"

#include <SDL.h>

#include <string>

#include "render/gl/gl.h"

namespace redline::render {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* why) {
  // The reason string is built before the return destroys a half-built Window, so SDL's error text
  // is read before any cleanup runs.
  auto fail = [why](std::string reason) -> std::unique_ptr<Window> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  // Without a Wayland session only X can show a window; asking Wayland
  // first would just print a complaint about XDG_RUNTIME_DIR. A hidden
  // window may also live on SDL's offscreen driver (software GL, no screen).
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, options.hidden ? "x11,offscreen" : "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  // SDL falls back to drivers that show nothing; a player would see no game.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
    // No Window exists yet to do this in its destructor, so the subsystem is released by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display: SDL found only its " + driver + " video driver");
  }

  // From here the Window owns the video start above: every early return releases it through the
  // destructor.
  std::unique_ptr<Window> window(new Window);
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden || !options.showAtOnce ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->hidden_ = options.hidden;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  // Epoxy reports major * 10 + minor, so 3.3 is 33. It needs a current context, which
  // SDL_GL_CreateContext has just made.
  if (epoxy_gl_version() < 33) return fail("the OpenGL driver offers less than version 3.3");
  // Stays false when vsync was not asked for or the driver refused it.
  window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return window;
}

Window::~Window() {
  // The context goes before its window, and both before the video subsystem. Either may be null
  // after a failed Open.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vector2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

float Window::dpi() const {
  float diagonal = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f))
    return 160.0f;
  // The drawable may hold more pixels than the window reports.
  const float density = windowSize().x > 0.0f ? drawableSize().x / windowSize().x : 1.0f;
  // For example, 160 dpi with a 540-unit window over 1080 pixels gives 160 * 2 = 320.
  return diagonal * density;
}

bool Window::Handheld() {
  const std::string platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS";
}

std::string Window::rendererName() const {
  // glGetString returns null without a current context; "?" then stands in.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(name ? name : "?") + ", OpenGL " + (version ? version : "?");
}

void Window::Show() {
  if (!hidden_) SDL_ShowWindow(window_);
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace redline::render
