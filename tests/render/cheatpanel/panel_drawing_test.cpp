// The real panel drawn by ImGuiLayer into a GL framebuffer: the window
// covers the panel root's rectangle, nothing outside it, and stays drawn at
// every opacity, its title bar (with Close) opaque.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "render/cheatpanel/draw_cheat_panel.h"
#include "render/imgui/imgui_layer.h"
#include "tests/cheatpanel/cheat_panel_fixture.h"
#include "tests/support/gl_test_context.h"

namespace redline::render {
namespace {

struct DrawCase {
  std::string name;
  float panelAlpha;
  std::string fontFile;  // empty: the shipped font
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class PanelDrawingTest : public testing::CheatPanelTest, public ::testing::WithParamInterface<DrawCase> {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    engine.input().screenSize = gl.viewport();  // the UI lays out on the framebuffer's size
  }

  // The share of pixels of `rect` (bottom-left origin) that are not the clear colour.
  static float LitShare(const std::vector<std::uint8_t>& pixels, int width, const Rect& rect) {
    int lit = 0, total = 0;
    for (int y = int(rect.min.y); y < int(rect.max.y); ++y)
      for (int x = int(rect.min.x); x < int(rect.max.x); ++x, ++total) {
        const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        if (p[0] + p[1] + p[2] > 6) ++lit;
      }
    return total ? float(lit) / float(total) : 0.0f;
  }

  testing::GlTestContext gl{540, 960};
};

TEST_P(PanelDrawingTest, TheOpenPanelIsDrawnOverItsRootsRectangleOnly) {
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  content->AlphaCheatMenu(GetParam().panelAlpha);
  log::Capture captured;
  ImGuiLayer overlay(gl.window(), GetParam().fontFile);
  EXPECT_EQ(captured.Contains("The overlay uses ImGui's built-in font"), !GetParam().fontFile.empty());
  gl.BeginFrame();
  overlay.BeginFrame(gl.viewport(), /*acceptInput=*/false);
  ASSERT_TRUE(DrawCheatPanel({gl.viewport(), overlay.pixelsPerWindowUnit()}));
  overlay.EndFrame();
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();

  const Rect panelRect = PlaceOnScreen(*panel.cheatPanelRoot).ScreenRect();
  constexpr float kEdge = 2.0f;  // the window's border and anti-aliased corners
  const Rect inside{panelRect.min + kEdge, panelRect.max - kEdge};
  const Rect below{{0.0f, 0.0f}, {gl.viewport().x, panelRect.min.y - kEdge}};
  const Rect left{{0.0f, 0.0f}, {panelRect.min.x - kEdge, gl.viewport().y}};
  // A panel made fully transparent still shows (faintly): ImGui would skip
  // the window, leaving a panel that takes every press and shows nothing.
  EXPECT_GT(LitShare(pixels, gl.width(), inside), 0.99f) << "the window's background fills the panel";
  // Between the title and Close the bar shows its own colour, opaque.
  const Color titleBar = gl.PixelAt(int(panelRect.center().x), int(panelRect.max.y) - 2 * int(kEdge) - 4);
  const ImVec4 expected = ImGui::GetStyle().Colors[ImGuiCol_TitleBgActive];
  EXPECT_NEAR(titleBar.r, expected.x, 0.02f);
  EXPECT_NEAR(titleBar.g, expected.y, 0.02f);
  EXPECT_NEAR(titleBar.b, expected.z, 0.02f);
  EXPECT_EQ(LitShare(pixels, gl.width(), below), 0.0f);
  EXPECT_EQ(LitShare(pixels, gl.width(), left), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelDrawingTest,
                         ::testing::Values(DrawCase{"Opaque", 1.0f, ""}, DrawCase{"AtZeroOpacity", 0.0f, ""},
                                           // A font that cannot be read leaves ImGui's own.
                                           DrawCase{"WithoutItsFont", 1.0f, "/nonexistent/font.ttf"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace redline::render
