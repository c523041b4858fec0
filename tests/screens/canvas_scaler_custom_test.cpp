// Width or height: on a handheld's screen the canvas matches the height only
// on a large screen of ordinary proportions; in a desktop window it matches
// the height exactly when the window is wider than the portrait reference;
// the window's real size decides it live.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "game/screens/canvas_scaler_custom.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

struct MatchCase {
  const char* name;
  Vector2 pixels;
  float inches;  // the diagonal; the dpi follows from it
  float match;
};

float DpiFor(Vector2 pixels, float inches) {
  return std::sqrt(pixels.x * pixels.x + pixels.y * pixels.y) / inches;
}

TEST(CanvasScalerCustom, MatchesTheHeightOnlyOnLargeScreensOfOrdinaryProportions) {
  const MatchCase cases[] = {
      {"phone 1920x1080 at 5.5 in", {1920.0f, 1080.0f}, 5.5f, 0.0f},
      {"tablet 2048x1536 at 9.7 in", {2048.0f, 1536.0f}, 9.7f, 1.0f},
      {"tall 2400x1080 at 6 in", {2400.0f, 1080.0f}, 6.0f, 0.0f},
      {"tall 2400x1080 at 12 in", {2400.0f, 1080.0f}, 12.0f, 0.0f},
      {"portrait tablet 1536x2048 at 9.7 in", {1536.0f, 2048.0f}, 9.7f, 1.0f},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanvasScalerCustom::MatchFor(c.pixels, DpiFor(c.pixels, c.inches)), c.match);
  }
  // 1320x2240 pixels at 400 dpi: a diagonal of exactly 2600 pixels, 6.5 in.
  EXPECT_EQ(CanvasScalerCustom::DiagonalInches({1320.0f, 2240.0f}, 400.0f), 6.5f);
  EXPECT_EQ(CanvasScalerCustom::MatchFor({1320.0f, 2240.0f}, 400.0f), 0.0f) << "exactly 6.5 in is not above it";
}

TEST(CanvasScalerCustom, ADesktopWindowMatchesTheHeightExactlyWhenWiderThanTheReference) {
  const Vector2 reference{1080.0f, 1920.0f};
  const std::pair<Vector2, float> cases[] = {
      {{540.0f, 960.0f}, 0.0f},   {{1080.0f, 1920.0f}, 0.0f}, {{541.0f, 960.0f}, 1.0f},
      {{540.0f, 1020.0f}, 0.0f},  {{600.0f, 1300.0f}, 0.0f},  {{768.0f, 1024.0f}, 1.0f},
      {{1280.0f, 720.0f}, 1.0f},  {{1920.0f, 1080.0f}, 1.0f}, {{880.0f, 495.0f}, 1.0f},
      {{2048.0f, 1536.0f}, 1.0f}, {{0.0f, 0.0f}, 0.0f},
  };
  for (const auto& [pixels, match] : cases)
    EXPECT_EQ(CanvasScalerCustom::WindowMatchFor(pixels, reference), match) << pixels.x << "x" << pixels.y;
}

TEST(CanvasScalerCustom, AWideDesktopWindowKeepsTheWholeLayoutThatAPhoneOfItsSizeWouldCut) {
  // 880x495 at 160 dpi: 6.3 inches, so a phone of that size matches the
  // width and shows only a middle band of the 1920 units.
  DynoScene scene;
  scene.engine().input().screenSize = {880.0f, 495.0f};
  scene.engine().input().dpi = 160.0f;
  scene.engine().input().handheld = true;
  scene.Frame();
  auto& scaler = *scene.object("Canvas").GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler.matchWidthOrHeight, 0.0f) << "a phone of that size";
  scene.engine().input().handheld = false;
  scene.Frame();
  EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f) << "a desktop window";
  EXPECT_FLOAT_EQ(scaler.CurrentScaleFactor() * 1920.0f, 495.0f) << "all 1920 units fit the window's height";
}

TEST(CanvasScalerCustom, TheGameCanvasFollowsTheWindowWhenItChangesSize) {
  DynoScene scene;
  scene.engine().input().screenSize = {1080.0f, 2400.0f};  // a tall phone at 160 dpi
  scene.Frame();
  auto& scaler = *scene.object("Canvas").GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler.matchWidthOrHeight, 0.0f);
  scene.engine().input().screenSize = {1536.0f, 2048.0f};  // resized to a tablet's proportions
  scene.Frame();
  EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f);
}

}  // namespace
}  // namespace redline::testing
