#include "render/ui/ui_sprite_atlas.h"

#include <utility>

namespace redline::render {

UiSpriteAtlas::UiSpriteAtlas(UiSpriteBake bake) : texture_(MakeTexture()), bake_(std::move(bake)) {}

void UiSpriteAtlas::Bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.id());
  if (uploadPending_) Upload();
}

// At the first draw rather than at construction, so the bake has the
// window's opening and the frame's 3D pass to finish in.
void UiSpriteAtlas::Upload() const {
  uploadPending_ = false;
  const UiSpriteImages images = bake_.Take();
  GLint unpackAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Storage for every level at once where the driver has it: a software
  // driver given one level at a time copies them all again into a new
  // texture when it is first used.
  const auto levels = GLsizei(images.levels.size());
  const bool storage = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
  if (storage)
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, images.cellSize, images.cellSize, images.layers);
  int size = images.cellSize;
  for (GLsizei level = 0; level < levels; ++level, size /= 2) {
    const void* pixels = images.levels[std::size_t(level)].data();
    if (storage)
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, 0, size, size, images.layers, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels);
    else
      glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, images.layers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels);
  }
  if (!storage) glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace redline::render
