// Defaults of a fresh install, and that every accessor goes straight to the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "game/world/global_manager.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using progress_test::ProgressStoreTest;

// Pairs the raw store key with its getter, so a test can write through the store and read through
// GlobalManager.
struct IntAccessor {
  const char* key;
  std::function<int()> get;
  int first, second;  // two valid values, so no repair interferes
};

// Every integer key with its getter.
const IntAccessor kAccessors[] = {
    {"MONEY", GM::GetMoney, 3, 2},
    {"BIKE", GM::GetCurrentBike, 3, 2},  // with "LEVEL" at 5, set first
    {"CUR_ENEMY", GM::GetCurrentEnemy, 3, 2},
    {"LEVEL", GM::GetCurrentLevel, 5, 4},
    {"PROGRESSION", GM::GetCurrentProgression, 3, 2},
    {"LEVEL_NUMBER", GM::GetLevelNumber, 3, 2},
    {"LATE_GAME", GM::GetLateGameState, 2, 1},
    {"RACE_COUNT", GM::GetCurrentRace, 3, 2},
    {"TUTOR_STATE", GM::GetTutorialState, 3, 2},
    {"TUNING_OPEN", GM::GetTuningOpenState, 3, 2},
    {"TOP_SPEED", GM::GetTopSpeed, 3, 2},
    {"SOUND_ON", GM::GetSoundState, 0, 1},
    {"WIN_MONEY", GM::GetWinMoney, 3, 2},
};

class ProgressAccessorTest : public ProgressStoreTest {};

TEST_F(ProgressAccessorTest, FreshInstallReadsTheDefaultsWithoutWritingThem) {
  GameSettings settings;
  // Unusual numbers, so that the expected 1234 and 77 can only come from these settings and not
  // from the built-in ones.
  settings.startMoney = 1234;
  settings.moneyForWin = 77;
  GM::SetGameSettings(settings);
  struct Expected {
    const char* key;
    int value;
  };
  const Expected defaults[] = {
      {"MONEY", 1234},     {"BIKE", 0},      {"CUR_ENEMY", 0},  {"LEVEL", 0},        {"PROGRESSION", 0},
      {"LEVEL_NUMBER", 1}, {"LATE_GAME", 0}, {"RACE_COUNT", 0}, {"TUTOR_STATE", -1}, {"TUNING_OPEN", 0},
      {"TOP_SPEED", 0},    {"SOUND_ON", 1},  {"WIN_MONEY", 77},
  };
  for (const IntAccessor& accessor : kAccessors) {
    const auto expected = std::find_if(std::begin(defaults), std::end(defaults), [&](const Expected& e) {
      // Wrapped in string_view to compare the text; two plain char pointers would be compared by
      // address.
      return std::string_view(e.key) == accessor.key;
    });
    // Stops before the end iterator is dereferenced when an accessor is added to the table without
    // a default here.
    ASSERT_NE(expected, std::end(defaults)) << accessor.key;
    EXPECT_EQ(accessor.get(), expected->value) << accessor.key;
    // A getter that stored its default would pin the value, and a later change to startMoney or
    // moneyForWin would no longer show.
    EXPECT_FALSE(Store().HasKey(accessor.key)) << accessor.key << " written by its getter";
  }
}

TEST_F(ProgressAccessorTest, GettersReadTheStoreEveryTime) {
  // Unlocks bike 3 for the "BIKE" row, which comes before the "LEVEL" row. That row later leaves
  // the level at 4, which is still enough for bike 2.
  Store().SetInt("LEVEL", 5);
  for (const IntAccessor& accessor : kAccessors) {
    accessor.get();  // a cache, if any, would be filled here
    Store().SetInt(accessor.key, accessor.first);
    EXPECT_EQ(accessor.get(), accessor.first) << accessor.key;
    // The second, different value is the real check: a getter that remembered the first would
    // still return it.
    Store().SetInt(accessor.key, accessor.second);
    EXPECT_EQ(accessor.get(), accessor.second) << accessor.key;
  }
  EXPECT_FALSE(Store().HasKey("LEVEL_backup"));
}

TEST_F(ProgressAccessorTest, SettersStoreAtOnce) {
  struct Case {
    const char* key;
    std::function<void()> set;
    int expected;
  };
  // The cases share one store and run in order. The ones that count up start from a missing key,
  // so they build on the default: the prize goes from 500 to 900 and the tutorial state from -1 to
  // 0.
  const Case cases[] = {
      {"MONEY", [] { GM::SetMoney(4321); }, 4321},
      {"BIKE", [] { GM::SetCurrentBike(3); }, 3},
      {"CUR_ENEMY", [] { GM::SetCurrentEnemy(4); }, 4},
      {"LEVEL_NUMBER", [] { GM::SetLevelNumber(12); }, 12},
      {"LATE_GAME", [] { GM::SetLateGameState(2); }, 2},
      {"TOP_SPEED", [] { GM::SetTopSpeed(199); }, 199},
      {"RACE_COUNT", [] { GM::SetRaceDone(); }, 1},
      {"TUTOR_STATE", [] { GM::SetTutorialStateDone(); }, 0},  // from the default -1
      {"TUNING_OPEN", [] { GM::SetTuningOpenState(); }, 1},
      {"WIN_MONEY", [] { GM::UpWinMoney(); }, 500 + 400},
      // The caller passes its muted flag: muted stores 0, unmuted 1.
      {"SOUND_ON", [] { GM::SetSoundState(true); }, 0},
      {"SOUND_ON", [] { GM::SetSoundState(false); }, 1},
  };
  for (const Case& c : cases) {
    c.set();
    // Reads the store directly, past the getters. The fallback of -999 matches no expected value,
    // so a setter that wrote nothing cannot pass, even where 0 is expected.
    EXPECT_EQ(Store().GetInt(c.key, -999), c.expected) << c.key;
  }
}

TEST_F(ProgressAccessorTest, CountersAddOneToWhatIsStored) {
  Store().SetInt("RACE_COUNT", 41);
  Store().SetInt("TUTOR_STATE", 2);
  Store().SetInt("TUNING_OPEN", 2);
  Store().SetInt("WIN_MONEY", 1000);
  Store().SetInt("LEVEL", 2);
  GM::SetRaceDone();
  GM::SetTutorialStateDone();
  GM::SetTuningOpenState();
  GM::UpWinMoney();
  // The only counter here whose result is checked as well: it returns the new level, which must
  // match what is stored.
  EXPECT_EQ(GM::SetLevelDone(), 3);
  EXPECT_EQ(Store().GetInt("RACE_COUNT"), 42);
  EXPECT_EQ(Store().GetInt("TUTOR_STATE"), 3);
  EXPECT_EQ(Store().GetInt("TUNING_OPEN"), 3);
  EXPECT_EQ(Store().GetInt("WIN_MONEY"), 1400);
  EXPECT_EQ(Store().GetInt("LEVEL"), 3);
}

TEST_F(ProgressAccessorTest, PrizeGrowthSaturatesInsteadOfWrapping) {
  // Adding 400 would give 2147483900, which is 253 above the largest int, so the prize has to stop
  // at the limit.
  Store().SetInt("WIN_MONEY", 2147483500);
  GM::UpWinMoney();
  EXPECT_EQ(GM::GetWinMoney(), 2147483647);
}

}  // namespace
}  // namespace redline
