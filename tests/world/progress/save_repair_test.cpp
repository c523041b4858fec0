// Saved progress the game cannot use is repaired on read, backed up and
// reported once; the game goes on with the repaired values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using progress_test::ProgressStoreTest;

struct IntRepairCase {
  const char* key;
  int saved;
  int repaired;
};

std::function<int()> GetterOf(std::string_view key) {
  if (key == "LEVEL") return GM::GetCurrentLevel;
  if (key == "BIKE") return GM::GetCurrentBike;
  return GM::GetCurrentProgression;
}

void PrintTo(const IntRepairCase& c, std::ostream* os) {
  *os << c.key << "=" << c.saved;
}

class IntRepairTest : public ProgressStoreTest, public ::testing::WithParamInterface<IntRepairCase> {};

TEST_P(IntRepairTest, StoresTheNearestValidValueAndKeepsTheOriginal) {
  const IntRepairCase& c = GetParam();
  Store().SetInt(c.key, c.saved);
  const std::string backupKey = std::string(c.key) + "_backup";
  log::Capture capture;
  EXPECT_EQ(GetterOf(c.key)(), c.repaired);
  EXPECT_EQ(Store().GetInt(c.key, -999), c.repaired);
  EXPECT_EQ(Store().GetInt(backupKey, -999), c.saved);
  ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains(c.key));
  // Repaired once: the next read is clean.
  EXPECT_EQ(GetterOf(c.key)(), c.repaired);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(BadSaves, IntRepairTest,
                         ::testing::Values(IntRepairCase{"LEVEL", -3, 0}, IntRepairCase{"LEVEL", 6, 5},
                                           IntRepairCase{"LEVEL", 2147483647, 5},
                                           IntRepairCase{"BIKE", -1, 0}, IntRepairCase{"BIKE", 6, 5},
                                           IntRepairCase{"BIKE", 100, 5}, IntRepairCase{"PROGRESSION", -2, 0},
                                           IntRepairCase{"PROGRESSION", 5, 4},
                                           IntRepairCase{"PROGRESSION", 70, 4}));

class SaveRepairTest : public ProgressStoreTest {};

TEST_F(SaveRepairTest, ValuesAtTheEdgesOfTheirRangesAreLeftAlone) {
  const IntRepairCase cases[] = {{"LEVEL", 0, 0}, {"LEVEL", 5, 5},       {"BIKE", 0, 0},
                                 {"BIKE", 5, 5},  {"PROGRESSION", 0, 0}, {"PROGRESSION", 4, 4}};
  log::Capture capture;
  for (const IntRepairCase& c : cases) {
    Store().SetInt(c.key, c.saved);
    EXPECT_EQ(GetterOf(c.key)(), c.saved) << c.key;
    EXPECT_FALSE(Store().HasKey(std::string(c.key) + "_backup")) << c.key;
  }
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

TEST_F(SaveRepairTest, ProgressionRangeFollowsWinsToOpen) {
  GameSettings settings;
  settings.winsToOpen = 3;
  settings.upgradesNeedPerLevel = {0, 3, 6};
  GM::SetGameSettings(settings);
  Store().SetInt("PROGRESSION", 3);
  EXPECT_EQ(GM::GetCurrentProgression(), 2);
}

struct RecordRepairCase {
  const char* name;
  const char* saved;
  const char* repaired;
};

void PrintTo(const RecordRepairCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordRepairTest : public ProgressStoreTest, public ::testing::WithParamInterface<RecordRepairCase> {};

TEST_P(RecordRepairTest, StoresTheNearestValidRecordAndKeepsTheOriginalText) {
  const RecordRepairCase& c = GetParam();
  Store().SetInt("BIKE", 2);
  Store().SetString("Bike_2", c.saved);
  log::Capture capture;
  const BikeInfo info = GM::GetBikeInfo();
  EXPECT_EQ(info.ToJson(), c.repaired);
  EXPECT_EQ(Store().GetString("Bike_2"), c.repaired);
  EXPECT_EQ(Store().GetString("Bike_2_backup"), c.saved);
  ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains("Bike_2"));
  EXPECT_EQ(GM::GetBikeInfo(), info);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1) << "a repaired record must read cleanly";
}

constexpr const char* kZeros =
    R"({"upgrades":[0,0,0,0,0,0],"tunings":[false,false,false,false,false,false,false,false,false,false]})";

INSTANTIATE_TEST_SUITE_P(
    BadSaves, RecordRepairTest,
    ::testing::Values(
        RecordRepairCase{"NotJson", "upgrades=1,2,3", kZeros},
        RecordRepairCase{"CutOffMidway", R"({"upgrades":[4,4,4,4,4,4],"tun)", kZeros},
        RecordRepairCase{"ArrayNotObject", "[1,2,3]", kZeros},
        RecordRepairCase{"WhitespaceOnly", "   ", kZeros},
        RecordRepairCase{
            "ShortArrays", R"({"upgrades":[1,2,3],"tunings":[true]})",
            R"({"upgrades":[1,2,3,0,0,0],"tunings":[true,false,false,false,false,false,false,false,false,false]})"},
        RecordRepairCase{
            "LongArrays",
            R"({"upgrades":[1,2,3,4,5,6,7,8],"tunings":[true,true,true,true,true,true,true,true,true,true,true,true]})",
            R"({"upgrades":[1,2,3,4,5,6],"tunings":[true,true,true,true,true,true,true,true,true,true]})"},
        RecordRepairCase{
            "NegativeLevels",
            R"({"upgrades":[-1,2,-30,4,5,6],"tunings":[false,false,false,false,false,false,false,false,false,false]})",
            R"({"upgrades":[0,2,0,4,5,6],"tunings":[false,false,false,false,false,false,false,false,false,false]})"},
        RecordRepairCase{
            "MissingTunings", R"({"upgrades":[9,0,0,0,0,1]})",
            R"({"upgrades":[9,0,0,0,0,1],"tunings":[false,false,false,false,false,false,false,false,false,false]})"},
        RecordRepairCase{
            "WrongEntryTypes",
            R"({"upgrades":["3",2,1.5,null,1,1],"tunings":[1,true,"true",false,false,false,false,false,false,true]})",
            R"({"upgrades":[0,2,0,0,1,1],"tunings":[false,true,false,false,false,false,false,false,false,true]})"},
        RecordRepairCase{"ArraysOfWrongKind", R"({"upgrades":{"a":1},"tunings":"none"})", kZeros}),
    [](const ::testing::TestParamInfo<RecordRepairCase>& info) { return std::string(info.param.name); });

TEST_F(SaveRepairTest, UsableRecordIsNotRewritten) {
  const std::string saved =
      R"({ "upgrades": [1, 2, 3, 4, 5, 6], "tunings": [true,false,false,false,false,false,false,false,false,false] })";
  Store().SetString("Bike_0", saved);
  log::Capture capture;
  EXPECT_EQ(GM::GetBikeInfo().upgrades[5], 6);
  EXPECT_EQ(Store().GetString("Bike_0"), saved);
  EXPECT_FALSE(Store().HasKey("Bike_0_backup"));
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

TEST_F(SaveRepairTest, RecordOfABikeOutsideTheCatalogueIsReadFromTheRepairedBike) {
  Store().SetInt("BIKE", 9);
  GM::SaveBike({1, 1, 1, 1, 1, 1}, {});
  EXPECT_TRUE(Store().HasKey("Bike_5"));
  EXPECT_FALSE(Store().HasKey("Bike_9"));
}

TEST_F(SaveRepairTest, FormulasAndTheWonRaceRunOnRepairedValues) {
  // The shipped settings have an entry for every level, so only the repair stands between a bad
  // save and an out-of-range index.
  GM::SetGameSettings(LoadGameSettings(
      R"({"tuningCof":[1,1,1,1,1,1],"tuningIncomeMoney":[1,2,3,4,5,6],"upgradesNeedToWin":[1,2,3,4,5,6],
          "raceTime":[13,10,8,7,5,4]})",
      "test settings"));
  Store().SetInt("LEVEL", 40);
  Store().SetInt("BIKE", -2);
  Store().SetInt("PROGRESSION", 17);
  EXPECT_EQ(GM::GetRaceTime(), 4.0f);
  EXPECT_EQ(GM::GetNeededUpgrades(), (5 - 0 + 1) * (6 + 12));
  EXPECT_EQ(GM::GetMoneyEarningInt(0, 0), 1);

  Store().SetInt("PROGRESSION", -4);
  Store().SetInt("LEVEL", 2);
  EXPECT_EQ(GM::SetProgressionDone(), 1);
  Store().SetInt("PROGRESSION", 99);
  EXPECT_EQ(GM::SetProgressionDone(), 0) << "progression repaired to 4, so this win unlocks";
  EXPECT_EQ(GM::GetCurrentLevel(), 3);
}

}  // namespace
}  // namespace redline
