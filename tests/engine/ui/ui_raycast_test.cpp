/*
 * Checks which graphic a screen point hits when several overlap, and which control takes the
 * pointer for it. The base scene has a small front image over a full-screen background, so
 * anything that removes the front image from the test shows as a hit on the background. Tests then
 * add groups, canvases and masks to this scene, and the last one goes from the hit graphic up to
 * its control.
 */
#include "engine/ui/ui_raycast.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene_fixture.h"

namespace redline::testing {
namespace {

// A full-screen background with a 100x100 "Front" image at (100, 100) on top of it.
class UiRaycastTest : public UiSceneTest {
 protected:
  // The images are built from canvas, so canvas has to be declared before them: members are
  // initialised in declaration order. Front is added after Background, which places it on top.
  UiRaycastTest()
      : canvas(AddCanvas("Canvas")),
        background(AddImage(canvas, "Background", ui::Filling())),
        front(AddImage(canvas, "Front", ui::Cornered({100, 100}, {100, 100}))) {}

  Graphic* HitAt(Vector2 point) { return RaycastTopmost(scene(), point); }

  static constexpr Vector2 kInFront{150, 150};
  GameObject& canvas;
  Image& background;
  Image& front;
};

TEST_F(UiRaycastTest, LaterSiblingIsOnTop) {
  EXPECT_EQ(HitAt(kInFront), &front);
  EXPECT_EQ(HitAt({400, 800}), &background);
  // Sibling order alone decides here, as both images share one canvas. The change counts for the
  // very next hit test, with no frame run in between.
  front.gameObject().SetSiblingIndex(0);  // now drawn first, under the background
  EXPECT_EQ(HitAt(kInFront), &background);
}

TEST_F(UiRaycastTest, PointOffEveryGraphicHitsNothing) {
  background.gameObject().SetActive(false);
  EXPECT_EQ(HitAt({400, 800}), nullptr);
  EXPECT_EQ(HitAt({200.5f, 150}), nullptr);  // just past Front's right edge
  EXPECT_EQ(HitAt({200, 150}), &front);      // edges count as inside
}

// Each of these takes Front out of the hit test, so the background under it is hit.
struct SkipCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the cases capture nothing.
  void (*apply)(Image& front);
};

void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.name;
}

// Reuses the two-image scene, so each case changes one thing on Front and nothing else can explain
// the changed hit.
class UiRaycastSkipTest : public UiRaycastTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(UiRaycastSkipTest, SkippedGraphicLetsThePointerThrough) {
  GetParam().apply(front);
  EXPECT_EQ(HitAt(kInFront), &background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiRaycastSkipTest,
    ::testing::Values(SkipCase{"Inactive", [](Image& i) { i.gameObject().SetActive(false); }},
                      SkipCase{"GraphicDisabled", [](Image& i) { i.SetEnabled(false); }},
                      SkipCase{"NotARaycastTarget", [](Image& i) { i.raycastTarget = false; }},
                      SkipCase{"GroupDoesNotBlockRaycasts",
                               [](Image& i) {
                                 i.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRaycastTest, GroupOnAnAncestorStopsTheWholeSubtree) {
  GameObject& panel = ui::AddRect(canvas, "Panel", ui::Filling());
  Image& child = AddImage(panel, "Child", ui::Cornered({100, 100}, {100, 100}));
  EXPECT_EQ(HitAt(kInFront), &child);
  // The group sits on the panel, not on the child, yet the child stops being hit. The point falls
  // through to Front, which is outside the panel.
  panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(HitAt(kInFront), &front);
}

TEST_F(UiRaycastTest, ZeroAlphaGroupStillCatchesThePointer) {
  // Visibility and hit testing are separate: a group faded to zero still blocks, and only
  // blocksRaycasts lets the pointer through.
  front.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
  EXPECT_EQ(HitAt(kInFront), &front);
}

TEST_F(UiRaycastTest, HigherSortingOrderCanvasWinsWhateverItsHierarchyPlace) {
  GameObject& overlay = AddCanvas("Overlay", 5);
  Image& overlayImage = AddImage(overlay, "OverlayImage", ui::Cornered({100, 100}, {100, 100}));
  // Overlay was added later and has order 5, so it would win a tie. Order 10 on the older canvas
  // outranks it.
  canvas.GetComponent<Canvas>()->sortingOrder = 10;
  EXPECT_EQ(HitAt(kInFront), &front);
  canvas.GetComponent<Canvas>()->sortingOrder = 5;  // equal: the later canvas is on top
  EXPECT_EQ(HitAt(kInFront), &overlayImage);
  overlay.SetActive(false);
  EXPECT_EQ(HitAt(kInFront), &front);
}

TEST_F(UiRaycastTest, MaskClipsItsChildrenAndPaddingShrinksTheClip) {
  // A 100x100 mask at (300, 300) holding a child twice its size.
  GameObject& maskObject = ui::AddRect(canvas, "Mask", ui::Cornered({300, 300}, {100, 100}));
  auto& mask = maskObject.AddComponent<RectMask2D>();
  // Wide spans 300..500 both ways, while the mask shows only 300..400.
  Image& wide = AddImage(maskObject, "Wide", ui::Cornered({0, 0}, {200, 200}));
  EXPECT_EQ(HitAt({350, 350}), &wide);
  EXPECT_EQ(HitAt({450, 350}), &background) << "outside the mask, inside the child";

  mask.padding = {0, 0, 60, 0};  // right padding: visible part is x 300..340
  EXPECT_EQ(HitAt({350, 350}), &background);
  EXPECT_EQ(HitAt({330, 350}), &wide);

  // A bottom padding of 150 lifts the lower edge to 450, above the top edge at 400. Sorting the
  // two edges would open a strip from 400 to 450, which is why the point at y 420 is tried.
  mask.padding = {0, 150, 0, 0};  // more than the height: nothing shows, not an upside-down strip
  EXPECT_EQ(HitAt({330, 420}), &background);
  EXPECT_EQ(HitAt({330, 350}), &background);
}

TEST_F(UiRaycastTest, NestedMasksIntersect) {
  GameObject& outer = ui::AddRect(canvas, "Outer", ui::Cornered({300, 300}, {100, 100}));
  outer.AddComponent<RectMask2D>();
  GameObject& inner = ui::AddRect(outer, "Inner", ui::Cornered({50, 0}, {100, 100}));
  inner.AddComponent<RectMask2D>();
  Image& content = AddImage(inner, "Content", ui::Cornered({-100, 0}, {300, 100}));
  // Outer covers x 300..400 and inner 350..450, so only 350..400 shows. Content runs from 250 to
  // 550, which means that both misses below come from the masks and not from its own edges.
  EXPECT_EQ(HitAt({370, 350}), &content);
  EXPECT_EQ(HitAt({330, 350}), &background) << "inside outer, left of inner";
  EXPECT_EQ(HitAt({420, 350}), &background) << "inside inner, right of outer";
}

TEST_F(UiRaycastTest, ControlIsTheNearestEnabledSelectableAbove) {
  auto& button = front.gameObject().AddComponent<Button>();
  Text& label = front.gameObject().CreateChild("Label").AddComponent<Text>();
  EXPECT_EQ(HitAt(kInFront), &label);
  // The label is the graphic that gets hit, but it is no control itself, so the search goes up to
  // the button on its parent.
  EXPECT_EQ(SelectableFor(&label), &button);
  button.interactable = false;
  EXPECT_EQ(SelectableFor(&label), &button) << "a non-interactable control still takes the pointer";
  button.SetEnabled(false);
  // Disabling the component takes the button out of the search, unlike clearing interactable. With
  // no other control further up, the result is null.
  EXPECT_EQ(SelectableFor(&label), nullptr);
}

}  // namespace
}  // namespace redline::testing
