#include "render/cheatpanel/panel_window_area.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace redline::render {
namespace {

// Float rounding of the flip; far below a pixel.
constexpr float kPixelTolerance = 1e-3f;

struct AreaCase {
  std::string name;
  Rect screenRect;  // drawable pixels, origin bottom-left
  Vector2 drawableSize;
  Vector2 pixelsPerUnit;
  WindowArea expected;  // window units, origin top-left
};

void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

class ScreenRectToWindowAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ScreenRectToWindowAreaTest, FlipsTheOriginAndDividesByThePixelRatio) {
  const AreaCase& c = GetParam();
  const WindowArea area = ScreenRectToWindowArea(c.screenRect, c.drawableSize, c.pixelsPerUnit);
  EXPECT_NEAR(area.topLeft.x, c.expected.topLeft.x, kPixelTolerance);
  EXPECT_NEAR(area.topLeft.y, c.expected.topLeft.y, kPixelTolerance);
  EXPECT_NEAR(area.size.x, c.expected.size.x, kPixelTolerance);
  EXPECT_NEAR(area.size.y, c.expected.size.y, kPixelTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenRectToWindowAreaTest,
    ::testing::Values(
        // The panel's own layout on a 540x960 screen: 4% margins, bottom at 18%.
        AreaCase{"PortraitScreen", {{21.6f, 172.8f}, {518.4f, 921.6f}}, {540, 960}, {1, 1},
                 {{21.6f, 38.4f}, {496.8f, 748.8f}}},
        // A 2x high-DPI screen: the same pixels are half as many window units.
        AreaCase{"HighDpi", {{100, 200}, {500, 1800}}, {1080, 1920}, {2, 2}, {{50, 60}, {200, 800}}},
        // A ratio of zero (a window not yet sized) counts as 1.
        AreaCase{"UnknownRatio", {{0, 0}, {540, 960}}, {540, 960}, {0, 0}, {{0, 0}, {540, 960}}},
        AreaCase{"TouchingTheTop", {{0, 760}, {540, 960}}, {540, 960}, {1, 1}, {{0, 0}, {540, 200}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace redline::render
