/*
 * Uploads a loaded font atlas through FontTexture and asks GL what the bound texture holds: its
 * size, its format, its swizzle and its texels. The queries read whatever texture is bound to
 * GL_TEXTURE_2D, so Bind has to come before them.
 */
#include <gtest/gtest.h>

#include "render/gl/gl.h"
#include "render/text/font_atlas.h"
#include "tests/support/gl_test_context.h"

namespace redline::render {
namespace {

TEST(FontTexture, UploadsTheAtlasAsASingleChannelTextureReadAsAlpha) {
  testing::GlTestContext gl(16, 16);
  if (!gl.ok()) GTEST_SKIP() << gl.error();
  const FontAtlas atlas = FontAtlas::Load(FontAtlas::DefaultFontPath(), 32);
  const FontTexture texture(atlas);
  texture.Bind(0);

  GLint width = 0, height = 0, format = 0, swizzleAlpha = 0, swizzleRed = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, &swizzleAlpha);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, &swizzleRed);
  EXPECT_EQ(width, atlas.width());
  EXPECT_EQ(height, atlas.height());
  EXPECT_EQ(format, GL_R8);
  EXPECT_EQ(swizzleAlpha, GL_RED);
  EXPECT_EQ(swizzleRed, GL_ONE);

  std::vector<std::uint8_t> readBack(atlas.pixels().size());
  // By default GL pads each row it reads back to a multiple of four bytes. At one byte per texel,
  // an atlas whose width is not such a multiple would then overrun the buffer, which is sized
  // without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, readBack.data());
  EXPECT_EQ(readBack, atlas.pixels());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace redline::render
