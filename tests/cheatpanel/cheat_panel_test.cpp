// The overlay as a whole: what a fresh content shows, starting and removing
// the panel, the event system it brings when a scene has none, the default
// entries' actions, and presses on the open panel staying on it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builder.h"
#include "tests/cheatpanel/cheat_panel_fixture.h"

namespace redline::testing {
namespace {

using cheats::CheatMenuButton;
using cheats::CheatMenuCanvas;
using cheats::CheatMenuSeparator;
using cheats::CheatMenuSlider;
using cheats::CheatsManager;

// Each widget as "kind:text", from what the widget itself shows.
std::vector<std::string> Describe(CheatMenuCanvas& panel) {
  // The text is read from the built widgets, not from the content's entries, so a panel that built
  // the wrong caption shows up here. A widget of an unexpected kind keeps its place as "other",
  // and a mismatch therefore appears at its own index.
  std::vector<std::string> shown;
  for (const Ref<cheats::Widget>& entry : panel.widgets) {
    cheats::Widget* widget = entry.get();
    if (auto* button = dynamic_cast<CheatMenuButton*>(widget)) shown.push_back("button:" + button->text->text);
    else if (auto* slider = dynamic_cast<CheatMenuSlider*>(widget))
      shown.push_back("slider:" + slider->headerText->text + "=" + slider->currentValueText->text);
    else if (auto* separator = dynamic_cast<CheatMenuSeparator*>(widget))
      shown.push_back("separator:" + separator->text->text);
    else shown.push_back("other");
  }
  return shown;
}

// The content adds nothing of its own here, so the six widgets are the defaults. Later tests reach
// them by this order: 1 is "Unlock all", 2 "Clear progress", 3 the open button's opacity and 4 the
// menu's. Reordering the defaults means changing those indexes too.
TEST_F(CheatPanelTest, AFreshContentShowsTheDefaultSectionThenTheProjectHeaderInOrder) {
  CheatMenuCanvas& panel = Start();
  const std::vector<std::string> expected{"separator:Default",         "button:Unlock all",
                                          "button:Clear progress",     "slider:Alpha cheat button=1.00",
                                          "slider:Alpha cheat menu=1.00", "separator:Project"};
  EXPECT_EQ(Describe(panel), expected);
  // The widgets stand under the panel in the same order.
  const auto& children = panel.widgetsRoot->children();
  // Stops the test on a mismatch, because the loop below uses one index for both lists and would
  // run past the shorter one.
  ASSERT_EQ(children.size(), panel.widgets.size());
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i].get(), &panel.widgets[i]->gameObject()) << "widget " << i;
  EXPECT_FALSE(panel.IsPanelShown()) << "the panel starts closed, the open button showing";
  EXPECT_TRUE(panel.openButton->gameObject().activeInHierarchy());
}

TEST_F(CheatPanelTest, ADescriptionOfAKindNoWidgetShowsIsSkippedWithAWarning) {
  struct GaugeData final : cheats::IWidgetData {};
  // Both entries go in before Start, since the panel takes its widgets from the content when it is
  // built. The button after the gauge shows that the build carries on past a description it has to
  // skip.
  content->AddWidget(std::make_shared<GaugeData>());
  content->AddWidget(std::make_shared<CheatMenuButton::Data>([] {}, "After the gauge"));
  // The capture has to stand before Start, because the warning is written while the panel is being
  // built.
  log::Capture captured;
  CheatMenuCanvas& panel = Start();
  // Six defaults plus the button make 7; the gauge leaves no empty place behind.
  ASSERT_EQ(panel.widgets.size(), 7u);
  EXPECT_EQ(Describe(panel).back(), "button:After the gauge");
  ASSERT_EQ(captured.CountAt(log::Level::Warning), 1);
  EXPECT_TRUE(captured.Contains("[Module.CheatMenu] No implementation for data="));
  EXPECT_TRUE(captured.Contains("GaugeData")) << "the warning names the record";
}

TEST_F(CheatPanelTest, EntriesAddedAfterTheBuildShowOnlyWhenThePanelIsBuiltAgain) {
  CheatMenuCanvas& first = Start();
  content->AddWidget(std::make_shared<CheatMenuButton::Data>([] {}, "Late"));
  EXPECT_EQ(first.widgets.size(), 6u);
  // Do not use `first` after this call: the rebuild replaces that panel, and the frame inside
  // Start lets its destroy land.
  CheatMenuCanvas& second = Start(content);
  EXPECT_EQ(second.widgets.size(), 7u);
  engine.Frame(kFrame);
  EXPECT_EQ(engine.scene().FindComponents<CheatMenuCanvas>(true).size(), 1u) << "one panel at a time";
}

// Deleting the save cannot be undone: the button asks in the panel, and
// nothing but its Confirm deletes anything.
TEST_F(CheatPanelTest, ClearProgressAsksFirstAndOnlyConfirmDeletesEverySavedKeyAndQuits) {
  save.store().SetInt("MONEY", 1234);
  save.store().SetString("BIKE_0", "{\"upgrades\":[1,2,3]}");
  save.store().SetInt("TUTOR_STATE", 4);
  CheatMenuCanvas& panel = Start();
  Open(panel);
  CheatMenuButton& clear = WidgetAt<CheatMenuButton>(panel, 2);
  // Run after each step that must leave the save alone. The 3 stands for the three keys stored
  // above, so storing another key there means raising it.
  const auto nothingDeleted = [&] {
    EXPECT_EQ(save.store().Keys().size(), 3u);
    EXPECT_FALSE(engine.quitRequested());
  };

  Tap(CentreOf(clear.button->gameObject()));
  EXPECT_TRUE(clear.IsAskingConfirmation());
  EXPECT_EQ(clear.confirmationText->text, cheats::kClearProgressQuestion);
  nothingDeleted();
  Tap(CentreOf(clear.button->gameObject()));
  EXPECT_TRUE(clear.IsAskingConfirmation()) << "a second press on the button only asks again";
  nothingDeleted();

  Tap(CentreOf(clear.cancelButton->gameObject()));
  EXPECT_FALSE(clear.IsAskingConfirmation());
  nothingDeleted();

  // Leaves the question open on purpose, then hides and reopens the panel, to show that a Confirm
  // from an earlier visit is not left waiting under a finger.
  clear.button->Click();
  panel.HideCheatPanel();
  Open(panel);
  EXPECT_FALSE(clear.IsAskingConfirmation()) << "a panel opened again asks nothing left from before";
  nothingDeleted();

  // Reopening dropped the question, so it has to be asked afresh before Confirm can be tapped.
  clear.button->Click();
  Tap(CentreOf(clear.confirmButton->gameObject()));
  EXPECT_TRUE(save.store().Keys().empty());
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CheatPanelTest, UnlockAllCallsTheProjectsOwnUnlock) {
  CheatMenuCanvas& panel = Start();
  Open(panel);
  WidgetAt<CheatMenuButton>(panel, 1).button->Click();
  EXPECT_EQ(content->unlocks, 1);
}

// The button slider at 0 would leave an invisible button that still takes
// taps and cannot be found to open the panel again.
TEST_F(CheatPanelTest, TheOpenButtonFadesNoFurtherThanAFloor) {
  CheatMenuCanvas& panel = Start();
  Open(panel);
  // Pairs of slider value and resulting alpha: 1 and 0.3 pass through unchanged, while 0 is held
  // at the floor of 0.2.
  for (const auto& [value, shown] : {std::pair{1.0f, 1.0f}, std::pair{0.3f, 0.3f}, std::pair{0.0f, 0.2f}}) {
    SCOPED_TRACE(value);
    WidgetAt<CheatMenuSlider>(panel, 3).slider->SetValue(value);
    EXPECT_FLOAT_EQ(panel.openButtonCanvasGroup->alpha, shown);
  }
}

TEST_F(CheatPanelTest, TheMenuAlphaSliderFadesThePanelAndLeavesTheOpenButtonOpaque) {
  CheatMenuCanvas& panel = Start();
  Open(panel);
  // Each slider is moved in turn and both alphas are read after each move, so a slider wired to
  // the wrong group, or to both, fails one of the checks.
  WidgetAt<CheatMenuSlider>(panel, 4).slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(panel.cheatPanelCanvasGroup->alpha, 0.3f);
  EXPECT_FLOAT_EQ(panel.openButtonCanvasGroup->alpha, 1.0f);
  WidgetAt<CheatMenuSlider>(panel, 3).slider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(panel.openButtonCanvasGroup->alpha, 0.6f);
  EXPECT_FLOAT_EQ(panel.cheatPanelCanvasGroup->alpha, 0.3f);
}

TEST_F(CheatPanelTest, RemovingThePanelLetsGoOfTheContentsOpacityEvents) {
  Start();
  // The fixture keeps its own pointer to the content, which therefore outlives the panel. A
  // listener left behind would be called on a panel that no longer exists.
  EXPECT_EQ(content->OnShouldSetCheatPanelAlpha.Count(), 1u);
  CheatsManager::Deinitialize();
  // The manager forgets panel and content at once, while the panel object itself stays in the
  // scene until the frame ends.
  EXPECT_EQ(CheatsManager::Panel(), nullptr);
  EXPECT_EQ(CheatsManager::Content(), nullptr);
  engine.Frame(kFrame);  // the destroy lands at the frame's end
  EXPECT_EQ(engine.scene().FindComponent<CheatMenuCanvas>(true), nullptr);
  EXPECT_EQ(content->OnShouldSetCheatPanelAlpha.Count(), 0u);
  EXPECT_EQ(content->OnShouldSetOpenButtonAlpha.Count(), 0u);
  content->AlphaCheatMenu(0.5f);  // reaches no one, and nothing breaks
}

TEST_F(CheatPanelTest, APressOnTheOpenPanelNeverReachesTheGameButtonUnderIt) {
  int gameClicks = 0;
  GameObject& gameCanvas = ui::AddCanvas(engine.scene(), "GameCanvas");
  Button& under = ui::AddButton(gameCanvas, "UnderThePanel", ui::Centred({0, 300}, {400, 200}), "button");
  under.onClick += [&gameClicks] { ++gameClicks; };
  CheatMenuCanvas& panel = Start();
  const Vector2 spot = CentreOf(under.gameObject());
  Open(panel);
  // Guards the test's premise: if a layout change moved the panel off this spot, the zero clicks
  // below would prove nothing about blocking.
  ASSERT_TRUE(PlaceOnScreen(*panel.cheatPanelRoot).ScreenRect().Contains(spot)) << "the button lies under the panel";
  EXPECT_TRUE(engine.input().IsPointerOverUIAt(spot));
  Tap(spot);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_TRUE(panel.IsPanelShown());

  // The same tap now counts, which shows that the earlier zero came from the panel and not from a
  // button that cannot be clicked.
  panel.closeButton->Click();
  Tap(spot);
  EXPECT_EQ(gameClicks, 1) << "with the panel closed the game's button takes the tap";
}

TEST_F(CheatPanelTest, EachEntryIsARowOfItsOwnSoATapReachesOnlyTheEntryUnderIt) {
  int projectClicks = 0;
  content->AddWidget(std::make_shared<CheatMenuButton::Data>([&projectClicks] { ++projectClicks; }, "Mine"));
  CheatMenuCanvas& panel = Start();
  Open(panel);
  Tap(CentreOf(WidgetAt<CheatMenuButton>(panel, 1).button->gameObject()));  // "Unlock all"
  EXPECT_EQ(content->unlocks, 1);
  EXPECT_EQ(projectClicks, 0);
  // Index 6 is "Mine", the first place after the six defaults.
  Tap(CentreOf(WidgetAt<CheatMenuButton>(panel, 6).button->gameObject()));
  EXPECT_EQ(projectClicks, 1);
  EXPECT_EQ(content->unlocks, 1);
  // Below the last row: the panel's surface, which takes the press and does nothing.
  const Rect list = PlaceOnScreen(*panel.widgetsRoot).ScreenRect();
  // Screen y grows upwards, so min.y is the list's bottom edge and the tap lands 5 pixels inside
  // it.
  Tap({list.center().x, list.min.y + 5.0f});
  EXPECT_EQ(projectClicks, 1);
  EXPECT_TRUE(panel.IsPanelShown());
}

TEST_F(CheatPanelTest, ARebuiltPanelReplacesTheOldOneAtOnce) {
  CheatMenuCanvas& first = Start();
  Open(first);
  // Initialize is called directly, not through Start, because Start runs a frame. Without one the
  // old panel still exists and `first` can be read below.
  CheatsManager::Initialize(content);
  EXPECT_FALSE(first.gameObject().activeSelf()) << "out of reach before its destroy lands";
  CheatMenuCanvas& second = *CheatsManager::Panel();
  EXPECT_NE(&second, &first);
  EXPECT_TRUE(second.openButton->gameObject().activeInHierarchy());
}

class CheatPanelWithoutEventSystemTest : public CheatPanelTest {
 protected:
  // Passing false skips the fixture's EventSystem::Install, so the scene has none when the panel
  // starts.
  CheatPanelWithoutEventSystemTest() : CheatPanelTest(false) {}
};

TEST_F(CheatPanelWithoutEventSystemTest, ThePanelBringsAnEventSystemWithAWarningAndTakesItAwayWhenItGoes) {
  log::Capture captured;
  CheatMenuCanvas& panel = Start();
  EXPECT_NE(EventSystem::Find(engine), nullptr);
  EXPECT_FALSE(panel.createdEventSystem.expired());
  EXPECT_TRUE(captured.Contains(
      "[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created"));
  // The system it brought routes presses: a tap on the open button opens the panel.
  Tap(CentreOf(panel.openButton->gameObject()));
  EXPECT_TRUE(panel.IsPanelShown());

  // The panel dies with its scene and takes the system it brought with it.
  engine.LoadScene("next", [](Scene&) {});
  EXPECT_EQ(CheatsManager::Panel(), nullptr);
  EXPECT_EQ(EventSystem::Find(engine), nullptr);
}

TEST_F(CheatPanelWithoutEventSystemTest, ARebuiltPanelKeepsTheEventSystemThePanelBeforeItBrought) {
  Start();
  cheats::CheatsManager::Initialize(content);  // outside a frame: the old panel goes at the next frame's end
  // The old panel goes in this frame. Had the event system stayed tied to it, the check after the
  // next frame would find none.
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_NE(EventSystem::Find(engine), nullptr);
  CheatsManager::Deinitialize();
  engine.Frame(kFrame);
  EXPECT_EQ(EventSystem::Find(engine), nullptr) << "the last panel takes the system it kept with it";
}

TEST_F(CheatPanelTest, AScenesOwnEventSystemIsKeptAndNoWarningIsWritten) {
  // Taken before the panel exists and compared after it has gone, so a replaced system fails as
  // well as a removed one.
  EventSystem* own = EventSystem::Find(engine);
  log::Capture captured;
  Start();
  CheatsManager::Deinitialize();
  engine.Frame(kFrame);
  EXPECT_EQ(EventSystem::Find(engine), own);
  EXPECT_EQ(captured.CountAt(log::Level::Warning), 0);
}

}  // namespace
}  // namespace redline::testing
