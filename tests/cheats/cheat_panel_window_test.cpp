// The cheat panel in the real game window (skipped without a display): the
// shipped game scene with the panel of a --cheats run, SDL's own pointer
// moved over the window and its button events fed through the window's
// event loop, so the presses go the way a player's do: through the overlay
// gate, into ImGui or the game.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/cheats/game_cheat_actions.h"
#include "app/cheats/game_cheat_content.h"
#include "app/game_window.h"
#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "cheatpanel/cheats_manager.h"
#include "engine/ui/rect_transform.h"
#include "render/platform/window.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

using redline::cheats::CheatMenuButton;
using redline::cheats::CheatMenuCanvas;
using redline::cheats::CheatsManager;

// About 150 ms at the game's 60 frames a second.
constexpr int kDoubleTapGapFrames = 9;
// Longer than the gesture that opens the panel lasts.
constexpr int kGestureOverFrames = 40;

class CheatPanelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window_ = app::GameWindow::Open({.vsync = false, .acceptInput = true, .sound = false, .overlay = true}, &why);
    if (!window_) GTEST_SKIP() << "no game window: " << why;
    window_->Attach(dyno.engine());
    CheatsManager::Initialize(std::make_shared<app::cheats::GameCheatContent>(nullptr));
    Frames(3);
  }
  void TearDown() override {
    CheatsManager::Deinitialize();
    if (window_) window_->Detach();
  }

  SDL_Window* sdl() const { return window_->window().handle(); }
  // The panel of this scene (a reload or a quit would take it away).
  CheatMenuCanvas& panel() {
    CheatMenuCanvas* standing = CheatsManager::Panel();
    if (!standing) throw std::logic_error("the cheat panel is gone");
    return *standing;
  }

  // The window's frame loop: its events, then one game frame (which draws).
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      window_->PollEvents();
      window_->SyncScreen();
      dyno.Frame();
    }
  }

  // Window units (origin top-left) of a point of the UI (pixels, origin bottom-left).
  Vector2 WindowPointOf(Vector2 screen) const {
    const Vector2 ratio = window_->window().drawableSize() / window_->window().windowSize();
    return {screen.x / ratio.x, (window_->window().drawableSize().y - screen.y) / ratio.y};
  }
  Vector2 WindowPointOf(const GameObject& object) const {
    return WindowPointOf(PlaceOnScreen(object).ScreenRect().center());
  }

  void Button(Uint32 type, Vector2 at) {
    SDL_WarpMouseInWindow(sdl(), int(at.x), int(at.y));
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(sdl());
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = int(at.x);
    event.button.y = int(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  // A finger's tap: down in one frame, up in the next.
  void Tap(Vector2 at) {
    Button(SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    Button(SDL_MOUSEBUTTONUP, at);
    Frames(1);
  }

  // A drag as a finger makes it, in ten steps.
  void Drag(Vector2 from, Vector2 to) {
    Button(SDL_MOUSEBUTTONDOWN, from);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
      const Vector2 at = from + (to - from) * (float(step) / 10.0f);
      SDL_WarpMouseInWindow(sdl(), int(at.x), int(at.y));
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.windowID = SDL_GetWindowID(sdl());
      motion.motion.x = int(at.x);
      motion.motion.y = int(at.y);
      motion.motion.state = SDL_BUTTON_LMASK;
      ASSERT_EQ(SDL_PushEvent(&motion), 1);
      Frames(1);
    }
    Button(SDL_MOUSEBUTTONUP, to);
    Frames(1);
  }

  Vector2 OpenButtonPoint() { return WindowPointOf(panel().openButton->gameObject()); }

  void DragOpenButtonTo(Vector2 to) {
    Drag(OpenButtonPoint(), to);
    ASSERT_FALSE(panel().IsPanelShown()) << "a drag does not open the panel";
    ASSERT_NEAR(OpenButtonPoint().x, to.x, 2.0f);
    ASSERT_NEAR(OpenButtonPoint().y, to.y, 2.0f);
  }

  void OpenPanel() {
    Tap(OpenButtonPoint());
    ASSERT_TRUE(panel().IsPanelShown());
  }

  void ClosePanel() {
    Tap(ClosePoint());
    ASSERT_FALSE(panel().IsPanelShown());
    Frames(2);  // ImGui lets go of the pointer a frame after its window goes
  }

  // Where ImGui lays out the control `label` of entry `index` (window
  // units): the pointer runs down the list's middle until ImGui hovers it.
  std::optional<Vector2> EntryButton(int index, const char* label) {
    const ImGuiWindow* cheats = ImGui::FindWindowByName("Cheats");
    ImGuiWindow* entries = nullptr;
    for (ImGuiWindow* window : GImGui->Windows)
      if (cheats && window->ParentWindow == cheats) entries = window;
    if (!entries) return std::nullopt;
    const ImGuiID id = ImHashStr(label, 0, entries->GetIDNoKeepAlive(index));
    const float x = entries->Pos.x + entries->Size.x * 0.5f;
    for (float y = entries->Pos.y; y < entries->Pos.y + entries->Size.y * 0.4f; y += 3.0f) {
      SDL_WarpMouseInWindow(sdl(), int(x), int(y));
      Frames(1);
      if (GImGui->HoveredId == id) return Vector2(x, y);
    }
    return std::nullopt;
  }

  CheatMenuButton& ButtonEntry(const std::string& text) {
    for (const Ref<redline::cheats::Widget>& widget : panel().widgets)
      if (auto* entry = dynamic_cast<CheatMenuButton*>(widget.get()); entry && entry->currentData->text == text)
        return *entry;
    throw std::invalid_argument("no cheat entry " + text);
  }

  // Inside Close at the right end of the panel's title bar, as ImGui laid it out.
  static Vector2 ClosePoint() {
    const ImGuiWindow* window = ImGui::FindWindowByName("Cheats");
    if (!window) return Vector2(-1.0f);
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    return {window->Pos.x + window->Size.x - padding.x - 4.0f, window->Pos.y + padding.y + 4.0f};
  }

  std::string Saved(const char* key) { return dyno.store().Describe(key).value_or("<unset>"); }

  DynoScene dyno{ReturningPlayer(500)};
  std::unique_ptr<app::GameWindow> window_;
};

// Two taps 150 ms apart on the open button: where it stands by default, 30 px
// lower, and dragged over where an entry opens ("Unlock all", then "Clear
// progress", which deletes the save). No entry runs; a tap on one once the
// opening gesture is over does.
TEST_F(CheatPanelWindowTest, ADoubleTapOnTheOpenButtonPressesNoEntryThatOpensUnderIt) {
  const Vector2 dev = OpenButtonPoint();
  OpenPanel();
  Frames(kGestureOverFrames);
  const std::optional<Vector2> unlockAll = EntryButton(1, "Unlock all###button");
  const std::optional<Vector2> clear = EntryButton(2, "Clear progress###button");
  ASSERT_TRUE(unlockAll && clear);
  ClosePanel();

  for (const Vector2 entry : {dev, dev + Vector2(0.0f, 30.0f), *unlockAll, *clear}) {
    SCOPED_TRACE(entry.y);
    if (glm::length(entry - OpenButtonPoint()) > 1.0f) DragOpenButtonTo(entry);
    Tap(entry);
    ASSERT_TRUE(panel().IsPanelShown()) << "the first tap opens the panel";
    Frames(kDoubleTapGapFrames);
    Tap(entry);
    Frames(2);
    EXPECT_EQ(Saved("LEVEL"), "<unset>") << "Unlock all did not run";
    EXPECT_FALSE(ButtonEntry("Clear progress").IsAskingConfirmation());
    EXPECT_FALSE(dyno.engine().quitRequested());
    EXPECT_EQ(Saved("MONEY"), "500");
    EXPECT_TRUE(panel().IsPanelShown());
    Frames(kGestureOverFrames);  // Close too waits for the gesture's end
    ClosePanel();
  }

  OpenPanel();
  Frames(kGestureOverFrames);
  Tap(*unlockAll);
  Frames(2);
  EXPECT_EQ(Saved("LEVEL"), std::to_string(app::cheats::LastBikeIndex())) << "the entry takes a later tap";
}

// "Alpha cheat menu" at 0: the panel stays drawn with Close in reach, and
// once closed the open button is back and the game gets its presses again.
TEST_F(CheatPanelWindowTest, AtZeroOpacityThePanelStillClosesAndGivesTheScreenBack) {
  OpenPanel();
  Frames(kGestureOverFrames);
  // What the window's slider calls when dragged to its left end.
  for (const Ref<redline::cheats::Widget>& widget : panel().widgets)
    if (auto* slider = dynamic_cast<redline::cheats::CheatMenuSlider*>(widget.get());
        slider && slider->currentData->textHeader == "Alpha cheat menu")
      slider->slider->SetValue(0.0f);
  ASSERT_FLOAT_EQ(panel().cheatPanelCanvasGroup->alpha, 0.0f);
  Frames(2);
  Tap(ClosePoint());
  Frames(2);
  EXPECT_FALSE(panel().IsPanelShown());
  EXPECT_TRUE(panel().openButton->gameObject().activeInHierarchy());

  // A press on the bike where the panel lay revs it.
  const Vector2 onScreen = PlaceOnScreen(*panel().cheatPanelRoot).ScreenRect().center();
  ASSERT_FALSE(dyno.engine().input().IsPointerOverUIAt(onScreen)) << "no garage control lies there";
  const Vector2 bike = WindowPointOf(onScreen);
  const int idleRpm = dyno.player().rpm;
  Button(SDL_MOUSEBUTTONDOWN, bike);
  Frames(30);
  EXPECT_GT(dyno.player().rpm, idleRpm);
  Button(SDL_MOUSEBUTTONUP, bike);
  Frames(1);
}

}  // namespace
}  // namespace redline::testing
