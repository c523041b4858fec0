#pragma once
// Draws one whole frame of a scene: clears, the 3D pass (meshes, shadows,
// 3D texts), the particles, then the UI on top. It only reads the scene;
// the game never knows it exists. Needs a current OpenGL 3.3 context.
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "render/text/font_atlas.h"
#include "render/ui/ui_sprite_bake.h"

namespace redline {
class Scene;
}

namespace redline::render {

class SceneRenderer;
class ParticleRenderer;
class UiRenderer;

// What the passes need that takes no GL, made on threads of its own from
// Start, so a window can start it before it opens: the shipped font's atlas
// and the UI's sprites.
struct FrameAssets {
  std::future<FontAtlas> font;
  UiSpriteBake sprites;

  static FrameAssets Start();
};

class FrameRenderer {
 public:
  // Builds the passes on the font and sprites of `assets`; throws
  // RenderError (also one the font's loading threw).
  explicit FrameRenderer(FrameAssets assets = FrameAssets::Start());
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws `scene` into the window's framebuffer of `viewport` pixels;
  // particles advance by `deltaTime` seconds (0 redraws the same moment).
  void Draw(const Scene& scene, Vector2 viewport, float deltaTime);
  // RGBA8 pixels of the window's back buffer, bottom row first.
  static std::vector<std::uint8_t> ReadPixels(int width, int height);

 private:
  std::unique_ptr<FontAtlas> font_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ParticleRenderer> particles_;
  std::unique_ptr<UiRenderer> ui_;
};

}  // namespace redline::render
