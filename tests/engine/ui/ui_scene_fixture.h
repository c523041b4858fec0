#pragma once
// A running engine with an empty scene on a 540x960 screen, for UI objects
// built with the UI kit on canvases laid out in pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace redline::testing {

class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() {
    engine.input().screenSize = {540.0f, 960.0f};
    engine.LoadScene("ui", {});
  }

  Scene& scene() { return engine.scene(); }

  // A root canvas laid out in screen pixels.
  GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
    return ui::AddCanvas(scene(), name, {.sortingOrder = sortingOrder, .units = ui::CanvasUnits::Pixels});
  }

  // A plain picture that catches the pointer, the hit tests' target.
  static Image& AddImage(ui::Parent parent, const std::string& name, const ui::Place& place) {
    return ui::AddPicture(parent, name, place, "", kWhite, ui::Pointer::Catch);
  }

  Engine engine;
};

inline void ExpectRect(const Rect& actual, Vector2 min, Vector2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

}  // namespace redline::testing
