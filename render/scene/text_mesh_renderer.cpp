/*
 * Turns the visible texts of a frame into world-space triangles on the CPU and draws them in one
 * call. Draw marks the cached layouts unused, has LayoutOf find or redo the layout of each text
 * and Append turn it into vertices, then drops the layouts left unmarked and uploads the rest. The
 * vertex list and the GL buffer are kept between frames.
 */
#include "render/scene/text_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/text_mesh.h"
#include "engine/scene/game_object.h"
#include "render/camera/camera_view.h"
#include "render/scene/scene_shaders.h"

namespace redline::render {
namespace {

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

TextMeshRenderer::TextMeshRenderer(const FontAtlas& font)
    : font_(font),
      texture_(font),
      program_("3D text", shaders::kTextVertex, shaders::kTextFragment),
      vertexArray_(MakeVertexArray()),
      buffer_(MakeBuffer()) {
  viewProjectionLocation_ = program_.Uniform("uViewProjection");
  program_.Use();
  // A sampler uniform holds a texture unit, so this 0 must match texture_.Bind(0) in Draw. The
  // program remembers it, so once is enough.
  program_.Set("uFont", 0);
  glUseProgram(0);

  glBindVertexArray(vertexArray_.id());
  // Each attribute pointer below records the buffer bound now. Draw can therefore bind the vertex
  // array alone, even after glBufferData has resized the buffer.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The reference points into layouts_, and the next call may grow that vector and move it, so use
// it before calling again, as Draw does.
const TextLayout& TextMeshRenderer::LayoutOf(const TextMesh& text) {
  auto found = std::find_if(layouts_.begin(), layouts_.end(),
                            [&text](const CachedLayout& cached) { return cached.owner == &text; });
  if (found == layouts_.end()) {
    layouts_.push_back({&text, {}, text.anchor, {}, false});
    found = layouts_.end() - 1;
    found->layout = font_.Layout(text.text, text.anchor);
    found->text = text.text;
  } else if (found->text != text.text || found->anchor != text.anchor) {
    found->layout = font_.Layout(text.text, text.anchor);
    found->text = text.text;
    found->anchor = text.anchor;
  }
  found->used = true;
  return found->layout;
}

void TextMeshRenderer::Append(const TextMesh& text, const TextLayout& layout) {
  const glm::mat4 model = text.gameObject().transform().LocalToWorldMatrix();
  const float size = text.characterSize;
  if (!std::isfinite(size) || size <= 0.0f) return;
  auto corner = [&](float x, float y, Vector2 uv) {
    // Text runs along the object's +x and up its +y: it reads from the -z side.
    const glm::vec4 world = model * glm::vec4(x * size, y * size, 0.0f, 1.0f);
    vertices_.push_back({Vector3(world), uv, text.color});
  };
  // Two triangles per glyph, split along the bottom-left to top-right diagonal, with no index
  // buffer: ten glyphs make 60 vertices.
  for (const GlyphQuad& quad : layout.quads) {
    // The atlas's v grows upwards like the layout's y: uvMin is the min corner's.
    const Vector2 bottomLeftUv = quad.uvMin, topRightUv = quad.uvMax;
    const Vector2 bottomRightUv{quad.uvMax.x, quad.uvMin.y}, topLeftUv{quad.uvMin.x, quad.uvMax.y};
    corner(quad.min.x, quad.min.y, bottomLeftUv);
    corner(quad.max.x, quad.min.y, bottomRightUv);
    corner(quad.max.x, quad.max.y, topRightUv);
    corner(quad.min.x, quad.min.y, bottomLeftUv);
    corner(quad.max.x, quad.max.y, topRightUv);
    corner(quad.min.x, quad.max.y, topLeftUv);
  }
}

void TextMeshRenderer::Draw(const std::vector<const TextMesh*>& texts, const CameraView& camera) {
  for (CachedLayout& cached : layouts_) cached.used = false;
  vertices_.clear();
  for (const TextMesh* text : texts) {
    if (text->color.a <= 0.0f) continue;
    Append(*text, LayoutOf(*text));
  }
  // Runs before the early return so that the cache also empties when nothing is drawn. Owners are
  // only compared, never dereferenced, so a destroyed text's entry does no harm until it goes
  // here.
  std::erase_if(layouts_, [](const CachedLayout& cached) { return !cached.used; });
  if (vertices_.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  // Grows to at least double: 606 vertices in a buffer for 600 give 1200, while 1500 give 1500.
  // The old contents are lost, which is fine as every vertex is uploaded again.
  if (vertices_.size() > bufferCapacity_) {
    bufferCapacity_ = std::max(vertices_.size(), bufferCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  program_.Use();
  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(camera.viewProjection()));
  texture_.Bind(0);
  glBindVertexArray(vertexArray_.id());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glBindVertexArray(0);
}

}  // namespace redline::render
