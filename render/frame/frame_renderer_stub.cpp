// Temporary: stands in until the drawing passes are in the build.
#include "render/frame/frame_renderer.h"

#include "render/gl/render_error.h"

namespace redline::render {
class FontAtlas {};
class SceneRenderer {};
class ParticleRenderer {};
class UiRenderer {};

FrameRenderer::FrameRenderer() {
  throw RenderError("the drawing passes are not built yet");
}
FrameRenderer::~FrameRenderer() = default;
void FrameRenderer::Draw(const Scene&, Vector2, float) {}
std::vector<std::uint8_t> FrameRenderer::ReadPixels(int, int) {
  return {};
}
}  // namespace redline::render
