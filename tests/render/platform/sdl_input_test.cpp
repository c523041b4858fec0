#include "render/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace redline::render {
namespace {

// A 270x480 window drawn at 540x960 pixels (a 2x high-DPI screen).
constexpr Vector2 kWindow{270.0f, 480.0f};
constexpr Vector2 kDrawable{540.0f, 960.0f};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

struct InputFixture : ::testing::Test {
  Input input;
  SdlInput sdl;
  void Feed(const SDL_Event& event) { sdl.Handle(event, input, kWindow, kDrawable); }
  void Step() { input.BeginFrame(); }
};

TEST_F(InputFixture, MouseBecomesThePointerInPixelsFromTheBottomLeft) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30));
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_EQ(input.mousePosition(), Vector2(20.0f, 900.0f));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 30));
  Step();
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_FALSE(input.GetMouseButton());
}

TEST_F(InputFixture, OnlyTheLeftButtonPresses) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30, SDL_BUTTON_RIGHT));
  Step();
  EXPECT_FALSE(input.GetMouseButtonDown());
}

TEST_F(InputFixture, TouchUsesNormalisedCoordinates) {
  Feed(Finger(SDL_FINGERDOWN, 0.25f, 0.75f));
  Step();
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(input.mousePosition(), Vector2(135.0f, 240.0f));
  Feed(Finger(SDL_FINGERUP, 0.25f, 0.75f));
  Step();
  EXPECT_FALSE(input.GetMouseButton());
}

TEST_F(InputFixture, SpaceHoldsThePointerAndKeyRepeatsChangeNothing) {
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown());
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE, /*repeat=*/true));
  Step();
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonDown());
  Feed(Key(SDL_KEYUP, SDLK_SPACE));
  Step();
  EXPECT_TRUE(input.GetMouseButtonUp());
}

// Holding the mouse and the space bar together is one held pointer: letting
// go of one of them must not end the rev.
TEST_F(InputFixture, MouseAndSpaceTogetherReleaseOnlyWhenBothAreUp) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30));
  Step();
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 30));
  Step();
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonUp());
  Feed(Key(SDL_KEYUP, SDLK_SPACE));
  Step();
  EXPECT_FALSE(input.GetMouseButton());
  EXPECT_TRUE(input.GetMouseButtonUp());
}

// The space bar must rev the bike, never press the button under the mouse.
TEST_F(InputFixture, SpacePressesAwayFromTheUi) {
  const Vector2 button{100.0f, 100.0f};
  input.SetUiHitTest([](Vector2 p) { return p.y < 200.0f; });  // a toolbar along the bottom
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 50;
  motion.motion.y = 430;
  Feed(motion);
  Step();
  ASSERT_EQ(input.mousePosition(), button);
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_FALSE(input.IsPointerOverUI());
}

TEST(FreePointerSpot, KeepsTheMouseWhenItIsFreeAndFindsNothingWhenAllIsUi) {
  Input input;
  EXPECT_EQ(FreePointerSpot(input, {5.0f, 5.0f}, kDrawable), Vector2(5.0f, 5.0f));
  input.SetUiHitTest([](Vector2) { return true; });
  EXPECT_FALSE(FreePointerSpot(input, {5.0f, 5.0f}, kDrawable).has_value());
}

// An advert covering the screen must not be closed or clicked by the space bar.
TEST_F(InputFixture, SpaceDoesNothingWhenTheWholeScreenIsUi) {
  input.SetUiHitTest([](Vector2) { return true; });
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  Step();
  EXPECT_FALSE(input.GetMouseButtonDown());
  // A click on the advert's close button still works while the key is down.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30));
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown());
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 30));
  Step();
  EXPECT_TRUE(input.GetMouseButtonUp());
  Feed(Key(SDL_KEYUP, SDLK_SPACE));
  Step();
  EXPECT_FALSE(input.GetMouseButtonUp());
}

}  // namespace
}  // namespace redline::render
