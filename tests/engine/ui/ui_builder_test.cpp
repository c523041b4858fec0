// The UI kit: where its placements put an element, how its canvases scale,
// and which of its elements take the pointer.
#include "engine/ui/ui_builder.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"
#include "tests/engine/ui/ui_scene_fixture.h"

namespace redline::testing {
namespace {

struct PlaceCase {
  const char* name;
  ui::Place place;
  Vector2 min, max;  // expected screen rect in a 200x100 panel at (100, 200) of the 540x960 screen
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class UiPlaceTest : public UiSceneTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(UiPlaceTest, PutsTheElementWhereItsPlacementSays) {
  GameObject& panel = ui::AddRect(AddCanvas("Canvas"), "Panel", ui::Cornered({100, 200}, {200, 100}));
  GameObject& element = ui::AddRect(panel, "Element", GetParam().place);
  ExpectRect(element.GetComponent<RectTransform>()->ScreenRect(), GetParam().min, GetParam().max);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, UiPlaceTest,
    ::testing::Values(
        PlaceCase{"CentredOffTheMiddle", ui::Centred({10, -5}, {40, 20}), {190, 235}, {230, 255}},
        PlaceCase{
            "PinnedToTheTopRight", ui::Pinned(ui::kTopRight, {-20, -10}, {40, 20}), {260, 280}, {300, 300}},
        PlaceCase{"PinnedToTheBottom", ui::Pinned(ui::kBottom, {0, 15}, {60, 10}), {170, 210}, {230, 220}},
        PlaceCase{"CorneredFromTheBottomLeft", ui::Cornered({5, 10}, {30, 40}), {105, 210}, {135, 250}},
        PlaceCase{"FillingTheParent", ui::Filling(), {100, 200}, {300, 300}},
        PlaceCase{"AStripAlongTheBottom",
                  {.anchorMin = ui::kBottomLeft,
                   .anchorMax = ui::kBottomRight,
                   .pivot = ui::kBottom,
                   .size = {0, 30}},
                  {100, 200},
                  {300, 230}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reference units are the 1080x1920 portrait screen, whatever the real one:
// here half of it, and a pixel canvas stays at one unit a pixel.
TEST_F(UiSceneTest, AReferenceCanvasScalesItsLayoutToTheScreen) {
  GameObject& scaled = ui::AddCanvas(scene(), "Scaled", {.sortingOrder = 3});
  EXPECT_EQ(scaled.GetComponent<Canvas>()->sortingOrder, 3);
  EXPECT_FLOAT_EQ(scaled.GetComponent<Canvas>()->scaleFactor(), 0.5f);
  GameObject& full = ui::AddRect(scaled, "Panel", ui::Centred({200, 0}, {1080, 200}));
  ExpectRect(full.GetComponent<RectTransform>()->ScreenRect(), {100, 430}, {640, 530});
  EXPECT_FLOAT_EQ(AddCanvas("Pixels").GetComponent<Canvas>()->scaleFactor(), 1.0f);
}

// Read-outs and decoration let a press through to what lies under them (in
// the garage, the dyno that a press anywhere revs); buttons take it, and a
// picture asked to catch the pointer does too.
class UiPointerTest : public UiSceneTest {
 protected:
  UiPointerTest() {
    EventSystem::Install(engine);
    under.onClick += [this] { ++underClicks; };
  }

  // A press and release on the centre of `object`; true if the button under everything clicked.
  bool TapReachesTheButtonUnder(GameObject& object) {
    const int before = underClicks;
    const Vector2 at = ScreenCenter(object);
    engine.input().QueuePointerDown(at);
    engine.Frame(1.0f / 60.0f);
    engine.input().QueuePointerUp(at);
    engine.Frame(1.0f / 60.0f);
    return underClicks > before;
  }

  GameObject& canvas = AddCanvas("Canvas");
  Button& under = ui::AddButton(canvas, "Under", ui::Filling(), "");
  int underClicks = 0;
};

TEST_F(UiPointerTest, PicturesAndLabelsLetThePointerThroughUnlessAskedButtonsTakeIt) {
  const auto place = ui::Centred({}, {100, 100});
  Image& picture = ui::AddPicture(canvas, "Picture", place, "panel");
  EXPECT_TRUE(TapReachesTheButtonUnder(picture.gameObject()));
  picture.gameObject().SetActive(false);

  Text& label = ui::AddLabel(canvas, "Label", place, "1000");
  EXPECT_TRUE(TapReachesTheButtonUnder(label.gameObject()));
  label.gameObject().SetActive(false);

  Image& catcher = ui::AddPicture(canvas, "Catcher", place, "", kWhite, ui::Pointer::Catch);
  EXPECT_FALSE(TapReachesTheButtonUnder(catcher.gameObject()));
  catcher.gameObject().SetActive(false);

  Button& button = ui::AddButton(canvas, "Button", place, "button");
  int clicks = 0;
  button.onClick += [&clicks] { ++clicks; };
  // A label on a button is pressed through to the button.
  Text& caption = ui::AddLabel(button, "Caption", ui::Filling(), "BUY");
  EXPECT_FALSE(TapReachesTheButtonUnder(caption.gameObject()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AMaskClipsWhatIsPressedUnderIt) {
  RectMask2D& mask = ui::AddMask(canvas, "Mask", ui::Centred({}, {100, 100}), {0, 0, 50, 0});
  Button& inside = ui::AddButton(mask, "Inside", ui::Filling(), "");
  EXPECT_EQ(mask.padding, Vector4(0, 0, 50, 0));
  EXPECT_EQ(SelectableFor(RaycastTopmost(scene(), {250, 480})), &inside) << "the left half shows";
  EXPECT_EQ(SelectableFor(RaycastTopmost(scene(), {290, 480})), &under) << "the padded right half is clipped";
}

}  // namespace
}  // namespace redline::testing
