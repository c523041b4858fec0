#pragma once
// The 3D texts: every TextMesh as glyph quads in its object's world
// transform, all in one dynamic buffer and one draw call. A text's face
// points to its object's -z: a camera looking along +z at it reads it left
// to right. characterSize is world units per line height.
#include <string>
#include <vector>

#include "engine/graphics/text_anchor.h"
#include "render/gl/gl_handle.h"
#include "render/gl/shader_program.h"
#include "render/text/font_atlas.h"

namespace redline {
class TextMesh;
}

namespace redline::render {

struct CameraView;

class TextMeshRenderer {
 public:
  // Uploads the atlas once. Needs a current GL context; throws RenderError.
  explicit TextMeshRenderer(const FontAtlas& font);

  // Draws with the caller's depth and blend state (see SceneRenderer).
  void Draw(const std::vector<const TextMesh*>& texts, const CameraView& camera);

 private:
  struct Vertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Vector4 color{1.0f};
  };
  // The last layout of each text, redone only when its string or anchor
  // changes, so steady labels cost no layout (and no allocation) per frame.
  struct CachedLayout {
    const TextMesh* owner = nullptr;
    std::string text;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextLayout layout;
    bool used = false;
  };
  const TextLayout& LayoutOf(const TextMesh& text);
  void Append(const TextMesh& text, const TextLayout& layout);

  const FontAtlas& font_;
  FontTexture texture_;
  ShaderProgram program_;
  GLint viewProjectionLocation_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  std::size_t bufferCapacity_ = 0;  // vertices
  std::vector<Vertex> vertices_;
  std::vector<CachedLayout> layouts_;
};

}  // namespace redline::render
