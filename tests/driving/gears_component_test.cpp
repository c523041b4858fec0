// The stand-alone gearbox component.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/driving/gears.h"

namespace redline {
namespace {

// Each test gets its own engine with one Gears component, writes speed, gear and gas directly,
// steps frames and reads the fields back. The scene owns the component, so the raw pointer is good
// only while the engine lives.
struct GearsFixture : ::testing::Test {
  GearsFixture() {
    engine.LoadScene("Gears",
                     [this](Scene& scene) { gears = &scene.CreateObject("Bike").AddComponent<Gears>(); });
  }
  void Frame() { engine.Frame(1.0f / 60.0f); }
  Engine engine;
  Gears* gears = nullptr;
};

TEST_F(GearsFixture, ShiftsInsideAWindowAndHoldsTheSpeedWithGas) {
  gears->speed = 0.28f;
  gears->isGas = true;
  log::Capture capture;
  Frame();
  EXPECT_EQ(gears->currentGear, 1);
  EXPECT_EQ(gears->speed, 0.26f);
  EXPECT_TRUE(capture.Contains("Gear changed to 2"));
}

TEST_F(GearsFixture, OutsideEveryWindowTheStoredSpeedSinksEachFrame) {
  gears->currentGear = 2;
  gears->speed = 0.5f;
  Frame();
  // The gear's cost is written back into the stored speed, so it adds up: 0.5, 0.42, 0.34.
  EXPECT_FLOAT_EQ(gears->speed, 0.5f - 0.08f);
  Frame();
  EXPECT_FLOAT_EQ(gears->speed, 0.5f - 0.16f);
  EXPECT_EQ(gears->currentGear, 2);
}

TEST_F(GearsFixture, DropsToFirstBelowTheFloorOnlyOnce) {
  gears->currentGear = 3;
  gears->speed = 0.05f;
  log::Capture capture;
  Frame();
  Frame();
  EXPECT_EQ(gears->currentGear, 0);
  EXPECT_EQ(gears->speed, 0.05f);
  // The second frame logs nothing because the gear is already 0.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("Gear changed to 1"));
}

TEST_F(GearsFixture, WindowsAreOpenOnBothEndsWithoutGas) {
  struct Case {
    float speed;
    int gear;
  };
  for (const Case c :
       {Case{0.26f, 0}, Case{0.27f, 1}, Case{0.66f + 0.04f, 0}, Case{0.97f, 3}, Case{1.58f, 5}}) {
    // The component is shared by the cases; a gear left from the last one would hold outside a
    // window.
    gears->currentGear = 0;
    gears->speed = c.speed;
    Frame();
    EXPECT_EQ(gears->currentGear, c.gear) << c.speed;
    EXPECT_EQ(gears->speed, c.speed) << "no gas, no hold; gear 0 costs nothing";
  }
}

}  // namespace
}  // namespace redline
