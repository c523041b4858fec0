/*
 * Draws one burst of particles into a small GL framebuffer and reads back the middle pixel to
 * check additive blending, depth testing and the GL state left behind. SetUp emits the burst and
 * applies it with a zero-length update; a test then clears the frame and lets CentreAfterDraw
 * render over it. Without a GL context the tests are skipped.
 */
#include "render/particles/particle_renderer.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/runtime/engine.h"
#include "render/camera/camera_view.h"
#include "render/scene/scene_renderer.h"
#include "render/text/font_atlas.h"
#include "tests/support/gl_test_context.h"

namespace redline::render {
namespace {

constexpr Color kClear{0.1f, 0.1f, 0.15f, 1.0f};

class ParticleRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    renderer.emplace();
    engine.LoadScene("particles", {});
    // No camera in the scene: the default view looks at the origin from (0, 2, -6).
    ParticleSystem& system = engine.scene().CreateObject("sparks").AddComponent<ParticleSystem>();
    system.startSpeed = 0.0f;
    system.startSize = 0.8f;
    system.startColor = {1.0f, 0.5f, 0.1f, 1.0f};
    system.Emit(20);
    renderer->Update(engine.scene(), 0.0f);
  }

  Color CentreAfterDraw() {
    renderer->Draw(ResolveCamera(engine.scene(), gl.viewport()), gl.viewport());
    return gl.PixelAt(gl.width() / 2, gl.height() / 2);
  }

  // Declared before the renderer so that it is destroyed after it: the renderer is torn down while
  // the context still exists.
  testing::GlTestContext gl{96, 96};
  Engine engine;
  std::optional<ParticleRenderer> renderer;
};

TEST_F(ParticleRendererTest, GlowsAdditivelyOverWhatIsThere) {
  ASSERT_EQ(renderer->liveParticles(), 20);
  gl.BeginFrame(kClear);
  const Color centre = CentreAfterDraw();
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_GE(centre.g, kClear.g);
  // The particles' blue (0.1) is below the background's (0.15), so ordinary alpha blending would
  // pull it down; adding cannot, apart from one 8-bit step of rounding.
  EXPECT_GE(centre.b, kClear.b - 1.0f / 255.0f);
}

TEST_F(ParticleRendererTest, IsHiddenBehindNearerGeometry) {
  FontAtlas font = FontAtlas::Load(FontAtlas::DefaultFontPath());
  SceneRenderer scene(font);
  GameObject& wall = engine.scene().CreateObject("wall");
  // Halfway along the line of sight from (0, 2, -6) to the origin, so the wall covers the centre
  // pixel.
  wall.transform().localPosition = {0.0f, 1.0f, -3.0f};
  wall.transform().localScale = {6.0f, 6.0f, 0.1f};
  MeshRenderer& mesh = wall.AddComponent<MeshRenderer>();
  mesh.material.unlit = true;
  mesh.material.color = {0.2f, 0.2f, 0.2f, 1.0f};
  gl.BeginFrame(kClear);
  scene.Draw(engine.scene(), ResolveCamera(engine.scene(), gl.viewport()), gl.viewport());
  const Color centre = CentreAfterDraw();
  EXPECT_NEAR(centre.r, 0.2f, 2.0f / 255.0f);
}

TEST_F(ParticleRendererTest, LeavesDepthTestOffAndBlendingAsItFoundIt) {
  for (const bool blendOn : {true, false}) {
    if (blendOn)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    // Differs from the GL_ONE destination of additive blending, so a blend function left behind by
    // the draw shows up below.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.BeginFrame(kClear);
    CentreAfterDraw();
    EXPECT_EQ(glIsEnabled(GL_BLEND), blendOn ? GL_TRUE : GL_FALSE);
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
  }
}

}  // namespace
}  // namespace redline::render
