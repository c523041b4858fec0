// cheat TEXT [VALUE] against the game's panel on the shipped game scene:
// every way a line can ask for what the panel cannot do is a script error
// naming the cause, and nothing runs; a colour entry takes "r,g,b,a".
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/automation/script.h"
#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"
#include "app/cheats/game_cheat_content.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_templates.h"
#include "cheatpanel/cheats_manager.h"
#include "tests/support/dyno_scene.h"

namespace redline::app {
namespace {

using redline::cheats::CheatsManager;

// Runs script lines against a live scene that holds a cheat panel, and compares the cause of the
// script error raised with the game state left behind. A test builds the panel from a content
// object and opens it with a tap, then runs its lines one at a time. Two contents serve: the
// game's own, and a small one whose callbacks record what they receive. The panel is reached
// through static calls, so the fixture takes it down after each test.
constexpr int kStartMoney = 500;

class CheatCommandTest : public ::testing::Test {
 protected:
  CheatCommandTest() : dyno(testing::ReturningPlayer(kStartMoney)) {}
  // A panel left initialised would carry over into the next test of the process. The destructor
  // body runs before the members are destroyed, so the scene still exists when the panel goes.
  ~CheatCommandTest() override { CheatsManager::Deinitialize(); }

  void ShowPanel(std::shared_ptr<redline::cheats::CheatContent> content) {
    CheatsManager::Initialize(std::move(content));
    // The tap comes last: the closed-panel test runs the same two frames without it, and the
    // command then reports the panel as closed.
    dyno.Frame(2);
    dyno.Tap(redline::cheats::kOpenCheatMenuButtonName);
  }

  // Runs one script line; returns the cause of the script error it raised ("" for none).
  std::string Run(const std::string& line) {
    // Parsing stays outside the try, so a line that does not parse throws out of Run instead of
    // passing for a cause raised by a step.
    Script script = ParseScript(line, "cheat.rl", StandardCommands());
    ScriptContext context(dyno.engine(), out);
    try {
      for (ScriptStep& step : script.steps) step.action(context);
    } catch (const ScriptError& error) {
      return error.cause();
    }
    return "";
  }

  testing::DynoScene dyno;
  // Shared by every Run of a test, so printed text piles up across lines.
  std::ostringstream out;
};

TEST_F(CheatCommandTest, WithoutAPanelOrWithItClosedNothingIsUsed) {
  EXPECT_NE(Run("cheat \"Add money\"").find("there is no cheat panel (run the game with --cheats"),
            std::string::npos);
  CheatsManager::Initialize(std::make_shared<cheats::GameCheatContent>(nullptr));
  dyno.Frame(2);
  EXPECT_NE(Run("cheat \"Add money\"").find("the cheat panel is closed (tap OpenCheatMenuButton first)"),
            std::string::npos);
  // One more frame gives a click queued by mistake the time to change the money.
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, kStartMoney);
}

TEST_F(CheatCommandTest, ALineThePanelCannotTakeIsAnErrorNamingTheCause) {
  ShowPanel(std::make_shared<cheats::GameCheatContent>(nullptr));
  // Read before the lines run, so the check afterwards holds whatever level the store starts with.
  const std::optional<std::string> level = dyno.store().Describe("LEVEL");
  struct Case {
    const char* line;
    const char* cause;
  };
  // Each cause is a fragment to be found in the full text. Without quotes only the first word is
  // the name, so "cheat add money" looks up "add" and fails before "money" matters as a value.
  for (const Case& c : {
           Case{"cheat \"Add cash\"", "the cheat panel has no entry \"Add cash\" (print cheats lists them)"},
           Case{"cheat add money", "the cheat panel has no entry \"add\""},
           Case{"cheat Project", "\"Project\" is a section header of the cheat panel, not an entry"},
           Case{"cheat \"Add money\" 5", "\"Add money\" is a button and takes no value, not \"5\""},
           Case{"cheat \"Set money\"", "the cheat entry \"Set money\" needs a value"},
           Case{"cheat \"Set money\" abc", "the field \"Set money\" does not take \"abc\" (it keeps \"\")"},
           Case{"cheat \"Alpha cheat menu\" 1.5",
                "the slider \"Alpha cheat menu\" takes a number from 0 to 1"},
           Case{"cheat \"Alpha cheat menu\" nan", "not \"nan\""},
           Case{"cheat LEVEL 6", "the drop-down \"LEVEL\" has no option \"6\""},
           Case{"cheat LEVEL -1", "has no option \"-1\""},
           Case{"cheat TUTOR_STATE 5", "has no option \"5\""},
           Case{"cheat \"Unlock all\" confirm", "\"Unlock all\" is a button and takes no value, not \"confirm\""},
           Case{"cheat \"Clear progress\" yes",
                "the button \"Clear progress\" takes confirm or cancel as its answer, not \"yes\""},
       }) {
    SCOPED_TRACE(c.line);
    // The streamed Run is evaluated only on failure, to show the actual cause.
    EXPECT_NE(Run(c.line).find(c.cause), std::string::npos) << Run(c.line);
  }
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, kStartMoney);
  EXPECT_EQ(dyno.store().Describe("LEVEL"), level);
  EXPECT_EQ(dyno.store().GetInt("TUTOR_STATE"), 4);
  EXPECT_FALSE(dyno.engine().quitRequested());
}

// The game lists no colour and no drop-down of words; a content of the test's own does.
class WordsContent final : public redline::cheats::CheatContent {
 public:
  // Both callbacks write through a raw this, so the object must stay alive while its widgets can
  // be used.
  WordsContent() {
    AddWidget(std::make_shared<redline::cheats::CheatMenuColorPicker::Data>([this](Color c) { applied = c; },
                                                                            "Tint", kWhite));
    AddWidget(std::make_shared<redline::cheats::CheatMenuDropdown::Data>(
        [this](int index) { chosen = index; }, "Speed",
        std::initializer_list<std::string>{"slow", "fast", "very fast"}));
  }
  void OnUnlockAll() override {}
  // Empty until a callback runs, which tells "never called" from a real value such as index 0.
  std::optional<Color> applied;
  std::optional<int> chosen;
};

TEST_F(CheatCommandTest, ADropDownOfNumbersTakesOnlyItsOptionsTexts) {
  ShowPanel(std::make_shared<cheats::GameCheatContent>(nullptr));
  // "TUTOR_STATE" lists "now 4", "-1", "0", ... "4": "5" would be the index of
  // "3", and is refused rather than read so.
  EXPECT_NE(Run("cheat TUTOR_STATE 5").find("has no option \"5\" (options: \"now 4\", \"-1\""),
            std::string::npos);
  EXPECT_EQ(dyno.store().GetInt("TUTOR_STATE"), 4);
  // The text "0" stands at index 2, after "now 4" and "-1"; a stored 0 shows that the text was
  // matched, not the position.
  EXPECT_EQ(Run("cheat TUTOR_STATE 0"), "");
  EXPECT_EQ(dyno.store().GetInt("TUTOR_STATE"), 0);
}

TEST_F(CheatCommandTest, ADropDownOfWordsTakesAnOptionsTextOrItsIndex) {
  auto content = std::make_shared<WordsContent>();
  ShowPanel(content);
  // The quotes keep the two words together as one value; "very fast" is the third option, hence
  // index 2.
  EXPECT_EQ(Run("cheat Speed \"very fast\""), "");
  EXPECT_EQ(content->chosen, 2);
  EXPECT_EQ(Run("cheat Speed 1"), "");
  EXPECT_EQ(content->chosen, 1);
  EXPECT_NE(Run("cheat Speed 3")
                .find("has no option \"3\" (options: \"slow\", \"fast\", \"very fast\"; or an index 0 to 2)"),
            std::string::npos);
  // The refused 3 leaves the earlier choice in place.
  EXPECT_EQ(content->chosen, 1);
}

TEST_F(CheatCommandTest, AColourTakesFourChannelsFromZeroToOneThenApplies) {
  auto content = std::make_shared<WordsContent>();
  ShowPanel(content);
  // In turn: too few channels, too many, one above 1, one below 0, no number, and an empty
  // channel.
  for (const char* bad : {"1,0,0", "1,0,0,1,1", "1,0,2,1", "1,0,-0.5,1", "red", "1,,0,1"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(Run(std::string("cheat Tint ") + bad).find("takes r,g,b,a (each 0 to 1)"), std::string::npos);
  }
  EXPECT_FALSE(content->applied);
  // Spaces after the commas are accepted, but the quotes are needed to keep them inside one value.
  EXPECT_EQ(Run("cheat Tint \"1, 0, 0.5, 0.25\""), "");
  ASSERT_TRUE(content->applied);
  // These channel values are exact in binary floating point, so no tolerance is needed.
  EXPECT_EQ(*content->applied, Color(1.0f, 0.0f, 0.5f, 0.25f));
  Run("print cheats");
  EXPECT_NE(out.str().find("color \"Tint\" = 1.00,0.00,0.50,0.25"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace redline::app
