// The window tells the game when the player may be walking away: focus lost
// and the app about to go to the background (the store flushes then).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/game_window.h"

namespace redline::app {
namespace {

TEST(GameWindowFocus, FocusLossAndGoingToTheBackgroundAreReported) {
  std::string why;
  auto window = GameWindow::Open({.vsync = false, .acceptInput = false, .sound = false, .overlay = false}, &why);
  if (!window) GTEST_SKIP() << "no game window: " << why;
  int reported = 0;
  window->onFocusLost = [&reported] { ++reported; };
  window->PollEvents();
  reported = 0;  // whatever the desktop did while the window opened

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&focus), 1);
  EXPECT_TRUE(window->PollEvents());
  EXPECT_EQ(reported, 1);

  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  ASSERT_EQ(SDL_PushEvent(&background), 1);
  window->PollEvents();
  EXPECT_EQ(reported, 2);

  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_EQ(SDL_PushEvent(&gained), 1);
  window->PollEvents();
  EXPECT_EQ(reported, 2);
}

}  // namespace
}  // namespace redline::app
