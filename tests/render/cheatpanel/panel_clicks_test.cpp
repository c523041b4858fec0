// The panel driven through ImGui without a GL context: ImGui's core lays
// the window out and takes a pointer that the test places by hand.
#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "engine/ui/rect_transform.h"
#include "render/cheatpanel/draw_cheat_panel.h"
#include "render/cheatpanel/panel_window_area.h"
#include "tests/cheatpanel/cheat_panel_fixture.h"

namespace redline::render {
namespace {

constexpr Vector2 kScreen{540.0f, 960.0f};

// An ImGui context with a built font and no renderer: frames lay out and
// take input, and their draw lists are simply dropped.
class HeadlessImGui {
 public:
  HeadlessImGui() : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kScreen.x, kScreen.y);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  ~HeadlessImGui() { ImGui::DestroyContext(context_); }
  HeadlessImGui(const HeadlessImGui&) = delete;
  HeadlessImGui& operator=(const HeadlessImGui&) = delete;

  // Like the game window, ends the frame even when a panel callback throws
  // (and then rethrows).
  std::optional<WindowArea> Frame(Vector2 pointer = {-1.0f, -1.0f}, bool down = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer.x, pointer.y);
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    struct EndsFrame {
      ~EndsFrame() { ImGui::Render(); }
    } endsFrame;
    return DrawCheatPanel({kScreen, Vector2(1.0f)});
  }

  static ImGuiWindow* PanelWindow() { return ImGui::FindWindowByName("Cheats"); }

  // The child window that scrolls the entries.
  static ImGuiWindow* EntriesWindow() {
    const ImGuiWindow* panel = PanelWindow();
    for (ImGuiWindow* window : GImGui->Windows)
      if (panel && window->ParentWindow == panel) return window;
    return nullptr;
  }

  // Inside the Close button at the title bar's right end, as last laid out.
  static Vector2 ClosePoint() {
    const ImGuiWindow* panel = PanelWindow();
    if (!panel) return Vector2(-1.0f);
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    return {panel->Pos.x + panel->Size.x - padding.x - 3.0f, panel->Pos.y + padding.y + 3.0f};
  }

  // Frames with the pointer up until the panel's opening gesture is surely over.
  void SettleOpening() {
    for (int frame = 0; frame < 40; ++frame) Frame();
  }

  // Where ImGui lays out the control `label` of entry `index`: the pointer
  // runs down the list at `across` of its width until ImGui hovers it (the
  // opening gesture over).
  std::optional<Vector2> ControlOfEntry(int index, const char* label, float across = 0.5f) {
    Frame();
    ImGuiWindow* entries = EntriesWindow();
    if (!entries) return std::nullopt;
    const ImGuiID id = ImHashStr(label, 0, entries->GetIDNoKeepAlive(index));
    const float x = entries->Pos.x + entries->Size.x * across;
    for (float y = entries->Pos.y; y < entries->Pos.y + entries->Size.y; y += 2.0f) {
      Frame({x, y});
      if (GImGui->HoveredId == id) return Vector2(x, y);
    }
    return std::nullopt;
  }

  void Click(Vector2 at) {
    Frame(at, true);
    Frame(at, false);
  }

 private:
  ImGuiContext* context_;
};

class PanelClicksTest : public testing::CheatPanelTest {
 protected:
  HeadlessImGui imgui;
};

TEST_F(PanelClicksTest, TheWindowLiesOverThePanelRootOnlyWhileThePanelIsOpen) {
  cheats::CheatMenuCanvas& panel = Start();
  EXPECT_FALSE(imgui.Frame()) << "a closed panel draws no window";
  Open(panel);
  const std::optional<WindowArea> area = imgui.Frame();
  ASSERT_TRUE(area);
  const WindowArea expected =
      ScreenRectToWindowArea(PlaceOnScreen(*panel.cheatPanelRoot).ScreenRect(), kScreen, Vector2(1.0f));
  const ImGuiWindow* window = ImGui::FindWindowByName("Cheats");
  constexpr float kWholeUnit = 1.0f;  // ImGui rounds a window's place and size down to whole units
  ASSERT_NE(window, nullptr);
  EXPECT_NEAR(window->Pos.x, expected.topLeft.x, kWholeUnit);
  EXPECT_NEAR(window->Pos.y, expected.topLeft.y, kWholeUnit);
  EXPECT_NEAR(window->Size.x, expected.size.x, kWholeUnit);
  EXPECT_NEAR(window->Size.y, expected.size.y, kWholeUnit);
}

TEST_F(PanelClicksTest, ClickingCloseClosesThePanelThroughItsCloseButton) {
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  int closeClicks = 0;
  panel.closeButton->onClick.Add([&] { ++closeClicks; });
  imgui.SettleOpening();
  imgui.Click(HeadlessImGui::ClosePoint());
  EXPECT_EQ(closeClicks, 1);
  EXPECT_FALSE(panel.IsPanelShown());
  EXPECT_FALSE(imgui.Frame()) << "the next frame draws no window";
}

// Close sits in the title bar: scrolled to the end of a long list, it is
// still where it was.
TEST_F(PanelClicksTest, CloseStaysInTheTitleBarWhenTheEntriesScroll) {
  for (int line = 0; line < 60; ++line)
    content->AddWidget(std::make_shared<cheats::CheatMenuSeparator::Data>("line " + std::to_string(line)));
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  imgui.SettleOpening();
  const ImGuiWindow* entries = HeadlessImGui::EntriesWindow();
  ASSERT_NE(entries, nullptr);
  const Vector2 inList{entries->Pos.x + entries->Size.x * 0.5f, entries->Pos.y + entries->Size.y * 0.5f};
  for (int frame = 0; frame < 20; ++frame) {
    ImGui::GetIO().MouseWheel = -20.0f;
    imgui.Frame(inList);
  }
  ASSERT_GT(entries->Scroll.y, 0.0f) << "the list scrolled";
  ASSERT_FLOAT_EQ(entries->Scroll.y, entries->ScrollMax.y);
  imgui.Click(HeadlessImGui::ClosePoint());
  EXPECT_FALSE(panel.IsPanelShown());
}

// At any opacity its own sliders can give it (Ctrl+click takes a typed
// value, which the slider keeps in range), the panel is drawn and closes.
TEST_F(PanelClicksTest, ThePanelStaysDrawnAndClosableAtEveryOpacity) {
  for (float alpha : {0.0f, -5.0f, 0.05f}) {
    SCOPED_TRACE(alpha);
    cheats::CheatMenuCanvas& panel = Start();
    Open(panel);
    panel.cheatPanelCanvasGroup->alpha = alpha;
    imgui.SettleOpening();
    const ImGuiWindow* window = HeadlessImGui::PanelWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->SkipItems) << "ImGui draws the window";
    ASSERT_NE(HeadlessImGui::EntriesWindow(), nullptr);
    EXPECT_FALSE(HeadlessImGui::EntriesWindow()->SkipItems) << "and its entries";
    imgui.Click(HeadlessImGui::ClosePoint());
    EXPECT_FALSE(panel.IsPanelShown());
    EXPECT_TRUE(panel.openButton->gameObject().activeSelf()) << "the open button is back";
  }
}

// A double tap on the open button: the second tap lands where an entry
// opens. The press that opens the panel and the rest of its gesture reach
// no entry; a press after it does.
TEST_F(PanelClicksTest, TheGestureThatOpensThePanelPressesNoEntry) {
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  imgui.SettleOpening();
  const std::optional<Vector2> unlockAll = imgui.ControlOfEntry(1, "Unlock all###button");
  ASSERT_TRUE(unlockAll);
  panel.HideCheatPanel();
  imgui.Frame();

  Open(panel);
  for (int frame = 0; frame < 9; ++frame) imgui.Frame();  // 150 ms after the tap that opened it
  imgui.Click(*unlockAll);
  EXPECT_EQ(content->unlocks, 0) << "the second tap of the double tap";
  for (int frame = 0; frame < 40; ++frame) imgui.Frame(*unlockAll, true);  // begun in the gesture, held past it
  imgui.Frame(*unlockAll, false);
  EXPECT_EQ(content->unlocks, 0) << "a press begun within the gesture";

  imgui.Click(*unlockAll);
  EXPECT_EQ(content->unlocks, 1) << "once the gesture is over, the entry takes a press";
}

// The confirmation opens under its button: a second tap where the button
// was only asks again, and nothing is deleted until Confirm is pressed.
TEST_F(PanelClicksTest, ClearProgressDeletesNothingUntilItsConfirmIsPressed) {
  save.store().SetInt("MONEY", 77);
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  imgui.SettleOpening();
  const std::optional<Vector2> clear = imgui.ControlOfEntry(2, "Clear progress###button");
  ASSERT_TRUE(clear);
  imgui.Click(*clear);
  imgui.Click(*clear);
  const auto& entry = WidgetAt<cheats::CheatMenuButton>(panel, 2);
  EXPECT_TRUE(entry.IsAskingConfirmation());
  EXPECT_EQ(save.store().Keys().size(), 1u);
  EXPECT_FALSE(engine.quitRequested());

  const std::optional<Vector2> cancel = imgui.ControlOfEntry(2, "Cancel###cancel", 0.25f);
  ASSERT_TRUE(cancel);
  ASSERT_GT(cancel->y, clear->y) << "the answers open under the button";
  imgui.Click(*cancel);
  EXPECT_FALSE(entry.IsAskingConfirmation());
  EXPECT_EQ(save.store().Keys().size(), 1u);

  imgui.Click(*clear);
  const std::optional<Vector2> confirm = imgui.ControlOfEntry(2, "Confirm###confirm", 0.75f);
  ASSERT_TRUE(confirm);
  imgui.Click(*confirm);
  EXPECT_TRUE(save.store().Keys().empty());
  EXPECT_TRUE(engine.quitRequested());
}

// A value longer than the panel is wide (a saved bike record) wraps at its
// edge instead of running past it.
TEST_F(PanelClicksTest, LongTextsWrapAtThePanelsEdge) {
  std::string record = "Bike_0 = ";
  for (int i = 0; i < 40; ++i) record += "{\"upgrades\":[1,2,3]} ";
  content->AddWidget(std::make_shared<cheats::CheatMenuSeparator::Data>(record));
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  imgui.Frame();
  imgui.Frame();
  const ImGuiWindow* entries = HeadlessImGui::EntriesWindow();
  ASSERT_NE(entries, nullptr);
  EXPECT_LE(entries->ContentSize.x, entries->Size.x) << "nothing runs past the panel's edge";
  EXPECT_FLOAT_EQ(entries->ScrollMax.x, 0.0f);
}

// ImGui's own checks abort on misuse (unbalanced IDs, combos, windows; slider
// bounds it cannot handle): every kind of entry, at its edges, draws clean.
TEST_F(PanelClicksTest, EveryKindOfEntryDrawsWithinImGuisRules) {
  using namespace cheats;
  content->AddWidget(std::make_shared<CheatMenuSlider::Data>([](float) {}, "Unbounded", -FLT_MAX, FLT_MAX, 0.0f));
  content->AddWidget(std::make_shared<CheatMenuDropdown::Data>([](int) {}, "Nothing to choose",
                                                               std::initializer_list<std::string>{}));
  content->AddWidget(std::make_shared<CheatMenuDropdown::Data>([](int) {}, "Levels", std::vector<int>{1, 2, 3}));
  content->AddWidget(std::make_shared<CheatMenuInputField::Data>([](const std::string&) {}, "Money",
                                                                 InputField::ContentType::Integer));
  content->AddWidget(std::make_shared<CheatMenuColorPicker::Data>([](Color) {}, "Tint", Color(1, 0, 0, 1)));
  content->AddWidget(std::make_shared<CheatMenuButton::Data>([] {}, ""));
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(imgui.Frame());
}

// ImGui checks its window stack when a frame ends: an unbalanced one aborts.
TEST_F(PanelClicksTest, ACallbackThatThrowsLeavesTheNextFrameWhole) {
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  panel.closeButton->onClick.Add([] { throw std::runtime_error("a project callback failed"); });
  imgui.SettleOpening();
  const Vector2 close = HeadlessImGui::ClosePoint();
  imgui.Frame(close, true);
  EXPECT_THROW(imgui.Frame(close, false), std::runtime_error);
  Open(panel);  // the close went through before the listener threw
  EXPECT_TRUE(imgui.Frame()) << "the panel is drawn again";
}

TEST_F(PanelClicksTest, APressOnTheWindowIsImGuisToKeep) {
  cheats::CheatMenuCanvas& panel = Start();
  Open(panel);
  const std::optional<WindowArea> area = imgui.Frame();
  ASSERT_TRUE(area);
  const Vector2 inside = area->topLeft + area->size * 0.5f;
  imgui.Frame(inside, false);
  imgui.Frame(inside, true);
  EXPECT_TRUE(ImGui::GetIO().WantCaptureMouse) << "the game window keeps this press from the game";
}

}  // namespace
}  // namespace redline::render
