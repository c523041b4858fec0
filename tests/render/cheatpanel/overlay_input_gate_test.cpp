// The gate in front of the game's SDL input, as the game window uses it:
// what passes goes on to SdlInput and the engine's pointer.
#include "render/imgui/overlay_input_gate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "render/platform/sdl_input.h"

namespace redline::render {
namespace {

constexpr Vector2 kWindow{540.0f, 960.0f};
constexpr OverlayFocus kOverlayFree{false, false, std::nullopt};
constexpr OverlayFocus kOverlayHovered{true, false, std::nullopt};
constexpr OverlayFocus kOverlayTyping{false, true, std::nullopt};

SDL_Event Mouse(Uint32 type, int x = 270, int y = 480) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Space(Uint32 type, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = SDLK_SPACE;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

struct Step {
  SDL_Event event;
  OverlayFocus focus;
};

struct GateCase {
  std::string name;
  std::vector<Step> steps;
  bool gamePressed;  // the engine's pointer went down at some step
  bool gameHeldAtEnd;
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class OverlayInputGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(OverlayInputGateTest, PressesTheOverlayTakesStayOffTheGameAndReleasesFollowTheirPress) {
  const GateCase& c = GetParam();
  Input input;
  SdlInput sdl;
  OverlayInputGate gate;
  bool pressed = false;
  for (const Step& step : c.steps) {
    if (gate.PassesToGame(step.event, step.focus, kWindow)) sdl.Handle(step.event, input, kWindow, kWindow);
    input.BeginFrame();
    pressed = pressed || input.GetMouseButtonDown();
  }
  EXPECT_EQ(pressed, c.gamePressed);
  EXPECT_EQ(input.GetMouseButton(), c.gameHeldAtEnd);
}

// The panel's window over the middle of the screen, for touches that land
// before the overlay has seen the pointer there.
const OverlayFocus kPanelShown{false, false, WindowArea{{100.0f, 100.0f}, {340.0f, 600.0f}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayInputGateTest,
    ::testing::Values(
        GateCase{"AClickOnTheOverlayNeverReachesTheGame",
                 {{Mouse(SDL_MOUSEBUTTONDOWN), kOverlayHovered}, {Mouse(SDL_MOUSEBUTTONUP), kOverlayHovered}},
                 false, false},
        GateCase{"AClickElsewhereReachesTheGame",
                 {{Mouse(SDL_MOUSEBUTTONDOWN), kOverlayFree}, {Mouse(SDL_MOUSEBUTTONUP), kOverlayFree}}, true,
                 false},
        // The game's press was dragged over the panel: its release must
        // still reach the game, or the bike would rev on forever.
        GateCase{"AReleaseOverTheOverlayEndsThePressTheGameGot",
                 {{Mouse(SDL_MOUSEBUTTONDOWN), kOverlayFree},
                  {Mouse(SDL_MOUSEMOTION, 270, 300), kOverlayHovered},
                  {Mouse(SDL_MOUSEBUTTONUP, 270, 300), kOverlayHovered}},
                 true, false},
        // The overlay's press ended away from it: the game never saw the press.
        GateCase{"AReleaseAwayFromTheOverlayOfItsOwnPressStaysWithIt",
                 {{Mouse(SDL_MOUSEBUTTONDOWN), kOverlayHovered}, {Mouse(SDL_MOUSEBUTTONUP, 10, 950), kOverlayFree}},
                 false, false},
        GateCase{"ATouchLandingOnThePanelIsTheOverlaysBeforeItHovers",
                 {{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), kPanelShown}, {Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), kPanelShown}},
                 false, false},
        GateCase{"ATouchBesideThePanelIsTheGames",
                 {{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.95f), kPanelShown}}, true, true},
        GateCase{"TheGamesFingerIsReleasedWhileAnotherPressesThePanel",
                 {{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.95f), kPanelShown},
                  {Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), kPanelShown},
                  {Finger(SDL_FINGERUP, 1, 0.5f, 0.95f), kPanelShown}},
                 true, false},
        GateCase{"SpaceWhileTypingInTheOverlayDoesNotRev",
                 {{Space(SDL_KEYDOWN), kOverlayTyping}, {Space(SDL_KEYUP), kOverlayTyping}}, false, false},
        // The game holds the space bar; a text field taking the keyboard
        // meanwhile lets its repeats and its release through.
        GateCase{"SpaceTheGameHoldsIsReleasedWhileTyping",
                 {{Space(SDL_KEYDOWN), kOverlayFree},
                  {Space(SDL_KEYDOWN, true), kOverlayTyping},
                  {Space(SDL_KEYUP), kOverlayTyping}},
                 true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace redline::render
