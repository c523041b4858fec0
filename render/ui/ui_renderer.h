#pragma once
// The UI pass: every screen-space canvas of the scene, and the texts placed
// in the world, drawn over the 3D pass.
//
// Canvases draw in ascending sortingOrder (equal orders in hierarchy order);
// inside a canvas, objects draw depth first in hierarchy order, so later ones
// are on top. Only objects active in the hierarchy and enabled graphics draw;
// colours are multiplied by the CanvasGroup alphas above them. A Text under
// no canvas is a world text: drawn centred on its object's projected position
// (under the canvases), fontSize x viewport height / 1920 pixels per line.
//
// Sprites are drawn by name from shapes baked on the CPU (UiSpriteAtlas);
// "rounded", "panel", "button" and "bar" keep their corners' size on any
// rect, the others stretch over it. Blending is premultiplied alpha (the shader multiplies the straight
// vertex colour), there is no depth test, and RectMask2D clips with the scissor.
//
// GL state after Draw: blend, scissor test, depth test and face culling
// disabled, depth writes on, program 0, vertex array 0, array buffer 0,
// no textures bound on units 0 (2D) and 1 (2D array), unit 0 active; the
// draw framebuffer untouched; the viewport is the one
// given to Draw (0, 0, viewport). A viewport under one pixel draws nothing
// and touches no GL state.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/text_anchor.h"
#include "engine/ui/rect.h"
#include "render/camera/camera_view.h"
#include "render/gl/gl_handle.h"
#include "render/gl/shader_program.h"
#include "render/text/font_atlas.h"
#include "render/ui/ui_quad_batch.h"
#include "render/ui/ui_sprite_atlas.h"

namespace redline {
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
struct UiPlacement;
}  // namespace redline

namespace redline::render {

class UiRenderer {
 public:
  // Needs a current GL context; `font` must outlive the renderer. The
  // sprites come from `sprites`, a bake started early (before the window
  // opened, say) or here.
  explicit UiRenderer(const FontAtlas& font, UiSpriteBake sprites = UiSpriteBake::Start());
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const Scene& scene, Vector2 viewport, const CameraView& camera);

  // Quads and draw calls of the last Draw (for benchmarks and tests).
  std::size_t lastQuadCount() const { return batch_.quadCount(); }
  std::size_t lastDrawCalls() const { return batch_.ranges().size(); }

 private:
  struct CanvasEntry {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
  };
  struct CachedLayout {
    std::string text;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextLayout layout;
    std::uint64_t lastUsed = 0;
  };

  void Collect(const GameObject& object);
  void DrawCanvas(const Canvas& canvas);
  void DrawObject(const GameObject& object, const UiPlacement& placement, float alpha,
                  const std::optional<Rect>& clip, const UiSpin& spin);
  void DrawImage(const Image& image, const UiPlacement& placement, float alpha);
  void DrawTextInRect(const void* key, const std::string& text, TextAnchor alignment, float fontSize,
                      Color color, const UiPlacement& placement);
  void DrawWorldText(const Text& text, Vector2 viewport, const CameraView& camera);
  void AddText(const TextLayout& layout, Vector2 anchorPixel, Vector2 pixelsPerLine, Color color);
  const TextLayout& LayoutFor(const void* key, const std::string& text, TextAnchor anchor);
  void Submit(Vector2 viewport);
  void LeaveState();

  const FontAtlas* font_;
  FontTexture fontTexture_;
  UiSpriteAtlas sprites_;
  ShaderProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer vertexBuffer_;
  GlBuffer indexBuffer_;
  std::size_t vertexCapacity_ = 0;  // in vertices
  std::size_t indexCapacity_ = 0;   // in quads

  UiQuadBatch batch_;
  std::vector<CanvasEntry> canvases_;
  std::vector<const Text*> worldTexts_;
  std::unordered_map<const void*, CachedLayout> layouts_;
  std::uint64_t frame_ = 0;
};

}  // namespace redline::render
