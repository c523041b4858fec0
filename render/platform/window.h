#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context. Sizes
// are in window units (what the desktop calls the size) and drawable pixels
// (what GL renders into; larger on high-DPI screens).
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace redline::render {

struct WindowOptions {
  std::string title = "Redline";
  int width = 540;  // portrait by default
  int height = 960;
  bool vsync = true;
  bool hidden = false;  // for tools and tests that draw without showing (SDL's offscreen driver will do)
  // Opened on a display but not shown until Show(): the game keeps its
  // window out of sight until it knows it will start.
  bool showAtOnce = true;
};

class Window {
 public:
  // Opens the window, or returns nullptr and the reason in `why` when there
  // is no display or no OpenGL 3.3 core (then the caller runs headless).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Vector2 windowSize() const;
  Vector2 drawableSize() const;
  // Dots per inch of the display the window is on (160 when SDL cannot tell).
  float dpi() const;
  // Whether the window is a handheld device's whole screen: SDL runs on
  // Android or iOS. A desktop's window (Linux, Windows, macOS) is sized by
  // the player.
  static bool Handheld();
  // Whether the driver accepted a swap interval of 1. Some (software GL under
  // a virtual X server) accept it and still do not wait, so frame pacing
  // must not rely on it alone.
  bool vsync() const { return vsync_; }
  std::string rendererName() const;

  // Shows a window opened with showAtOnce off (a hidden one stays hidden).
  void Show();

  void Swap();
  SDL_Window* handle() const { return window_; }
  // The SDL_GLContext of the window.
  void* glContext() const { return context_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool hidden_ = false;
};

}  // namespace redline::render
