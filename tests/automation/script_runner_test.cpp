// Scripts run end to end against a real engine: a probe behaviour writes the
// store when it sees the pointer, so press/hold/frames/expect are checked
// through the same path the game uses, including the one-frame input delay.
#include "app/automation/script_runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/automation/script.h"
#include "app/automation/standard_commands.h"
#include "app/exit_status.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "tests/support/temp_store.h"

namespace redline::app {
namespace {

// Records in the store what the game would see of the pointer.
class PointerProbe : public BehaviourOf<PointerProbe> {
 public:
  // Separate ifs rather than a chain, because one frame can match several: the frame that sees the
  // press sets DOWN_FRAME and also counts as held.
  void Update() override {
    PreferenceStore& store = PreferenceStore::Instance();
    const Input& input = GameInput();
    const int frame = int(GameTime().frameCount);
    // Overwritten every frame, so after a script this is the number of frames run so far; the
    // first frame counts as 1.
    store.SetInt("LAST_FRAME", frame);
    if (input.GetMouseButtonDown()) {
      store.SetInt("DOWN_FRAME", frame);
      const Vector2 at = input.mousePosition();
      store.SetString("DOWN_AT", std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }
    if (input.GetMouseButtonUp()) store.SetInt("UP_FRAME", frame);
    // An unset key has to read as 0 here, or the first held frame would not count as 1.
    if (input.GetMouseButton()) store.SetInt("HELD_FRAMES", store.GetInt("HELD_FRAMES") + 1);
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Loading the scene runs no frame, so a script's first frame is frame 1 for the probe.
  ScriptRunnerTest() {
    engine_ = std::make_unique<Engine>(EngineConfig{true, 1});
    engine_->LoadScene("Probe",
                       [](Scene& scene) { scene.CreateObject("Probe").AddComponent<PointerProbe>(); });
  }
  // Members die in reverse order, which would take the streams and commands before the engine; the
  // explicit reset tears the engine down while they are all still alive.
  ~ScriptRunnerTest() override { engine_.reset(); }

  // Each call makes a new context over the same engine and streams, so a second Run in one test
  // goes on from the frame and store the first one left, and its output is appended.
  int Run(const std::string& text) {
    const Script script = ParseScript(text, "test.rl", commands_);
    ScriptContext context(*engine_, out_);
    return RunScript(script, context, errors_);
  }

  testing::TempStore save_;  // declared before the engine, so it outlives it
  std::unique_ptr<Engine> engine_;
  // Held by value for each test, so a test can register its own commands before calling Run.
  CommandRegistry commands_ = StandardCommands();
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(ScriptRunnerTest, PressReachesTheGameInTheNextFrameOverEmptyScreen) {
  // The press only queues input and runs no frame, hence the first print still finds the key
  // unset; the single frame after it delivers the press.
  EXPECT_EQ(Run("press\n"
                "print store DOWN_FRAME\n"
                "frames 1\n"
                "print store DOWN_FRAME\n"
                "print store DOWN_AT\n"),
            kExitOk)
      << errors_.str();
  EXPECT_EQ(out_.str(),
            "store DOWN_FRAME = <unset>\n"
            "store DOWN_FRAME = 1\n"
            "store DOWN_AT = 1,958\n");
}

TEST_F(ScriptRunnerTest, HoldKeepsThePointerDownForItsFramesAndReleasesInTheNextFrame) {
  // Frames 1 and 2 pass idle, then 0.5 s at 60 frames a second is 30 frames, 3 to 32. The release
  // is queued when the hold ends and seen in frame 33, which does not count as held, so the total
  // stays 30.
  EXPECT_EQ(Run("frames 2\n"
                "hold 0.5\n"
                "expect store DOWN_FRAME = 3\n"
                "expect store HELD_FRAMES = 30\n"
                "expect store LAST_FRAME = 32\n"
                "expect store UP_FRAME = <unset>\n"
                "frames 1\n"
                "expect store UP_FRAME = 33\n"
                "expect store HELD_FRAMES = 30\n"),
            kExitOk)
      << errors_.str();
}

TEST_F(ScriptRunnerTest, PressAndReleaseAreSeparateFramesEvenWhenQueuedTogether) {
  // No frame runs between the two commands, so both wait in the queue; the input hands them out
  // one per frame, the press in frame 1 and the release in frame 2.
  EXPECT_EQ(Run("press\nrelease\nframes 2\nprint store DOWN_FRAME\nprint store UP_FRAME\n"), kExitOk)
      << errors_.str();
  EXPECT_EQ(out_.str(), "store DOWN_FRAME = 1\nstore UP_FRAME = 2\n");
}

TEST_F(ScriptRunnerTest, WaitRunsSixtyFramesPerSecond) {
  // 1 s is 60 frames and 0.25 s is 15 more, which makes 75.
  EXPECT_EQ(Run("wait 1\nexpect store LAST_FRAME = 60\nwait 0.25\nexpect store LAST_FRAME = 75\n"), kExitOk)
      << errors_.str();
}

TEST_F(ScriptRunnerTest, FailedExpectStopsWithStatusOneNamingLineExpectedAndActual) {
  EXPECT_EQ(Run("frames 2\n"
                "# the probe has seen two frames\n"
                "expect store LAST_FRAME = 3\n"
                "print store LAST_FRAME\n"),
            kExitExpectFailed);
  EXPECT_EQ(out_.str(), "") << "the script must stop at the failed expect";
  const std::string message = errors_.str();
  EXPECT_NE(message.find("test.rl:3:"), std::string::npos) << message;
  EXPECT_NE(message.find("expected \"store LAST_FRAME = 3\""), std::string::npos) << message;
  EXPECT_NE(message.find("got \"store LAST_FRAME = 2\""), std::string::npos) << message;
}

TEST_F(ScriptRunnerTest, ExpectComparesThePrintedFormExactly) {
  // The stored value holds a real line break, while the script spells it as a backslash and an n:
  // the printed form escapes it to keep a value on one line.
  save_.store().SetString("NOTE", "two words\nsecond line");
  save_.store().SetString("EMPTY", "");
  EXPECT_EQ(Run("print store NOTE\n"
                "expect store NOTE = two words\\nsecond line\n"
                "expect store NEVER = <unset>\n"
                "expect store EMPTY =\n"),
            kExitOk)
      << errors_.str();
  EXPECT_EQ(out_.str(), "store NOTE = two words\\nsecond line\n");

  // Each one is a near miss: a prefix of the value, a doubled space, 0 for an unset key, and unset
  // for a key that holds an empty string.
  for (const char* wrong : {"expect store NOTE = two words", "expect store NOTE = two  words\\nsecond line",
                            "expect store NEVER = 0", "expect store EMPTY = <unset>"}) {
    errors_.str("");
    EXPECT_EQ(Run(wrong), kExitExpectFailed) << wrong;
  }
}

TEST_F(ScriptRunnerTest, RegisteredQueriesAndRunTimeErrorsUseTheSameRules) {
  // One registration serves both print and expect, as the script below shows.
  commands_.AddQuery("frame", "", 0, [](ScriptContext& context, const std::vector<std::string>&) {
    return std::to_string(context.engine().time().frameCount);
  });
  // The outer function builds the action and the inner one runs later, so the name is copied into
  // it instead of referring to args.
  commands_.Add("poke", "NAME", 1, [](const CommandArgs& args) -> ScriptAction {
    return [name = args.words[0]](ScriptContext&) { throw ScriptError("nothing to poke named " + name); };
  });
  EXPECT_EQ(Run("frames 4\nprint frame\nexpect frame = 4\npoke Nobody\nprint frame\n"),
            kExitScriptError);
  EXPECT_EQ(out_.str(), "frame = 4\n");
  const std::string message = errors_.str();
  EXPECT_NE(message.find("test.rl:4: nothing to poke named Nobody in \"poke Nobody\""),
            std::string::npos)
      << message;
}

TEST_F(ScriptRunnerTest, ActiveReportsTheHierarchyAndNeedsOneObjectOfThatName) {
  Scene& scene = engine_->scene();
  // The child keeps its own active flag and only the parent is switched off, so a false for the
  // child can come only from the hierarchy.
  GameObject& screen = scene.CreateObject("WinScreen");
  screen.CreateChild("WinClaimButton");
  screen.SetActive(false);
  EXPECT_EQ(Run("print active WinClaimButton\nexpect active WinScreen = false\nprint active Probe\n"),
            kExitOk)
      << errors_.str();
  EXPECT_EQ(out_.str(), "active WinClaimButton = false\nactive Probe = true\n");

  struct Case {
    const char* script;
    const char* message;
  };
  scene.CreateObject("Twin");
  scene.CreateObject("Twin");
  // Both cases end as script errors, even the expect: a name that cannot be resolved to one object
  // is no failed comparison.
  for (const Case& c : {Case{"print active Nobody", "test.rl:1: no object named \"Nobody\" in the scene"},
                        Case{"expect active Twin = true", "test.rl:1: 2 objects are named \"Twin\""}}) {
    // Run appends to this stream, so it is emptied to leave only this case's message for the
    // search.
    errors_.str("");
    EXPECT_EQ(Run(c.script), kExitScriptError) << c.script;
    EXPECT_NE(errors_.str().find(c.message), std::string::npos) << errors_.str();
  }
}

}  // namespace
}  // namespace redline::app
