#pragma once
// A running engine with an empty scene on a 540x960 screen, and helpers to
// lay out UI objects in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace redline::testing {

struct RectLayout {
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f};
};

// A rect placed by its bottom-left corner and size in a parent anchored bottom-left.
inline RectLayout At(Vector2 bottomLeft, Vector2 size) {
  return {Vector2(0.0f), Vector2(0.0f), Vector2(0.0f), bottomLeft, size};
}

class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() {
    engine.input().screenSize = {540.0f, 960.0f};
    engine.LoadScene("ui", {});
  }

  Scene& scene() { return engine.scene(); }

  GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = scene().CreateObject(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }

  static GameObject& AddRect(GameObject& parent, const std::string& name, const RectLayout& layout) {
    GameObject& object = parent.CreateChild(name);
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = layout.anchorMin;
    rt.anchorMax = layout.anchorMax;
    rt.pivot = layout.pivot;
    rt.anchoredPosition = layout.anchoredPosition;
    rt.sizeDelta = layout.sizeDelta;
    return object;
  }

  static Image& AddImage(GameObject& parent, const std::string& name, const RectLayout& layout) {
    return AddRect(parent, name, layout).AddComponent<Image>();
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
