#pragma once
// Draws one whole frame of a scene: clears, the 3D pass (meshes, shadows,
// 3D texts), the particles, then the UI on top. It only reads the scene;
// the game never knows it exists. Needs a current OpenGL 3.3 context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace redline {
class Scene;
}

namespace redline::render {

class FontAtlas;
class SceneRenderer;
class ParticleRenderer;
class UiRenderer;

class FrameRenderer {
 public:
  // Loads the shipped font and builds the passes; throws RenderError.
  FrameRenderer();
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
