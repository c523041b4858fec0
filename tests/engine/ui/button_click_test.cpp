/*
 * Tests button clicks by queueing pointer events on the engine's input and running whole frames,
 * so that hit testing, press tracking and listeners work together. A click needs a press and a
 * release on the same button, and each of these gets its own frame. The fixture counts clicks on
 * two buttons, and the tests vary what happens between press and release: release elsewhere,
 * blocking states, covering images, removal or destruction. A second fixture starts without an
 * event system, to test installing and removing one.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_find.h"
#include "tests/engine/ui/ui_scene_fixture.h"

namespace redline::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two buttons side by side in a panel, driven through real engine frames.
class ButtonClickTest : public UiSceneTest {
 protected:
  // Members are initialized in the order of their declaration, and later ones use earlier ones:
  // the panel needs the canvas, and AddButton needs the panel. Reordering the fields below would
  // read an unbound reference.
  ButtonClickTest()
      : events(EventSystem::Install(engine)),
        canvas(AddCanvas("Canvas")),
        panel(ui::AddRect(canvas, "Panel", ui::Filling())),
        play(AddButton("Play", {100, 100})),
        shop(AddButton("Shop", {300, 100})) {
    play.onClick += [this] { ++playClicks; };
    shop.onClick += [this] { ++shopClicks; };
  }

  Button& AddButton(const std::string& name, Vector2 at) {
    return ui::AddButton(panel, name, ui::Cornered(at, {100, 100}), "");
  }

  // The queued event takes effect in the frame that follows, so the press is fully handled when
  // this returns and a test can inspect or change state before the release.
  void Down(Vector2 at) {
    engine.input().QueuePointerDown(at);
    engine.Frame(kFrame);
  }
  void Up(Vector2 at) {
    engine.input().QueuePointerUp(at);
    engine.Frame(kFrame);
  }
  void Tap(Vector2 at) {
    Down(at);
    Up(at);
  }

  // Centres of the two buttons: a corner at (100, 100) and a size of 100 give (150, 150), and x =
  // 300 gives 350. The third point is outside both.
  static constexpr Vector2 kOnPlay{150, 150};
  static constexpr Vector2 kOnShop{350, 150};
  static constexpr Vector2 kEmpty{450, 800};
  EventSystem& events;
  GameObject& canvas;
  GameObject& panel;
  Button& play;
  Button& shop;
  int playClicks = 0;
  int shopClicks = 0;
};

TEST_F(ButtonClickTest, ReleaseOverThePressedButtonClicksOnceAndOnlyOnRelease) {
  Down(kOnPlay);
  EXPECT_EQ(playClicks, 0);
  EXPECT_TRUE(play.isPressed());
  EXPECT_EQ(events.pressed(), &play);
  engine.Frame(kFrame);  // held: nothing more happens
  Up(kOnPlay);
  EXPECT_EQ(playClicks, 1);
  EXPECT_FALSE(play.isPressed());
  engine.Frame(kFrame);
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(shopClicks, 0);
}

TEST_F(ButtonClickTest, ReleaseElsewhereCancels) {
  Down(kOnPlay);
  Up(kEmpty);
  Down(kOnPlay);
  Up(kOnShop);  // onto another button: neither clicks
  Down(kEmpty);
  Up(kOnPlay);  // pressed elsewhere, released over it
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(shopClicks, 0);
  EXPECT_FALSE(play.isPressed());
}

TEST_F(ButtonClickTest, PressOnALabelInsideTheButtonClicksTheButton) {
  // The text object has no Button of its own, so a press that hits it has to be passed up to the
  // parent.
  play.gameObject().CreateChild("Label").AddComponent<Text>().text = "PLAY";
  Tap(kOnPlay);
  EXPECT_EQ(playClicks, 1);
}

TEST_F(ButtonClickTest, OverlayOnTopTakesThePointer) {
  // The image has no click handler, yet it must stop the press from reaching the button, and the
  // pointer still counts as being over the UI.
  AddImage(panel, "Overlay", ui::Filling());
  Tap(kOnPlay);
  EXPECT_EQ(playClicks, 0);
  EXPECT_TRUE(engine.input().IsPointerOverUI());
}

TEST_F(ButtonClickTest, PointerOverUiFollowsTheHitTest) {
  engine.input().QueuePointerMove(kOnPlay);
  engine.Frame(kFrame);
  EXPECT_TRUE(engine.input().IsPointerOverUI());
  // The panel fills the canvas but shows nothing, so a point over the bare panel must not count as
  // UI.
  engine.input().QueuePointerMove(kEmpty);
  engine.Frame(kFrame);
  EXPECT_FALSE(engine.input().IsPointerOverUI());
}

// States that must stop a click, applied before the press or between press and release.
struct BlockCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; whatever they change
  // must come in as an argument.
  void (*apply)(Button& button, GameObject& panel);
};

// Lets GoogleTest print the case by name in failure messages instead of dumping its bytes.
void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonBlockedTest : public ButtonClickTest,
                          public ::testing::WithParamInterface<std::tuple<BlockCase, bool>> {};

TEST_P(ButtonBlockedTest, BlockedButtonDoesNotClick) {
  const auto& [block, whilePressed] = GetParam();
  // The state is applied either before the press or after the press frame. In the second case the
  // button has already taken the press and must drop it, so the release may neither click nor
  // leave it pressed.
  if (!whilePressed) block.apply(play, panel);
  Down(kOnPlay);
  if (whilePressed) block.apply(play, panel);
  Up(kOnPlay);
  EXPECT_EQ(playClicks, 0);
  EXPECT_FALSE(play.isPressed());
}

// Five states with two timings make ten tests, with names such as InactiveBefore and
// InactiveWhilePressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBlockedTest,
    ::testing::Combine(
        ::testing::Values(
            BlockCase{"NotInteractable", [](Button& b, GameObject&) { b.interactable = false; }},
            BlockCase{"Inactive", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
            BlockCase{"ParentInactive", [](Button&, GameObject& p) { p.SetActive(false); }},
            BlockCase{"ComponentDisabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
            BlockCase{"GroupNotInteractable",
                      [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>().interactable = false; }}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "WhilePressed" : "Before");
    });

TEST_F(ButtonClickTest, NotInteractableButtonStillSwallowsThePress) {
  // A disabled-looking button on top must not let the press reach what is under it.
  Button& underButton = ui::AddButton(canvas, "Under", ui::Cornered({100, 100}, {100, 100}), "");
  // Index 0 puts it before the panel among the canvas's children, hence underneath. Both buttons
  // cover the same rectangle, so only the order decides which one gets the press.
  underButton.gameObject().SetSiblingIndex(0);
  int underClicks = 0;
  underButton.onClick += [&] { ++underClicks; };
  play.interactable = false;
  Tap(kOnPlay);
  EXPECT_EQ(underClicks, 0);
  EXPECT_FALSE(play.isPressed());
}

TEST_F(ButtonClickTest, HandlerThatDeactivatesAndRemovesTheButtonIsSafe) {
  // The handler reads its own captured state after dropping every listener
  // and the button itself; the sanitizers catch it if that state is gone.
  std::string tag(40, 'x');
  std::string seenTag;
  play.onClick += [this, tag, &seenTag] {
    play.gameObject().SetActive(false);
    play.onClick.Clear();
    play.gameObject().RemoveComponent(play);
    seenTag = tag;
  };
  int later = 0;
  play.onClick += [&] { ++later; };  // still called: the click raises the listeners it started with
  Tap(kOnPlay);
  // The fixture's own listener was added first and has already counted when this handler clears
  // the list. The second tap finds no button and adds nothing.
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(seenTag, tag);
  EXPECT_EQ(later, 1);
  Tap(kOnPlay);
  EXPECT_EQ(playClicks, 1);
}

TEST_F(ButtonClickTest, DestroyedWhileHeldDoesNotClick) {
  Down(kOnPlay);
  scene().Destroy(play.gameObject());
  engine.Frame(kFrame);  // the destroy lands at the end of this frame
  Up(kOnPlay);
  EXPECT_EQ(playClicks, 0);
  // The event system must not hold on to the destroyed button. The reference to it is dead by now
  // too, so the test looks only at the counter and the event system.
  EXPECT_EQ(events.pressed(), nullptr);
}

TEST_F(ButtonClickTest, ClickOnToggleFlipsIt) {
  Image& image = AddImage(panel, "Sound", ui::Cornered({100, 300}, {100, 100}));
  auto& toggle = image.gameObject().AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged += [&](bool on) { seen.push_back(on); };
  Tap({150, 350});
  Tap({150, 350});
  // The first reported value is false, so a new toggle starts switched on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ButtonClickTest, ScriptTapsAButtonByName) {
  // A second, inactive "Shop" (a template copy) must not be the one chosen.
  GameObject& hidden = ui::AddRect(panel, "Shop", ui::Cornered({0, 600}, {50, 50}));
  hidden.AddComponent<Button>();
  // Placed first among the siblings, so a search in child order meets the inactive copy before the
  // real button.
  hidden.SetSiblingIndex(0);
  hidden.SetActive(false);

  Button* found = FindButton(scene(), "Shop");
  ASSERT_EQ(found, &shop);
  const Vector2 centre = ScreenCenter(*found->gameObject().GetComponent<RectTransform>());
  EXPECT_EQ(centre, Vector2(350, 150));
  Tap(centre);
  EXPECT_EQ(shopClicks, 1);
  EXPECT_EQ(FindButton(scene(), "Missing"), nullptr);
}

}  // namespace
}  // namespace redline::testing

namespace redline::testing {
namespace {

// Kept apart from the button fixture, whose constructor already installs an event system; this
// test needs to begin with none.
class EventSystemInstallTest : public UiSceneTest {};

TEST_F(EventSystemInstallTest, OnlyTheInstalledSystemRoutesPressesAndTakingItOffLeavesTheUiDeaf) {
  int clicks = 0;
  GameObject& canvas = AddCanvas("Canvas");
  Button& button = ui::AddButton(canvas, "Play", ui::Cornered({100, 100}, {100, 100}), "");
  button.onClick += [&clicks] { ++clicks; };
  // Uses one frame for the press and one for the release. It runs once with a system installed and
  // once without, so the click count must rise by one and then stay.
  auto tap = [this] {
    engine.input().QueuePointerDown({150, 150});
    engine.Frame(kFrame);
    engine.input().QueuePointerUp({150, 150});
    engine.Frame(kFrame);
  };
  EXPECT_EQ(EventSystem::Find(engine), nullptr);
  EventSystem& first = EventSystem::Install(engine);
  EventSystem& second = EventSystem::Install(engine);  // replaces the first
  EXPECT_EQ(EventSystem::Find(engine), &second);
  // Removal applies only if the given system is the installed one, so a replaced system cannot
  // take its successor down.
  EventSystem::Uninstall(engine, first);  // not the one installed: nothing changes
  tap();
  EXPECT_EQ(clicks, 1) << "one system routes the tap, once";
  EXPECT_TRUE(engine.input().IsPointerOverUIAt({150, 150}));

  EventSystem::Uninstall(engine, second);
  EXPECT_EQ(EventSystem::Find(engine), nullptr);
  tap();
  EXPECT_EQ(clicks, 1);
  // The button is still there, but without an event system no hit test answers, so the same point
  // no longer counts as UI.
  EXPECT_FALSE(engine.input().IsPointerOverUIAt({150, 150}));
}

}  // namespace
}  // namespace redline::testing
