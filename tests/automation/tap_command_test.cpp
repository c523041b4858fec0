// tap NAME against real buttons and the real pointer path: the click lands
// once, in two frames, and a button a finger could not tap is a script error
// that names the line and the reason.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "app/automation/standard_commands.h"
#include "app/exit_status.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"

namespace redline::app {
namespace {

class LocksWhilePressed : public BehaviourOf<LocksWhilePressed> {
 public:
  void Update() override {
    Button* button = gameObject().GetComponent<Button>();
    const EventSystem* system = EventSystem::Find(*engine);
    if (button && system && system->pressed() == button) button->interactable = false;
  }
  Engine* engine = nullptr;
};

class TapCommandTest : public ::testing::Test {
 protected:
  TapCommandTest() {
    engine_ = std::make_unique<Engine>(EngineConfig{true, 1});
    EventSystem::Install(*engine_);
    engine_->LoadScene("Buttons", [this](Scene& scene) {
      GameObject& canvas = ui::AddCanvas(scene, "Canvas");
      ui::AddButton(canvas, "Go", ui::Centred({0.0f, 400.0f}, {300.0f, 120.0f}), "button").onClick +=
          [this] { ++clicks_; };
      ui::AddButton(canvas, "Hidden", ui::Centred({0.0f, 200.0f}, {300.0f, 120.0f}), "button")
          .gameObject()
          .SetActive(false);
      ui::AddButton(canvas, "Locked", ui::Centred({0.0f, 0.0f}, {300.0f, 120.0f}), "button").interactable = false;
      ui::AddButton(canvas, "Under", ui::Centred({0.0f, -300.0f}, {300.0f, 120.0f}), "button");
      // Locks itself while a finger holds it, as the cheat panel's open button does during a drag.
      Button& fickle = ui::AddButton(canvas, "Fickle", ui::Centred({0.0f, -600.0f}, {300.0f, 120.0f}), "button");
      fickle.gameObject().AddComponent<LocksWhilePressed>().engine = engine_.get();
      fickle.onClick += [this] { ++clicks_; };
      // Another canvas drawn on top, with a picture that takes the pointer over "Under".
      GameObject& overlay = ui::AddCanvas(scene, "Overlay", {.sortingOrder = 10});
      ui::AddPicture(overlay, "Cover", ui::Centred({0.0f, -300.0f}, {400.0f, 200.0f}), "panel", kWhite,
                     ui::Pointer::Catch);
    });
  }

  int Run(const std::string& text) {
    const Script script = ParseScript(text, "test.rl", commands_);
    ScriptContext context(*engine_, out_);
    return RunScript(script, context, errors_);
  }

  std::unique_ptr<Engine> engine_;
  CommandRegistry commands_ = StandardCommands();
  std::ostringstream out_;
  std::ostringstream errors_;
  int clicks_ = 0;
};

TEST_F(TapCommandTest, ClicksTheButtonOnceInTwoFrames) {
  const auto before = engine_->time().frameCount;
  EXPECT_EQ(Run("tap Go\n"), kExitOk) << errors_.str();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(engine_->time().frameCount - before, 2u);
  // The finger is lifted: a second tap is a second click.
  EXPECT_EQ(Run("tap Go\n"), kExitOk) << errors_.str();
  EXPECT_EQ(clicks_, 2);
}

// A release (or press and release) an earlier line left queued lands
// first; the tap's own press and release follow, and its click happens
// within the tap.
TEST_F(TapCommandTest, APointerLeftQueuedLandsBeforeTheTapsOwnPress) {
  for (const char* script : {"hold 0.5\ntap Go\n", "hold 0\ntap Go\n", "press\nrelease\ntap Go\n"}) {
    SCOPED_TRACE(script);
    clicks_ = 0;
    EXPECT_EQ(Run(script), kExitOk) << errors_.str();
    EXPECT_EQ(clicks_, 1) << "the click happened within the tap";
  }
}

TEST_F(TapCommandTest, AButtonAFingerCannotTapIsAScriptErrorNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c : {
           Case{"frames 1\ntap Nobody\n", "test.rl:2: no button named \"Nobody\" in the scene"},
           Case{"tap Hidden\n", "test.rl:1: button \"Hidden\" is not active"},
           Case{"tap Locked\n", "test.rl:1: button \"Locked\" is not interactable"},
           Case{"tap Under\n", "test.rl:1: button \"Under\" is covered by \"Cover\""},
           Case{"tap Fickle\n", "test.rl:1: the tap on \"Fickle\" did not click it: it was not interactable when "
                                 "the finger lifted"},
           Case{"press\ntap Go\n", "test.rl:2: cannot tap \"Go\": the pointer is still held down"},
       }) {
    errors_.str("");
    EXPECT_EQ(Run(c.script), kExitScriptError) << c.script;
    EXPECT_NE(errors_.str().find(c.message), std::string::npos) << errors_.str();
  }
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace redline::app
