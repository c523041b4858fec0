#pragma once
// An OpenGL 3.3 core context on a hidden SDL window, for the render tests,
// drawing into an offscreen framebuffer of a chosen size. Without a display
// (no X server, no software GL) the context is unavailable and the tests
// skip themselves with the reason:
//   GlTestContext gl(540, 960);
//   if (!gl.ok()) GTEST_SKIP() << gl.error();
// CI runs the suite under Xvfb with Mesa's software GL, so they do run there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace redline::render {
class Window;
}

namespace redline::testing {

class GlTestContext {
 public:
  GlTestContext(int width, int height);
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 viewport() const { return {float(width_), float(height_)}; }
  // The hidden window that holds the context (for layers that start on a window).
  const render::Window& window() const { return *window_; }

  // Binds the offscreen framebuffer and clears it to `color` (depth and stencil too).
  void BeginFrame(Color color = {0.0f, 0.0f, 0.0f, 1.0f});
  // RGBA8 pixels of the framebuffer, bottom row first.
  std::vector<std::uint8_t> ReadPixels() const;
  // One pixel, (0, 0) the bottom-left.
  Color PixelAt(int x, int y) const;

 private:
  bool ok_ = false;
  std::string error_;
  int width_, height_;
  std::unique_ptr<render::Window> window_;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace redline::testing
