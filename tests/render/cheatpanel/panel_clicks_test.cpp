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

  // Where the window's first item (the Close button) was laid out last frame.
  static Vector2 FirstItemOf(const char* window) {
    const ImGuiWindow* found = ImGui::FindWindowByName(window);
    if (!found) return Vector2(-1.0f);
    return {found->DC.CursorStartPos.x, found->DC.CursorStartPos.y};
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
  imgui.Frame();
  const Vector2 close = HeadlessImGui::FirstItemOf("Cheats") + Vector2(4.0f);
  imgui.Click(close);
  EXPECT_EQ(closeClicks, 1);
  EXPECT_FALSE(panel.IsPanelShown());
  EXPECT_FALSE(imgui.Frame()) << "the next frame draws no window";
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
  imgui.Frame();
  const Vector2 close = HeadlessImGui::FirstItemOf("Cheats") + Vector2(4.0f);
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
