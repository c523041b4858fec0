#include "render/ui/ui_sprite_atlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

#include "render/gl/shader_program.h"
#include "render/ui/ui_quad_batch.h"
#include "render/ui/ui_shader_source.h"
#include "render/ui/ui_sprite_atlas_mipmaps.h"
#include "render/ui/ui_sprite_shapes.h"
#include "render/ui/ui_vertex_layout.h"

namespace redline::render {

UiSpriteAtlas::UiSpriteAtlas(int cellSize)
    : texture_(MakeTexture()), cellSize_(cellSize), layers_(int(kLastUiShape)) {
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.id());
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, cellSize_, cellSize_, layers_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // The caller's framebuffer, viewport and blending come back afterwards.
  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);

  const ShaderProgram bake("ui sprite bake", kSpriteBakeVertexShader, kSpriteBakeFragmentShader);
  GlVertexArray vertexArray = MakeVertexArray();
  GlBuffer vertexBuffer = MakeBuffer();
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  const GlFramebuffer framebufferOwner(framebuffer);

  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
  SetUiVertexAttributes();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, cellSize_, cellSize_);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  bake.Use();
  const Vector2 cell{float(cellSize_)};
  bake.Set("uViewport", cell);

  for (int layer = 0; layer < layers_; ++layer) {
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture_.id(), 0, layer);
    UiQuadBatch quad;
    quad.AddQuad(Rect{Vector2(0.0f), cell}, Rect{Vector2(0.0f), Vector2(1.0f)}, kWhite, cell,
                 Vector4(float(layer + 1), 2.0f, 0.0f, 1.0f));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quad.vertices().size() * sizeof(UiVertex)),
                 quad.vertices().data(), GL_STATIC_DRAW);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  }
  // Only the full-size level until the smaller ones are made (at the first Bind), so the
  // bake's drawing overlaps whatever the caller does meanwhile; the flush starts it now.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
  glFlush();
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  if (blend) glEnable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (depth) glEnable(GL_DEPTH_TEST);
}

void UiSpriteAtlas::Bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.id());
  if (mipmapsPending_) MakeMipmaps();
}

// Reads the baked layers back (which waits for the bake) and averages them
// down on a few threads, each taking a share of the layers through every level.
void UiSpriteAtlas::MakeMipmaps() const {
  mipmapsPending_ = false;
  GLint packAlignment = 4, unpackAlignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const std::size_t layerBytes = std::size_t(cellSize_) * std::size_t(cellSize_) * 4;
  std::vector<std::uint8_t> baked(layerBytes * std::size_t(layers_));
  glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_UNSIGNED_BYTE, baked.data());

  constexpr int kShares = 4;
  const int layersPerShare = (layers_ + kShares - 1) / kShares;
  std::vector<std::future<std::vector<std::vector<std::uint8_t>>>> shares;
  for (int first = 0; first < layers_; first += layersPerShare) {
    const int count = std::min(layersPerShare, layers_ - first);
    shares.push_back(std::async(std::launch::async, RgbaMipChain, baked.data() + layerBytes * std::size_t(first),
                                cellSize_, count));
  }
  int levels = 1;
  for (int size = cellSize_ / 2; size >= 1; size /= 2, ++levels)
    glTexImage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, size, size, layers_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
  int first = 0;
  for (auto& share : shares) {
    const std::vector<std::vector<std::uint8_t>> chain = share.get();
    const int count = std::min(layersPerShare, layers_ - first);
    int size = cellSize_ / 2;
    for (std::size_t level = 0; level < chain.size(); ++level, size /= 2)
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, GLint(level + 1), 0, 0, first, size, size, count, GL_RGBA,
                      GL_UNSIGNED_BYTE, chain[level].data());
    first += count;
  }
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}

}  // namespace redline::render
