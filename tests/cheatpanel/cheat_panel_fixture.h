#pragma once
// An engine with an empty scene, a fresh store and the pointer routed to the
// UI, for driving the overlay as a player's finger would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cheatpanel/cheat_content.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheats_manager.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/temp_store.h"

namespace redline::testing {

// The smallest content a project could write: it counts its unlocks and
// lets a test append entries.
class CountingContent : public cheats::CheatContent {
 public:
  void OnUnlockAll() override { ++unlocks; }
  int unlocks = 0;
};

class CheatPanelTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit CheatPanelTest(bool withEventSystem = true) {
    engine.LoadScene("test", [](Scene&) {});
    if (withEventSystem) EventSystem::Install(engine);
  }
  ~CheatPanelTest() override { cheats::CheatsManager::Deinitialize(); }

  cheats::CheatMenuCanvas& Start(std::shared_ptr<cheats::CheatContent> content) {
    cheats::CheatsManager::Initialize(std::move(content));
    engine.Frame(kFrame);  // the panel's first frame: its widgets and checks start
    return *cheats::CheatsManager::Panel();
  }
  cheats::CheatMenuCanvas& Start() { return Start(content); }

  void Open(cheats::CheatMenuCanvas& panel) {
    panel.openButton->Click();
    engine.Frame(kFrame);  // the widgets, woken by the opening, start
  }

  Vector2 CentreOf(const GameObject& object) const { return PlaceOnScreen(object).ScreenRect().center(); }

  void Tap(Vector2 at) {
    engine.input().QueuePointerDown(at);
    engine.Frame(kFrame);
    engine.input().QueuePointerUp(at);
    engine.Frame(kFrame);
  }

  template <class W>
  W& WidgetAt(cheats::CheatMenuCanvas& panel, std::size_t index) {
    auto* widget = dynamic_cast<W*>(panel.widgets.at(index).get());
    if (!widget) throw std::logic_error("widget " + std::to_string(index) + " is of another kind");
    return *widget;
  }

  TempStore save;
  Engine engine;
  std::shared_ptr<CountingContent> content = std::make_shared<CountingContent>();
};

}  // namespace redline::testing
