/*
 * Loads the font off the calling thread, builds the passes on it, then runs them in a fixed order
 * on the default framebuffer. One camera, resolved once per Draw, serves the 3D, particle and UI
 * passes.
 */
#include "render/frame/frame_renderer.h"

#include <utility>

#include "render/camera/camera_view.h"
#include "render/gl/gl.h"
#include "render/particles/particle_renderer.h"
#include "render/scene/scene_renderer.h"
#include "render/text/font_atlas.h"
#include "render/ui/ui_renderer.h"

namespace redline::render {
namespace {

// What shows where nothing is drawn: the garage's dim back wall colour.
constexpr Color kClearColor{0.09f, 0.08f, 0.09f, 1.0f};

}  // namespace

FrameAssets FrameAssets::Start() {
  return {std::async(std::launch::async, [] { return FontAtlas::Load(FontAtlas::DefaultFontPath()); }),
          UiSpriteBake::Start()};
}

// get() waits for the font and rethrows its loading error. font_ is declared first, so it outlives
// the passes given *font_.
FrameRenderer::FrameRenderer(FrameAssets assets)
    : font_(std::make_unique<FontAtlas>(assets.font.get())),
      scene_(std::make_unique<SceneRenderer>(*font_)),
      particles_(std::make_unique<ParticleRenderer>()),
      ui_(std::make_unique<UiRenderer>(*font_, std::move(assets.sprites))) {}

FrameRenderer::~FrameRenderer() = default;

namespace {

void Clear() {
  // glClear obeys the scissor box and write masks, so state left by an earlier pass could keep
  // parts of the old frame.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace

void FrameRenderer::Draw(const Scene& scene, Vector2 viewport, float deltaTime) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, GLsizei(viewport.x), GLsizei(viewport.y));
  Clear();
  // Negated so that NaN also stops here; a 0x960 viewport returns before its particles advance.
  if (!(viewport.x >= 1.0f && viewport.y >= 1.0f)) return;
  const CameraView camera = ResolveCamera(scene, viewport);
  scene_->Draw(scene, camera, viewport);
  particles_->Update(scene, deltaTime);
  particles_->Draw(camera, viewport);
  ui_->Draw(scene, viewport, camera);
}

// Call before the buffer swap, which leaves the back buffer's contents undefined.
std::vector<std::uint8_t> FrameRenderer::ReadPixels(int width, int height) {
  std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace redline::render
