#pragma once
// The procedural sprites in a mipmapped RGBA8 texture array, one layer per
// shape (layer = shape id - 1), premultiplied and white so the image colour
// tints them. The pictures come from a UiSpriteBake on worker threads; the
// first Bind waits for them and uploads them. Needs a current GL context.
#include "render/gl/gl_handle.h"
#include "render/ui/ui_sprite_bake.h"

namespace redline::render {

class UiSpriteAtlas {
 public:
  explicit UiSpriteAtlas(UiSpriteBake bake = UiSpriteBake::Start());
  // Binds the array to texture unit `unit` (left active); the first call
  // waits for the bake and uploads it.
  void Bind(int unit) const;

 private:
  GlTexture texture_;
  mutable UiSpriteBake bake_;
  mutable bool uploadPending_ = true;

  void Upload() const;
};

}  // namespace redline::render
