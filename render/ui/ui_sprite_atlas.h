#pragma once
// The procedural sprites baked once into a mipmapped RGBA8 texture array, one
// layer per shape (layer = shape id - 1), premultiplied and white so the
// image colour tints them. Needs a current GL context.
#include "render/gl/gl_handle.h"

namespace redline::render {

class UiSpriteAtlas {
 public:
  explicit UiSpriteAtlas(int cellSize = 256);
  void Bind(int unit) const;
  int layers() const { return layers_; }
  int cellSize() const { return cellSize_; }

 private:
  GlTexture texture_;
  int cellSize_;
  int layers_ = 0;
};

}  // namespace redline::render
