/*
 * Gives tests a GL context from a hidden window, with an offscreen framebuffer to draw into and
 * read back. ok_ is set only once every construction step has passed; otherwise error_ holds the
 * reason. BeginFrame() and both readers bind the framebuffer themselves.
 */
#include "tests/support/gl_test_context.h"

#include "render/gl/gl.h"
#include "render/platform/window.h"

namespace redline::testing {

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height) {
  render::WindowOptions options;
  options.title = "redline-test";
  // The window's size does not follow the requested one, because drawing goes to the framebuffer.
  options.width = options.height = 64;
  options.vsync = false;
  options.hidden = true;
  window_ = render::Window::Open(options, &error_);
  if (!window_) return;

  GLuint ids[3];
  glGenFramebuffers(1, &ids[0]);
  glGenRenderbuffers(2, &ids[1]);
  framebuffer_ = ids[0];
  colour_ = ids[1];
  depth_ = ids[2];
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error_ = "the offscreen framebuffer is incomplete";
    return;
  }
  ok_ = true;
}

// The framebuffer goes while the window's context still exists.
GlTestContext::~GlTestContext() {
  // Without a window no GL object was created and there is no context to call into.
  if (!window_) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  GLuint buffers[2] = {colour_, depth_};
  glDeleteRenderbuffers(2, buffers);
}

void GlTestContext::BeginFrame(Color color) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  // glClear respects the scissor box, so one left on by earlier drawing would keep old pixels
  // outside it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::vector<std::uint8_t> GlTestContext::ReadPixels() const {
  // Four bytes a pixel, bottom row first: pixel (x, y) starts at (y * width_ + x) * 4.
  std::vector<std::uint8_t> pixels(std::size_t(width_) * std::size_t(height_) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

Color GlTestContext::PixelAt(int x, int y) const {
  std::uint8_t rgba[4] = {};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Scales bytes to 0..1, so 51 becomes 0.2 and 255 becomes 1.
  return Color(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
}

}  // namespace redline::testing
