/*
 * Gives rendering tests a 160 x 120 picture whose pixels they can compare. SetUp comes first and
 * skips the test if there is no GL context; a test then adds a camera and objects, calls Render
 * and reads pixels back. Render and PixelOf each resolve the camera from the scene as it is at
 * that moment, so a camera moved in between makes PixelOf read a pixel that does not match the
 * picture.
 */
#pragma once
// A GL context, an engine with an empty scene, and a scene renderer, plus
// helpers to place a camera, lights and meshes and read back the picture.
#include <gtest/gtest.h>

#include <optional>

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "render/camera/camera_view.h"
#include "render/scene/scene_renderer.h"
#include "render/text/font_atlas.h"
#include "tests/support/gl_test_context.h"

namespace redline::render {

inline constexpr Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

// Turns +z onto the direction, which may have any length but zero, as normalising divides by it.
inline Quaternion Facing(Vector3 direction) {
  return Quaternion(Vector3{0.0f, 0.0f, 1.0f}, glm::normalize(direction));
}

inline float Brightness(Color c) {
  return (c.r + c.g + c.b) / 3.0f;
}

// The default tolerance lets a channel differ by two steps of 1/255, but not three. Alpha is
// ignored.
inline bool Near(Color a, Color b, float tolerance = 2.5f / 255.0f) {
  return glm::all(glm::lessThanEqual(glm::abs(Vector3(a) - Vector3(b)), Vector3(tolerance)));
}

class SceneRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so the empty renderer
    // is not used.
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    // The font is static and so loaded by the first test that gets here, then shared by the later
    // ones.
    if (!font) font.emplace(FontAtlas::Load(FontAtlas::DefaultFontPath()));
    renderer.emplace(*font);
    engine.LoadScene("render test", {});
  }

  Scene& scene() { return engine.scene(); }

  // A camera at `eye` looking at `target`.
  void AddCamera(Vector3 eye, Vector3 target) {
    GameObject& aim = scene().CreateObject("camera target");
    aim.transform().localPosition = target;
    GameObject& object = scene().CreateObject("camera");
    object.transform().localPosition = eye;
    // The camera follows a transform, not a point, which is why the target needs an object of its
    // own.
    object.AddComponent<VirtualCamera>().lookAt = aim.transform().ref();
  }

  Light& AddDirectionalLight(Vector3 direction, bool castsShadows = false) {
    GameObject& object = scene().CreateObject("sun");
    object.transform().localRotation = Facing(direction);
    Light& light = object.AddComponent<Light>();
    light.castsShadows = castsShadows;
    return light;
  }

  MeshRenderer& AddMesh(const char* name, PrimitiveMesh mesh, Vector3 position, Color color,
                        Vector3 scale = Vector3(1.0f)) {
    GameObject& object = scene().CreateObject(name);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material.color = color;
    renderer.material.shininess = 0.0f;
    return renderer;
  }

  CameraView Camera() { return ResolveCamera(scene(), gl.viewport()); }

  void Render() {
    gl.BeginFrame(kClear);
    renderer->Draw(scene(), Camera(), gl.viewport());
  }

  // The pixel where a world point lands.
  Color PixelOf(Vector3 world) {
    const auto screen = Camera().WorldToScreen(world, gl.viewport());
    // An ASSERT would not compile here, since it returns void. The failure is recorded and black
    // returned, so the test goes on.
    EXPECT_TRUE(screen.has_value());
    if (!screen) return Color(0.0f);
    return gl.PixelAt(int(screen->x), int(screen->y));
  }

  Color Centre() { return gl.PixelAt(kWidth / 2, kHeight / 2); }

  // Declared before the renderer and therefore destroyed after it, so the context still exists
  // while the renderer is torn down.
  testing::GlTestContext gl{kWidth, kHeight};
  Engine engine;
  static inline std::optional<FontAtlas> font;
  std::optional<SceneRenderer> renderer;
};

}  // namespace redline::render
