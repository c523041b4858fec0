/*
 * Ties the life of an OpenGL object to a C++ value. The Make functions generate a name and wrap it
 * in a GlHandle, which passes it to its Deleter when it is reset, overwritten or destroyed. The
 * Deleter is part of the type, so a buffer handle cannot be given where a texture handle is
 * expected.
 */
#pragma once
// Move-only owners of OpenGL objects. They need a current context when they
// are created and destroyed.
#include <utility>

#include "render/gl/gl.h"

namespace redline::render {

template <class Deleter>
class GlHandle {
 public:
  GlHandle() = default;
  // Takes ownership: nothing else may delete this id afterwards.
  explicit GlHandle(GLuint id) : id_(id) {}
  ~GlHandle() { Reset(); }
  // The source is left with 0, so its destructor deletes nothing and the object has one owner.
  GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    // Without this test a self-move would delete the object it is meant to keep.
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset() {
    // Zero means that nothing is owned, so an empty handle makes no GL call and a second Reset
    // does nothing.
    if (id_ != 0) Deleter{}(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

struct BufferDeleter {
  void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct VertexArrayDeleter {
  void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct TextureDeleter {
  void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct FramebufferDeleter {
  void operator()(GLuint id) const { glDeleteFramebuffers(1, &id); }
};
struct RenderbufferDeleter {
  void operator()(GLuint id) const { glDeleteRenderbuffers(1, &id); }
};

using GlBuffer = GlHandle<BufferDeleter>;
using GlVertexArray = GlHandle<VertexArrayDeleter>;
using GlTexture = GlHandle<TextureDeleter>;
using GlFramebuffer = GlHandle<FramebufferDeleter>;
using GlRenderbuffer = GlHandle<RenderbufferDeleter>;

inline GlBuffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}
inline GlVertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}
inline GlTexture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

}  // namespace redline::render
