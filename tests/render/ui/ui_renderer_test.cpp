/*
 * Draws small UI scenes into a 200x200 GL target and compares single pixels with what the layout,
 * order, clip, fill and alpha rules call for. A test builds its objects with the fixture's
 * helpers, calls Render, which clears to black and draws the scene, and then probes pixels with
 * At, where y counts up from the bottom. Table tests reload the scene for each case, because one
 * engine serves the whole test body and objects left from the previous case would be drawn too.
 * The button test also runs engine frames, since queued pointer input takes effect there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/render/ui/ui_pixel_fixture.h"

namespace redline::render {
namespace {

TEST_F(UiPixelTest, AnImageColoursExactlyItsRect) {
  // The rect covers x 50..90 and y 60..90, with the lower edges included and the upper ones not:
  // pixel 89 is lit and pixel 90 is black. The samples sit right at these edges to catch an error
  // of one pixel.
  AddImage(AddCanvas("Canvas"), "Red", {50, 60}, {40, 30});
  Render();
  const struct {
    int x, y;
    bool inside;
  } samples[] = {
      {70, 75, true},  {50, 60, true},  {89, 89, true},  {49, 75, false},
      {90, 75, false}, {70, 59, false}, {70, 90, false}, {150, 150, false},
  };
  for (const auto& s : samples) {
    const std::string where = "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
    ExpectColor(At(s.x, s.y), s.inside ? kRed : kBlack, where);
  }
}

TEST_F(UiPixelTest, ACanvasScalerScalesTheLayout) {
  GameObject& canvas = AddCanvas("Canvas");
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  AddImage(canvas, "Red", {10, 10}, {20, 20});  // pixels 20..60
  Render();
  // This probe lies outside the unscaled rect, which would end at 30, so it is red only if both
  // position and size were doubled.
  ExpectColor(At(55, 55), kRed, "inside the doubled rect");
  ExpectColor(At(65, 40), kBlack, "beyond it");
}

TEST_F(UiPixelTest, TheHigherSortingOrderIsOnTopAndEqualOrdersFollowTheHierarchy) {
  const struct {
    // The two images cover the same pixels, so the probe shows whichever canvas was drawn last.
    // With equal orders, as in 3 vs 3, that is the one created second; -1 against -2 shows that
    // negative orders compare by value too.
    int firstOrder, secondOrder;
    Color expected;  // the first canvas is green, the second red
  } cases[] = {{5, 0, kGreen}, {0, 5, kRed}, {3, 3, kRed}, {-1, -2, kGreen}};
  for (const auto& c : cases) {
    engine.LoadScene("ui", {});
    AddImage(AddCanvas("First", c.firstOrder), "Green", {20, 20}, {100, 100}, kGreen);
    AddImage(AddCanvas("Second", c.secondOrder), "Red", {20, 20}, {100, 100}, kRed);
    Render();
    ExpectColor(At(70, 70), c.expected,
                std::to_string(c.firstOrder) + " vs " + std::to_string(c.secondOrder));
  }
}

TEST_F(UiPixelTest, LaterSiblingsAndChildrenDrawOverEarlierOnes) {
  GameObject& canvas = AddCanvas("Canvas");
  Image& parent = AddImage(canvas, "Parent", {0, 0}, {100, 100}, kRed);
  AddImage(parent.gameObject(), "Child", {0, 0}, {50, 50}, kGreen);
  AddImage(canvas, "Later", {40, 40}, {20, 20}, Color{0.0f, 0.0f, 1.0f, 1.0f});
  Render();
  ExpectColor(At(75, 75), kRed, "parent");
  ExpectColor(At(25, 25), kGreen, "child over its parent");
  // Pixel (45, 45) lies in all three images: the parent covers 0..100, its child 0..50 and the
  // later sibling 40..60. Blue on top means that a subtree is finished before the next sibling
  // starts.
  ExpectColor(At(45, 45), Color{0, 0, 1, 1}, "later sibling over the child");
}

TEST_F(UiPixelTest, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
  GameObject& canvas = AddCanvas("Canvas");
  AddImage(canvas, "Disabled", {0, 0}, {50, 50}).SetEnabled(false);
  AddImage(canvas, "Inactive", {100, 0}, {50, 50}).gameObject().SetActive(false);
  GameObject& hiddenParent = AddRect(canvas, "HiddenParent", {0, 100}, {50, 50});
  // This image is itself active and enabled; what must keep it off the screen is its parent's
  // state alone.
  AddImage(hiddenParent, "UnderInactive", {0, 0}, {50, 50});
  hiddenParent.SetActive(false);
  AddImage(canvas, "Shown", {100, 100}, {50, 50});
  Render();
  ExpectColor(At(25, 25), kBlack, "disabled image");
  ExpectColor(At(125, 25), kBlack, "inactive object");
  ExpectColor(At(25, 125), kBlack, "child of an inactive object");
  ExpectColor(At(125, 125), kRed, "active and enabled");
}

TEST_F(UiPixelTest, LinearFillsShowThePartFromTheirOrigin) {
  // A 100x100 image at (50, 50) filled to 0.5; probes at its four quarter centres.
  const struct {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool left, right, bottom, top;
  } cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, Image::Left, true, false, true, true},
      {"horizontal from the right", Image::FillMethod::Horizontal, Image::Right, false, true, true, true},
      {"vertical from the bottom", Image::FillMethod::Vertical, Image::Bottom, true, true, true, false},
      {"vertical from the top", Image::FillMethod::Vertical, Image::Top, true, true, false, true},
  };
  for (const auto& c : cases) {
    engine.LoadScene("ui", {});
    Image& image = AddImage(AddCanvas("Canvas"), "Fill", {50, 50}, {100, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(0.5f);
    Render();
    // Left/right probes on the bottom row's middle, bottom/top ones on the middle column.
    const bool horizontal = c.method == Image::FillMethod::Horizontal;
    // The image spans 50..150, so a half fill ends at 100. Horizontal fills are probed at (75,
    // 100) and (125, 100), vertical ones at (75, 75) and (125, 125), which puts one probe well
    // inside each half.
    EXPECT_EQ(Lit(At(75, horizontal ? 100 : 75)), horizontal ? c.left : c.bottom) << c.name;
    EXPECT_EQ(Lit(At(125, horizontal ? 100 : 125)), horizontal ? c.right : c.top) << c.name;
    if (horizontal) {
      // Probes at other heights show that the cut runs straight up the image, as a radial fill's
      // would not.
      EXPECT_EQ(Lit(At(75, 140)), c.left) << c.name;
      EXPECT_EQ(Lit(At(125, 60)), c.right) << c.name;
    }
  }
  // Nothing at 0.
  engine.LoadScene("ui", {});
  // The fill method and origin keep their defaults here, so only the zero amount can make the
  // image vanish.
  Image& empty = AddImage(AddCanvas("Canvas"), "Empty", {50, 50}, {100, 100});
  empty.type = Image::Type::Filled;
  empty.SetFillAmount(0.0f);
  Render();
  EXPECT_FALSE(Lit(At(60, 60)));
}

TEST_F(UiPixelTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
  // A 100x100 image centred on (100, 100), filled to a quarter.
  const struct {
    const char* name;
    int origin;
    bool clockwise;
    bool topRight, topLeft, bottomLeft, bottomRight;
  } cases[] = {
      {"from the top, clockwise", Image::Origin360Top, true, true, false, false, false},
      {"from the top, counter-clockwise", Image::Origin360Top, false, false, true, false, false},
      {"from the right, clockwise", Image::Origin360Right, true, false, false, false, true},
      {"from the bottom, clockwise", Image::Origin360Bottom, true, false, false, true, false},
      {"from the left, counter-clockwise", Image::Origin360Left, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    engine.LoadScene("ui", {});
    Image& image = AddImage(AddCanvas("Canvas"), "Radial", {50, 50}, {100, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(0.25f);
    Render();
    // The probes are the centres of the four quadrants, far from the sweep's edges, where
    // smoothing could blur the answer.
    EXPECT_EQ(Lit(At(125, 125)), c.topRight) << c.name;
    EXPECT_EQ(Lit(At(75, 125)), c.topLeft) << c.name;
    EXPECT_EQ(Lit(At(75, 75)), c.bottomLeft) << c.name;
    EXPECT_EQ(Lit(At(125, 75)), c.bottomRight) << c.name;
  }
}

TEST_F(UiPixelTest, RectMasksClipTheirSubtreeToTheirPaddedRectAndNestedMasksIntersect) {
  GameObject& canvas = AddCanvas("Canvas");
  GameObject& mask = AddRect(canvas, "Mask", {40, 40}, {100, 100});
  // The padding is given as left, bottom, right, top and moves each edge of the 40..140 square
  // inwards: 40 + 10, 40 + 20, 140 - 30 and 140 - 5.
  mask.AddComponent<RectMask2D>().padding = {10.0f, 20.0f, 30.0f, 5.0f};  // clip x 50..110, y 60..135
  // Relative to the mask's corner, this places the child over the whole 200x200 screen, so a black
  // pixel can come only from the clip.
  AddImage(mask, "Child", {-40, -40}, {200, 200});
  Render();
  ExpectColor(At(50, 60), kRed, "clip's bottom-left pixel");
  ExpectColor(At(109, 134), kRed, "clip's top-right pixel");
  ExpectColor(At(49, 100), kBlack, "left padding");
  ExpectColor(At(80, 59), kBlack, "bottom padding");
  ExpectColor(At(110, 100), kBlack, "right padding");
  ExpectColor(At(80, 135), kBlack, "top padding");

  // An inner mask reaching beyond the outer one only narrows the clip.
  engine.LoadScene("ui", {});
  // The outer mask covers 0..100 and the inner one 50..150 in both directions, so their overlap is
  // 50..100. The child reaches from -50 to 250 and would fill all three probes if it were not
  // clipped.
  GameObject& outer = AddRect(AddCanvas("Canvas"), "Outer", {0, 0}, {100, 100});
  outer.AddComponent<RectMask2D>();
  GameObject& inner = AddRect(outer, "Inner", {50, 50}, {100, 100});
  inner.AddComponent<RectMask2D>();
  AddImage(inner, "Child", {-100, -100}, {300, 300});
  Render();
  ExpectColor(At(75, 75), kRed, "inside both");
  ExpectColor(At(125, 125), kBlack, "inside the inner only");
  ExpectColor(At(25, 25), kBlack, "inside the outer only");
}

TEST_F(UiPixelTest, MaskedAndUnmaskedSiblingsKeepTheirOwnClip) {
  GameObject& canvas = AddCanvas("Canvas");
  GameObject& mask = AddRect(canvas, "Mask", {0, 0}, {50, 50});
  mask.AddComponent<RectMask2D>();
  AddImage(mask, "Clipped", {0, 0}, {200, 50});
  AddImage(canvas, "Free", {0, 100}, {200, 50});
  Render();
  ExpectColor(At(25, 25), kRed, "masked child inside");
  ExpectColor(At(150, 25), kBlack, "masked child outside");
  ExpectColor(At(150, 125), kRed, "sibling after the mask");
  // The clipped quad and the free one need different scissor states, so they cannot share a draw
  // call; a third call would mean that the batch was split without need.
  EXPECT_EQ(renderer->lastDrawCalls(), 2u);
}

TEST_F(UiPixelTest, CanvasGroupAlphaFadesItsSubtree) {
  // One group sits on the parent and one on the image's own object, and their alphas multiply: 0.5
  // x 0.5 gives 0.25. Over the black background the red channel reads that product directly.
  const struct {
    float outer, inner;
    float expectedRed;
  } cases[] = {
      {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.5f}, {0.5f, 0.5f, 0.25f}};
  for (const auto& c : cases) {
    engine.LoadScene("ui", {});
    GameObject& group = AddRect(AddCanvas("Canvas"), "Group", {0, 0}, {100, 100});
    group.AddComponent<CanvasGroup>().alpha = c.outer;
    Image& image = AddImage(group, "Red", {0, 0}, {100, 100});
    image.gameObject().AddComponent<CanvasGroup>().alpha = c.inner;
    Render();
    EXPECT_NEAR(At(50, 50).r, c.expectedRed, 0.02f) << c.outer << " x " << c.inner;
  }
}

TEST_F(UiPixelTest, APressedButtonIsDarkerAndANonInteractableOneGreyedOut) {
  // The event system has to be in place before the frames below, or the queued pointer would not
  // reach the button.
  EventSystem::Install(engine);
  Image& image = AddImage(AddCanvas("Canvas"), "Button", {50, 50}, {100, 100}, Color{0.2f, 0.8f, 0.4f, 1.0f});
  Button& button = image.gameObject().AddComponent<Button>();
  Render();
  const Color normal = At(100, 100);

  // Queuing alone changes nothing yet: the press is handled during the next Frame, and the new
  // look shows after another Render.
  engine.input().QueuePointerDown({100, 100});
  engine.Frame(1.0f / 60.0f);
  ASSERT_TRUE(button.isPressed());
  Render();
  const Color pressed = At(100, 100);
  // The pressed look scales the channels by 0.8, so green goes from 0.8 to about 0.64 and red from
  // 0.2 to about 0.16.
  EXPECT_NEAR(pressed.g, normal.g * 0.8f, 0.03f);
  EXPECT_NEAR(pressed.r, normal.r * 0.8f, 0.03f);

  // The button is released first, so that the next reading shows the non-interactable look and not
  // a mix with the pressed one.
  engine.input().QueuePointerUp({100, 100});
  engine.Frame(1.0f / 60.0f);
  button.interactable = false;
  Render();
  // Normally green is 0.6 above red; here the gap must shrink below 0.3.
  const Color disabled = At(100, 100);
  // Less saturated and dimmer: the channels move together and towards black.
  EXPECT_LT(disabled.g - disabled.r, (normal.g - normal.r) * 0.5f);
  // Green must drop from 0.8 to below 0.48 but stay above 0.05, so the button is dimmed yet still
  // visible.
  EXPECT_LT(disabled.g, normal.g * 0.6f);
  EXPECT_GT(disabled.g, 0.05f);
}

}  // namespace
}  // namespace redline::render

namespace redline::render {
namespace {

// The RPM needle: a thin bar standing on its pivot, turned by its transform.
// A quarter turn counter-clockwise lays it to the left of the pivot, and an
// image under it turns with it.
TEST_F(UiPixelTest, AnObjectTurnsAboutItsPivotAndCarriesItsChildren) {
  GameObject& canvas = AddCanvas("Canvas");
  Image& needle = AddImage(canvas, "Needle", {95.0f, 100.0f}, {10.0f, 80.0f});
  auto* rect = needle.gameObject().GetComponent<RectTransform>();
  // With the pivot at the middle of the bottom edge, the position has to become (100, 100) to keep
  // the bar where it was: x 95..105, y 100..180.
  rect->pivot = {0.5f, 0.0f};
  rect->anchoredPosition = {100.0f, 100.0f};
  // The tip fills the bar's last 10 pixels, so its centre is 75 above the pivot. After the quarter
  // turn it is 75 to the left, at (25, 100).
  AddImage(needle.gameObject(), "Tip", {0.0f, 70.0f}, {10.0f, 10.0f}, kGreen);
  Render();
  EXPECT_TRUE(Lit(At(100, 150))) << "upright before the turn";

  // The bar now covers x 20..100 and y 95..105. A turn the wrong way would light (140, 100)
  // instead.
  needle.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  Render();
  EXPECT_FALSE(Lit(At(100, 150))) << "no longer standing up";
  EXPECT_TRUE(Lit(At(60, 100))) << "lying to the left of the pivot";
  EXPECT_FALSE(Lit(At(140, 100))) << "not to the right";
  ExpectColor(At(25, 100), kGreen, "the tip turned with the needle");
}

}  // namespace
}  // namespace redline::render
