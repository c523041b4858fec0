// The screens around a race, on the game scene: the race button switches to
// the race layout once, the end of a race opens its result screen with the
// buttons a moment later and restores the layout, and a collect leads back
// to the garage.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/ui/ui_find.h"
#include "game/screens/ui_manager.h"
#include "game/world/global_manager.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

constexpr int kFramesPerSecond = 60;

// The garage's screens with the driving systems only: no race system runs,
// so the race's end is raised by hand where a test needs it.
DynoSceneOptions WithRealButtons() {
  DynoSceneOptions options;
  options.realUi = true;
  options.returningPlayer = true;  // every button open, no tutorial
  return options;
}

struct Placement {
  Vector3 position;
  Vector3 scale;
};

class RaceLayout : public ::testing::Test {
 protected:
  RaceLayout() : dyno(WithRealButtons()) { dyno.Frame(); }

  bool Active(const std::string& name) { return dyno.object(name).activeInHierarchy(); }
  UIManager& screens() { return *dyno.object("UIManager").GetComponent<UIManager>(); }

  // The race screen's children that move between the two layouts.
  std::vector<Placement> MovingControls() {
    std::vector<Placement> placements;
    Transform& screen = dyno.object("RaceScreen").transform();
    for (int i = 0; i < 5; ++i) {
      const Transform& child = screen.GetChild(i);
      placements.push_back({child.localPosition, child.localScale});
    }
    return placements;
  }

  DynoScene dyno;
};

TEST_F(RaceLayout, TheRaceButtonMovesTheControlsDownAndLargerOnceAndHidesTheCanvases) {
  const std::vector<Placement> garage = MovingControls();
  const Vector3 gauge = dyno.object("RpmGauge").transform().localPosition;

  dyno.Tap("RaceButton");
  screens().Race(0);  // pressed again while the race layout is up: nothing changes

  const std::vector<Placement> race = MovingControls();
  for (std::size_t i = 0; i < race.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(race[i].position.y, garage[i].position.y - 220.0f);
    EXPECT_FLOAT_EQ(race[i].position.x, garage[i].position.x);
    EXPECT_FLOAT_EQ(race[i].scale.x, garage[i].scale.x + 0.12f);
    EXPECT_FLOAT_EQ(race[i].scale.y, garage[i].scale.y + 0.12f);
    EXPECT_FLOAT_EQ(race[i].scale.z, garage[i].scale.z);
  }
  EXPECT_EQ(dyno.object("RpmGauge").transform().localPosition, gauge);  // the sixth child stays
  EXPECT_TRUE(screens().isRaceOn);
  EXPECT_TRUE(Active("RaceScreen"));
  for (const char* hidden : {"MainScreen", "UpgradesPanel", "StaminaPanel", "WalletPanel"}) {
    SCOPED_TRACE(hidden);
    EXPECT_FALSE(Active(hidden));
  }
}

TEST_F(RaceLayout, TheEndOfARaceOpensItsResultWithTheButtonsTwoSecondsLater) {
  struct Case {
    bool isWin;
    const char* screen;
    const char* buttons;
    const char* other;
  };
  for (const Case& c : {Case{true, "WinScreen", "WinButtons", "LoseScreen"},
                        Case{false, "LoseScreen", "LoseButtons", "WinScreen"}}) {
    SCOPED_TRACE(c.screen);
    const std::vector<Placement> garage = MovingControls();
    const int races = GlobalManager::GetCurrentRace();
    dyno.Tap("RaceButton");

    GlobalManager::WinLose(c.isWin);
    EXPECT_TRUE(Active(c.screen));
    EXPECT_FALSE(Active(c.other));
    EXPECT_FALSE(Active("RaceScreen"));
    EXPECT_FALSE(Active(c.buttons));
    EXPECT_FALSE(screens().isRaceOn);
    EXPECT_EQ(GlobalManager::GetCurrentRace(), races + 1);
    const std::vector<Placement> after = MovingControls();
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_FLOAT_EQ(after[i].position.y, garage[i].position.y);
      EXPECT_FLOAT_EQ(after[i].scale.x, garage[i].scale.x);
    }

    dyno.Frame(2 * kFramesPerSecond - 2);
    EXPECT_FALSE(Active(c.buttons));
    dyno.Frame(2);
    EXPECT_TRUE(Active(c.buttons));
    screens().OpenMainScreen();
  }
}

TEST_F(RaceLayout, ACollectShowsTheWalletAtOnceAndTheGarageASecondLater) {
  dyno.Tap("RaceButton");
  GlobalManager::WinLose(true);
  dyno.Frame(2 * kFramesPerSecond);

  dyno.Tap("WinClaimButton");
  EXPECT_TRUE(Active("WalletPanel"));
  EXPECT_TRUE(Active("WinScreen"));
  dyno.Frame(kFramesPerSecond);
  for (const char* shown : {"MainScreen", "RaceScreen", "UpgradesPanel", "StaminaPanel", "WalletPanel"}) {
    SCOPED_TRACE(shown);
    EXPECT_TRUE(Active(shown));
  }
  EXPECT_FALSE(Active("WinScreen"));
}

}  // namespace
}  // namespace redline::testing
