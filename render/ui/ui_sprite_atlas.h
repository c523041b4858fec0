#pragma once
// The procedural sprites baked once into a mipmapped RGBA8 texture array, one
// layer per shape (layer = shape id - 1), premultiplied and white so the
// image colour tints them. Needs a current GL context.
#include "render/gl/gl_handle.h"

namespace redline::render {

class UiSpriteAtlas {
 public:
  explicit UiSpriteAtlas(int cellSize = 256);
  // Binds the array to texture unit `unit` (left active); the first call
  // also makes the smaller mipmap levels.
  void Bind(int unit) const;
  int layers() const { return layers_; }
  int cellSize() const { return cellSize_; }

 private:
  GlTexture texture_;
  int cellSize_;
  int layers_ = 0;
  mutable bool mipmapsPending_ = true;

  void MakeMipmaps() const;
};

}  // namespace redline::render
