/*
 * Allocates the layers, then draws one cell-sized quad per shape through a temporary framebuffer
 * and builds the mipmaps from the result. All of it happens in the constructor, so the texture is
 * complete before Bind can be called. Drawing takes over global GL state: the program, vertex
 * array, array buffer and array texture bindings end at 0 instead of their earlier values.
 */
#include "render/ui/ui_sprite_atlas.h"

#include "render/gl/shader_program.h"
#include "render/ui/ui_quad_batch.h"
#include "render/ui/ui_shader_source.h"
#include "render/ui/ui_sprite_shapes.h"
#include "render/ui/ui_vertex_layout.h"

namespace redline::render {

// The last shape id doubles as the layer count because baked ids start at 1: kMotoUnlocked is 25,
// which gives layers 0 to 24. kRectangle, id 0, has no layer.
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
  // Needs both binds above: the vertex array records the buffer bound now. The loop refills that
  // same buffer, so the attributes stay valid for each layer.
  SetUiVertexAttributes();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, cellSize_, cellSize_);
  // With blending on, the output would mix with the layer's still undefined texels.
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
  // Has to follow the loop, since the smaller levels are computed from the finished level 0 of
  // each layer.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);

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

// Leaves `unit` active, so later texture binds act on it.
void UiSpriteAtlas::Bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.id());
}

}  // namespace redline::render
