/*
 * Checks how anchors, pivot, position and size turn into rectangles, and how a canvas scale turns
 * units into pixels. Each layout test builds a small hierarchy on a 540x960 screen with y growing
 * upwards, then compares the screen rect, the canvas rect or the pivot-relative rect with corners
 * worked out by hand. The last tests call the scaler directly, without a scene, to check its
 * blending and its error.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_scene_fixture.h"

namespace redline::testing {
namespace {

struct LayoutCase {
  const char* name;
  ui::Place layout;
  Vector2 min, max;  // expected screen rect on the 540x960 canvas
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// TestWithParam would bring in a second ::testing::Test base, so the scene fixture is joined with
// WithParamInterface instead.
class RectLayoutTest : public UiSceneTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesRectInCanvas) {
  GameObject& canvas = AddCanvas("Canvas");
  GameObject& object = ui::AddRect(canvas, "Rect", GetParam().layout);
  ExpectRect(object.GetComponent<RectTransform>()->ScreenRect(), GetParam().min, GetParam().max);
}

// A place lists anchor min, anchor max, pivot, position and size. For CentrePoint the anchor is at
// (270, 480), the offset puts the pivot at (280, 500), and half of 100x50 on each side gives
// 230..330 by 475..525. With spread anchors the size is added to the anchored span:
// StretchBothWithInset is 540 - 20 = 520 wide and 960 - 40 = 920 high, centred.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(LayoutCase{"CentrePoint",
                                 {Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), {10, 20}, {100, 50}},
                                 {230, 475},
                                 {330, 525}},
                      LayoutCase{"StretchBothWithInset",
                                 {Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), {0, 0}, {-20, -40}},
                                 {10, 20},
                                 {530, 940}},
                      LayoutCase{"StretchWidthTopBar",
                                 {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}},
                                 {0, 870},
                                 {540, 950}},
                      LayoutCase{"PivotBottomLeft",
                                 {Vector2(0.0f), Vector2(0.0f), Vector2(0.0f), {5, 5}, {100, 100}},
                                 {5, 5},
                                 {105, 105}},
                      LayoutCase{"PivotTopRight",
                                 {Vector2(0.0f), Vector2(0.0f), Vector2(1.0f), {5, 5}, {100, 100}},
                                 {-95, -95},
                                 {5, 5}},
                      LayoutCase{"AnchorTopRightCorner",
                                 {Vector2(1.0f), Vector2(1.0f), Vector2(1.0f), {0, 0}, {40, 30}},
                                 {500, 930},
                                 {540, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSceneTest, NestedRectIsPlacedInItsParentsRect) {
  GameObject& canvas = AddCanvas("Canvas");
  GameObject& leftHalf = ui::AddRect(canvas, "LeftHalf", {{0, 0}, {0.5f, 1}, Vector2(0.5f), {0, 0}, {0, 0}});
  GameObject& corner =
      ui::AddRect(leftHalf, "Corner", {Vector2(1.0f), Vector2(1.0f), Vector2(1.0f), {0, 0}, {50, 50}});
  // The left half ends at x 270, so the corner's anchor is (270, 960) and not the canvas corner.
  // The pivot at its own top right makes it extend 50 back and down from there.
  ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(), {220, 910}, {270, 960});
  // rect() is relative to the pivot.
  ExpectRect(corner.GetComponent<RectTransform>()->rect(), {-50, -50}, {0, 0});
}

TEST_F(UiSceneTest, RectOnNoObjectIsLaidOutInTheScreen) {
  // Without an owning object there is no parent rect, so the screen stands in for it. The 40x20
  // rect is centred on (270, 480).
  RectTransform loose;
  loose.sizeDelta = {40, 20};
  ExpectRect(loose.ScreenRect(), {250, 470}, {290, 490});
  ExpectRect(loose.rect(), {-20, -10}, {20, 10});
}

TEST_F(UiSceneTest, ChildWithoutRectTransformFillsItsParent) {
  GameObject& canvas = AddCanvas("Canvas");
  GameObject& panel = ui::AddRect(canvas, "Panel", ui::Cornered({10, 10}, {100, 40}));
  GameObject& label = panel.CreateChild("Label");
  // The label has no RectTransform of its own, so its placement is the panel's full rect.
  ExpectRect(PlaceOnScreen(label).ScreenRect(), {10, 10}, {110, 50});
}

TEST_F(UiSceneTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  GameObject& canvas = AddCanvas("Canvas");
  GameObject& box = ui::AddRect(canvas, "Box", ui::Cornered({10, 10}, {10, 10}));
  box.transform().localScale = {2.0f, 2.0f, 1.0f};
  GameObject& inner = ui::AddRect(box, "Inner", ui::Cornered({5, 0}, {5, 5}));
  // The pivot is the bottom-left corner, so that corner stays at (10, 10) while 10 units grow to
  // 20 px. The child's offset and size double as well: it starts at 10 + 5 * 2 = 20 and is 10 px
  // wide.
  ExpectRect(box.GetComponent<RectTransform>()->ScreenRect(), {10, 10}, {30, 30});
  ExpectRect(inner.GetComponent<RectTransform>()->ScreenRect(), {20, 10}, {30, 20});
}

// Move tweens on UI objects (the reward coins flying to the wallet) drive the
// transform's local position; it moves the rect, its children and its hit area.
TEST_F(UiSceneTest, LocalPositionMovesThePivotInParentUnits) {
  GameObject& canvas = ui::AddCanvas(scene(), "Canvas");  // 1080x1920 units on the 540x960 screen
  GameObject& coin =
      ui::AddRect(canvas, "Coin", {Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), {0, 0}, {20, 20}});
  coin.transform().localPosition = {100.0f, -40.0f, 7.0f};  // z plays no part
  GameObject& shine = ui::AddRect(coin, "Shine", ui::Cornered({0, 0}, {4, 4}));
  // One unit is half a pixel here, so the move is (50, -20) px from the screen centre and the
  // pivot lands on (320, 460). The 20 units of size become 10 px around it, and the child follows
  // to the new bottom-left corner.
  ExpectRect(coin.GetComponent<RectTransform>()->ScreenRect(), {315, 455}, {325, 465});
  ExpectRect(shine.GetComponent<RectTransform>()->ScreenRect(), {315, 455}, {317, 457});
}

TEST_F(UiSceneTest, ScalerMapsCanvasUnitsToPixels) {
  GameObject& canvas = ui::AddCanvas(scene(), "Canvas");  // 1080x1920 units on the 540x960 screen
  GameObject& button =
      ui::AddRect(canvas, "Button", {Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), {0, 0}, {200, 100}});
  const auto& rt = *button.GetComponent<RectTransform>();
  // 200x100 units are 100x50 px on screen around (270, 480). CanvasRect keeps to units, so the
  // same button spans 440..640 around the canvas centre at 540.
  ExpectRect(rt.ScreenRect(), {220, 455}, {320, 505});
  ExpectRect(rt.CanvasRect(), {440, 910}, {640, 1010});
  ExpectRect(canvas.GetComponent<RectTransform>()->CanvasRect(), {0, 0}, {1080, 1920});
}

struct ScalerCase {
  Vector2 screen;
  float match;
  float expected;
};

// The struct has no name field, so the inputs themselves identify a failing case.
void PrintTo(const ScalerCase& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, BlendsWidthAndHeightOnALogScale) {
  CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = GetParam().match;
  // The factor is the width ratio to the power (1 - match) times the height ratio to the power
  // match. For the square screen at 0.5 that is sqrt(1 * 0.5625) = 0.75, where a plain average
  // would give 0.78125.
  EXPECT_NEAR(scaler.ScaleFactorFor(GetParam().screen), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Matches, CanvasScalerTest,
    ::testing::Values(
        // Same aspect as the reference: every match gives the same factor.
        ScalerCase{{540, 960}, 0.0f, 0.5f}, ScalerCase{{540, 960}, 0.5f, 0.5f},
        ScalerCase{{540, 960}, 1.0f, 0.5f},
        // Square screen: width ratio 1, height ratio 0.5625; the midpoint is the geometric mean.
        ScalerCase{{1080, 1080}, 0.0f, 1.0f}, ScalerCase{{1080, 1080}, 0.5f, 0.75f},
        ScalerCase{{1080, 1080}, 1.0f, 0.5625f},
        // Out-of-range match values are clamped.
        ScalerCase{{1080, 1080}, 1.5f, 0.5625f}, ScalerCase{{1080, 1080}, -1.0f, 1.0f}));

TEST(CanvasScalerErrors, ZeroReferenceIsNamed) {
  CanvasScaler scaler;
  // A zero reference width leaves no usable width ratio, so the call throws std::invalid_argument
  // and names the setting instead of returning a factor.
  scaler.referenceResolution = {0, 1920};
  try {
    scaler.ScaleFactorFor({540, 960});
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("referenceResolution"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace redline::testing
