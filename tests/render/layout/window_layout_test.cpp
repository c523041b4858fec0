// The game as the app runs it, in a real window resized to phone, tablet and
// desktop proportions, with the advert banner up: on the garage, the tuning
// screen and both result screens every element lies inside the window and a
// press at its centre reaches it (for a button: the window's own mouse
// events press exactly that button), so nothing is cut off and the banner
// covers nothing of the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/adverts/ad_overlay.h"
#include "app/game_window.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"
#include "game/scenes/loader_scene.h"
#include "game/screens/tutorial_manager.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "render/platform/window.h"
#include "tests/support/reset_toolkit.h"
#include "tests/support/temp_store.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::app::testing {
namespace {

struct WindowSize {
  int width, height;
};

// Phones, a tablet, desktop windows wider than the portrait layout, and a
// window a little taller than it.
constexpr WindowSize kSizes[] = {{540, 960},  {600, 1300},  {768, 1024}, {1080, 1920},
                                 {1280, 720}, {1920, 1080}, {880, 495},  {540, 1020}};

std::string SizeName(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

bool Under(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

bool Visible(const Graphic& graphic) {
  if (!graphic.isActiveAndEnabled() || graphic.color.a <= 0.0f) return false;
  const auto* text = dynamic_cast<const Text*>(&graphic);
  return text == nullptr || !text->text.empty();
}

class WindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the suite runs under xvfb-run in CI)";
    std::string why;
    window_ = GameWindow::Open({.vsync = false, .acceptInput = true, .sound = false, .overlay = false}, &why);
    if (!window_) GTEST_SKIP() << "no game window: " << why;
    // The desktop's own pointer stays out of it: a window grown under the
    // pointer would report motion that carries a press elsewhere.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);

    // A player past the tutorial who has raced once: every button is open.
    while (GlobalManager::GetTutorialState() < TutorialManager::kStageCount - 1)
      GlobalManager::SetTutorialStateDone();
    GlobalManager::SetRaceDone();
    GlobalManager::SetMoney(100000);

    redline::testing::ResetToolkit();
    GlobalManager::ResetEvents();
    services_.Install();
    // Interstitials would cover the screen under test.
    services_.AdNetwork().SetReadinessOverride(toolkit::local::AdKind::Interstitial, false);
    toolkit::ToolkitClock::SetSource([this] {
      return toolkit::ToolkitClock::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) +
             std::chrono::duration_cast<toolkit::ToolkitClock::TimePoint::duration>(
                 std::chrono::duration<double>(engine_.unscaledClock()));
    });
    engine_.serviceUpdates.push_back([this] { services_.Update(); });
    EventSystem::Install(engine_);
    engine_.sceneLoaded.push_back([this](Scene& scene) { BuildAdOverlay(scene, services_.AdNetwork(), {}); });
    window_->Attach(engine_);
    engine_.LoadScene(kLoaderSceneName,
                      [](Scene& scene) { BuildLoaderScene(scene, LoadGameSettingsAsset()); });
  }

  void TearDown() override {
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    window_.reset();
    toolkit::ToolkitClock::SetSource({});
    redline::testing::ResetToolkit();
    GlobalManager::ResetEvents();
  }

  Scene& scene() { return engine_.scene(); }
  GameObject& Object(const char* name) {
    GameObject* object = scene().Find(name);
    if (object == nullptr) throw std::invalid_argument(std::string("no object named ") + name);
    return *object;
  }
  bool Active(const char* name) { return Object(name).activeInHierarchy(); }

  // Frames as the window loop runs them: the window's events, then the frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      window_->PollEvents();
      engine_.Frame(1.0f / 60.0f);
    }
  }
  void Seconds(float seconds) { Frames(int(std::lround(seconds * 60.0f))); }
  // The same frames without drawing them: the race between two checks.
  void UndrawnSeconds(float seconds) {
    window_->Detach();
    Seconds(seconds);
    window_->Attach(engine_);
  }

  void Resize(WindowSize size) {
    SDL_Window* handle = window_->window().handle();
    SDL_SetWindowSize(handle, size.width, size.height);
    // A loaded machine may take a while to answer: 10 s at most.
    const Vector2 wanted{float(size.width), float(size.height)};
    for (int tries = 0; tries < 2000 && window_->window().windowSize() != wanted; ++tries) {
      window_->PollEvents();
      SDL_Delay(5);
    }
    window_->SyncScreen();
    Frames(2);  // the canvases follow the new size
  }

  // A mouse button event at `screen` (pixels, origin bottom-left) as the
  // desktop delivers it, in window units from the top-left.
  void PushMouse(Uint32 type, Vector2 screen) {
    const Vector2 windowSize = window_->window().windowSize();
    const Vector2 drawable = window_->window().drawableSize();
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window_->window().handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = int(std::floor(screen.x * windowSize.x / drawable.x));
    event.button.y = int(std::floor((drawable.y - screen.y) * windowSize.y / drawable.y));
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  // A click through the window on the centre of `name`, down and up a frame apart.
  void Click(const char* name) {
    const Vector2 at = ScreenCenter(Object(name));
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Frames(1);
  }

  // Whether a press through the window at the button's centre presses it.
  // The press is then let go without a click: the button is made
  // unpressable for the release and given back its state.
  bool PressReaches(Button& button) {
    const Vector2 at = ScreenCenter(button.gameObject());
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    const bool reached = EventSystem::Find(engine_)->pressed() == &button;
    const bool interactable = button.interactable;
    button.interactable = false;
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Frames(1);
    button.interactable = interactable;
    return reached;
  }

  // Every fault of the screen made of `roots` at the current window size:
  // an element reaching out of the window, an element whose centre a press
  // would not reach, a button the window's press misses.
  std::vector<std::string> LayoutFaults(const std::vector<const char*>& roots) {
    const Vector2 screen = engine_.input().screenSize;
    constexpr float kSlack = 1.0f;  // pixels of rounding
    std::vector<GameObject*> rootObjects;
    for (const char* name : roots) rootObjects.push_back(&Object(name));
    const auto inProbedScreen = [&](const GameObject& object) {
      for (const GameObject* root : rootObjects)
        if (Under(object, *root)) return true;
      return false;
    };
    std::vector<std::string> faults;
    std::vector<Button*> buttons;
    for (GameObject* root : rootObjects) {
      for (Graphic* graphic : root->GetComponentsInChildren<Graphic>()) {
        if (!Visible(*graphic)) continue;
        const auto* rect = graphic->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const std::string name = graphic->gameObject().name();
        const Rect box = rect->ScreenRect();
        if (box.min.x < -kSlack || box.min.y < -kSlack || box.max.x > screen.x + kSlack ||
            box.max.y > screen.y + kSlack)
          faults.push_back(name + " reaches out of the window");
        Graphic* hit = RaycastTopmost(scene(), ScreenCenter(*rect));
        // Buttons take presses; a slider here only shows a value.
        auto* owner = dynamic_cast<Button*>(SelectableFor(graphic));
        if (owner != nullptr) {
          if (hit == nullptr || SelectableFor(hit) != owner)
            faults.push_back(name + " is covered by " +
                             (hit ? hit->gameObject().name() : std::string("nothing")));
        } else if (hit != nullptr && !inProbedScreen(hit->gameObject())) {
          faults.push_back(name + " is covered by " + hit->gameObject().name());
        }
      }
      for (Button* button : root->GetComponentsInChildren<Button>())
        if (button->isActiveAndEnabled() && button->IsInteractable()) buttons.push_back(button);
    }
    for (Button* button : buttons)
      if (!PressReaches(*button))
        faults.push_back(button->gameObject().name() + " is not pressed by a click on it");
    return faults;
  }

  void ExpectLaidOutAtEverySize(const std::vector<const char*>& roots) {
    for (WindowSize size : kSizes) {
      Resize(size);
      ASSERT_EQ(engine_.input().screenSize, Vector2(float(size.width), float(size.height)))
          << "the window did not take the size " << SizeName(size);
      ASSERT_TRUE(Active("AdBanner"));
      for (const std::string& fault : LayoutFaults(roots)) ADD_FAILURE() << SizeName(size) << ": " << fault;
    }
    Resize(kSizes[0]);
  }

  redline::testing::TempStore save_;
  toolkit::local::LocalServices services_{{save_.dir().path(), {}, toolkit::DependencyStatus::Available}};
  Engine engine_;
  std::unique_ptr<GameWindow> window_;
};

TEST_F(WindowLayoutTest, GarageTuningAndResultScreensFitAndTakePressesAtEverySize) {
  Seconds(2.5f);
  ASSERT_EQ(scene().name(), kGameSceneName);
  ASSERT_TRUE(Active("AdBanner")) << "the banner is up two seconds after the start";

  SCOPED_TRACE("garage");
  ExpectLaidOutAtEverySize({"MainScreen", "RaceScreen", "UpgradesPanel", "StaminaPanel", "WalletPanel"});

  Click("TuningButton");
  Seconds(1.3f);  // past the first visit's tip
  ASSERT_TRUE(Active("TuningScreen"));
  {
    SCOPED_TRACE("tuning");
    ExpectLaidOutAtEverySize({"TuningScreen", "WalletPanel"});
  }
  Click("TuningBackButton");
  Seconds(0.5f);

  // The two levels the first race asks for, then a race the bike wins.
  Click("UpgradeStaminaButton");
  Click("UpgradePowerButton");
  Click("RaceButton");
  UndrawnSeconds(14.5f);
  ASSERT_TRUE(Active("WinScreen"));
  {
    SCOPED_TRACE("win");
    ExpectLaidOutAtEverySize({"WinScreen", "WalletPanel"});
  }
  Click("WinClaimButton");
  Seconds(2.5f);

  // The next race asks for more than the bike has.
  ASSERT_TRUE(Active("RaceButton"));
  Click("RaceButton");
  UndrawnSeconds(14.5f);
  ASSERT_TRUE(Active("LoseScreen"));
  SCOPED_TRACE("lose");
  ExpectLaidOutAtEverySize({"LoseScreen", "WalletPanel"});
}

}  // namespace
}  // namespace redline::app::testing
