#pragma once
// A GL context, an engine with an empty scene on a screen of the same size,
// and a UI renderer; helpers build canvases and images with the UI kit and
// read pixels back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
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

  // UI built with the UI kit, on canvases laid out in pixels; rects and
  // images placed by their bottom-left corner.
  GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
    return ui::AddCanvas(scene(), name, {.sortingOrder = sortingOrder, .units = ui::CanvasUnits::Pixels});
  }
  static GameObject& AddRect(ui::Parent parent, const std::string& name, Vector2 bottomLeft, Vector2 size) {
    return ui::AddRect(parent, name, ui::Cornered(bottomLeft, size));
  }
  static Image& AddImage(ui::Parent parent, const std::string& name, Vector2 bottomLeft, Vector2 size,
                         Color color = kRed) {
    return ui::AddPicture(parent, name, ui::Cornered(bottomLeft, size), "", color, ui::Pointer::Catch);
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
