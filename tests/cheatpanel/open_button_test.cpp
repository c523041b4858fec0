// The open button: dragged, it follows the finger in canvas units and does
// not open the panel; tapped, it does.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/cheatpanel/cheat_panel_fixture.h"

namespace redline::testing {
namespace {

class OpenButtonTest : public CheatPanelTest {};

TEST_F(OpenButtonTest, ADragMovesTheButtonByThePointersDeltaOverTheScaleFactorWithoutOpening) {
  struct Case {
    Vector2 screen;
    Vector2 drag;  // pixels
  };
  // The screens share the 9:16 shape at single, double and half size, and the drags cover both
  // directions on each axis.
  for (const Case& c : {Case{{540, 960}, {120, -60}}, Case{{1080, 1920}, {-40, 90}}, Case{{270, 480}, {30, 30}}}) {
    // Set before the panel starts and before the scale factor is read, so both belong to this
    // screen.
    engine.input().screenSize = c.screen;
    cheats::CheatMenuCanvas& panel = Start();
    GameObject& button = panel.openButton->gameObject();
    const float scale = RootCanvasOf(button)->scaleFactor();
    RectTransform& rect = *button.GetComponent<RectTransform>();
    const Vector2 before = rect.anchoredPosition;
    const Vector2 from = CentreOf(button);
    engine.input().QueuePointerDown(from);
    engine.Frame(kFrame);
    // The move covers half the way and the release the rest: in the first case (60, -30), then
    // (120, -60). The position check therefore fails if the last stretch, which arrives with the
    // release, is lost.
    engine.input().QueuePointerMove(from + c.drag * 0.5f);
    engine.Frame(kFrame);
    engine.input().QueuePointerUp(from + c.drag);  // lets go over the button, which followed
    engine.Frame(kFrame);
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen.x << "x" << c.screen.y);
    EXPECT_NEAR(rect.anchoredPosition.x - before.x, c.drag.x / scale, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y - before.y, c.drag.y / scale, 1e-3f);
    EXPECT_FALSE(panel.IsPanelShown()) << "a drag does not open the panel";
    EXPECT_TRUE(panel.openButton->interactable) << "interactable again once the drag ended";

    // The centre is taken afresh, because the drag has moved the button away from where the press
    // began.
    Tap(CentreOf(button));
    EXPECT_TRUE(panel.IsPanelShown()) << "a tap where it now stands opens it";
    EXPECT_FALSE(button.activeSelf()) << "the open button hides while the panel is open";
    panel.closeButton->Click();
    EXPECT_FALSE(panel.IsPanelShown());
    EXPECT_TRUE(button.activeSelf());
  }
}

}  // namespace
}  // namespace redline::testing
