/*
 * Checks the one-frame press and release signals of Input and the repeatability and bounds of
 * Random. Queued pointer events take effect in BeginFrame, so a test queues them, begins a frame
 * and then reads the button.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/input.h"
#include "engine/core/random.h"

namespace redline {
namespace {

TEST(Input, PressAndReleaseQueuedTogetherLandInSuccessiveFrames) {
  Input input;
  input.QueuePointerDown({10, 10});
  input.QueuePointerUp({10, 10});
  // Takes only the press and leaves the release for the next frame. If both applied here, the
  // click would never be seen as held.
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonUp());
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_FALSE(input.GetMouseButton());
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonUp());
}

TEST(Input, HeldStaysUntilReleased) {
  Input input;
  input.QueuePointerDown({1, 1});
  input.BeginFrame();
  for (int i = 0; i < 3; ++i) {
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonDown());
  }
  EXPECT_FALSE(input.IsPointerOverUI());
}

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
  Random a(42), b(42);
  std::set<int> ints;
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    const int x = a.Range(0, 3);
    EXPECT_EQ(x, b.Range(0, 3));
    ints.insert(x);
    const float f = a.Range(800.0f, 869.0f);
    // The result is dropped, but b must draw as often as a or their next integers would differ.
    b.Range(800.0f, 869.0f);
    low = std::min(low, f);
    high = std::max(high, f);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // the maximum is excluded
  EXPECT_GE(low, 800.0f);
  EXPECT_LE(high, 869.0f);
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace redline
