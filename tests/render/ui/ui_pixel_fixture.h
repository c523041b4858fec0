#pragma once
// A GL context, an engine with an empty scene on a screen of the same size,
// and a UI renderer; helpers build canvases and images and read pixels back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render/camera/camera_view.h"
#include "render/text/font_atlas.h"
#include "render/ui/ui_renderer.h"
#include "tests/support/gl_test_context.h"

namespace redline::render {

inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

inline const FontAtlas& TestFont() {
  static const FontAtlas atlas = FontAtlas::Load(FontAtlas::DefaultFontPath());
  return atlas;
}

class UiPixelTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 200;

  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    engine.input().screenSize = gl.viewport();
    engine.LoadScene("ui", {});
    renderer.emplace(TestFont());
  }

  Scene& scene() { return engine.scene(); }

  GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = scene().CreateObject(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }

  // A rect by its bottom-left corner and size, in a parent anchored bottom-left.
  static GameObject& AddRect(GameObject& parent, const std::string& name, Vector2 bottomLeft, Vector2 size) {
    GameObject& object = parent.CreateChild(name);
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0.0f);
    rt.anchoredPosition = bottomLeft;
    rt.sizeDelta = size;
    return object;
  }

  static Image& AddImage(GameObject& parent, const std::string& name, Vector2 bottomLeft, Vector2 size,
                         Color color = kRed) {
    Image& image = AddRect(parent, name, bottomLeft, size).AddComponent<Image>();
    image.color = color;
    return image;
  }

  void Render() {
    gl.BeginFrame(kBlack);
    renderer->Draw(scene(), gl.viewport(), ResolveCamera(scene(), gl.viewport()));
  }

  Color At(int x, int y) const { return gl.PixelAt(x, y); }
  static bool Lit(Color c) { return c.r + c.g + c.b > 0.1f; }

  testing::GlTestContext gl{kWidth, kHeight};
  Engine engine;
  std::optional<UiRenderer> renderer;
};

inline void ExpectColor(Color actual, Color expected, const std::string& where, float tolerance = 0.02f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

}  // namespace redline::render
