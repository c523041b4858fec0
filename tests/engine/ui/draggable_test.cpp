/*
 * Drives a draggable button through whole frames of pointer input and checks when a press turns
 * into a drag and when it stays a click. Queued events take effect in engine.Frame. The begin and
 * end handlers log their order and switch the button's interactable flag off and back on, so the
 * click count shows whether the click was settled while the flag was still off.
 */
#include "engine/ui/draggable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_scene_fixture.h"

namespace redline::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A button that can be dragged around without clicking: it turns itself
// non-interactable while dragged, as a movable overlay button does.
class DraggableTest : public UiSceneTest {
 protected:
  DraggableTest() {
    EventSystem::Install(engine);
    GameObject& canvas = AddCanvas("Canvas");
    Button& button = ui::AddButton(canvas, "Handle", ui::Cornered({100, 100}, {100, 100}), "");
    auto& drag = button.gameObject().AddComponent<Draggable>();
    button.onClick += [this] { ++clicks; };
    drag.onBeginDrag += [this, &button] {
      log.push_back("begin");
      button.interactable = false;
    };
    drag.onDrag += [this](Vector2 delta) { deltas.push_back(delta); };
    // The flag comes back on during the release, so a click decided after this handler would be
    // counted.
    drag.onEndDrag += [this, &button] {
      log.push_back("end");
      button.interactable = true;
    };
  }

  void Step(void (Input::*queue)(Vector2), Vector2 at) {
    (engine.input().*queue)(at);
    engine.Frame(kFrame);
  }

  int clicks = 0;
  std::vector<std::string> log;
  std::vector<Vector2> deltas;
};

TEST_F(DraggableTest, DragPastTheThresholdReportsDeltasAndSuppressesTheClick) {
  Step(&Input::QueuePointerDown, {150, 150});
  Step(&Input::QueuePointerMove, {155, 150});  // under the 10 px threshold
  EXPECT_TRUE(log.empty());
  Step(&Input::QueuePointerMove, {180, 150});
  Step(&Input::QueuePointerUp, {185, 150});  // still over the button
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
  // The first delta covers the whole way from the press, 180 - 150 = 30, including the 5 px spent
  // below the threshold. The release at 185 adds the last 5.
  EXPECT_EQ(deltas, (std::vector<Vector2>{{30, 0}, {5, 0}}));
  EXPECT_EQ(clicks, 0) << "the click is decided before the drag ends";

  Step(&Input::QueuePointerDown, {150, 150});
  Step(&Input::QueuePointerUp, {150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.size(), 2u) << "a tap is no drag";
}

TEST_F(DraggableTest, SmallWobbleStillClicks) {
  Step(&Input::QueuePointerDown, {150, 150});
  // 3 across and 4 up is 5 px from the press, under the 10 px threshold.
  Step(&Input::QueuePointerMove, {153, 154});
  Step(&Input::QueuePointerUp, {153, 154});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(deltas.empty());
}

}  // namespace
}  // namespace redline::testing
