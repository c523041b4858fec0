// Saved progress the game cannot use is repaired on read, backed up and
// reported once; the game goes on with the repaired values.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using progress_test::ProgressStoreTest;

// Writes a value as another program editing the file could: `intSlot` and
// `textSlot` are SQL literals for the two value columns (exactly one NULL).
void WriteRaw(PreferenceStore& store, std::string_view key, std::string_view intSlot,
              std::string_view textSlot) {
  // fmt pastes the arguments in without escaping, so each slot must already be a whole SQL
  // literal: 'lots' with its quotes gives text, x'41' a blob, a bare NULL an empty column. Braces
  // inside a slot, as in a JSON record, are harmless because only the format string is scanned for
  // them.
  const std::string sql =
      fmt::format("INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES ('{}', {}, {})",
                  key, intSlot, textSlot);
  char* error = nullptr;
  // A fatal assertion leaves only the function it stands in, which must return void. The calling
  // test goes on after it.
  ASSERT_EQ(sqlite3_exec(store.Connection(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
}

// Looks the key up in a table built on each call and hands back a copy of the getter, since the
// table dies with the call. A new key in the case tables below needs a row here first.
std::function<int()> GetterOf(std::string_view key) {
  const std::pair<std::string_view, std::function<int()>> getters[] = {
      {"MONEY", GM::GetMoney},
      {"BIKE", GM::GetCurrentBike},
      {"CUR_ENEMY", GM::GetCurrentEnemy},
      {"LEVEL", GM::GetCurrentLevel},
      {"PROGRESSION", GM::GetCurrentProgression},
      {"LEVEL_NUMBER", GM::GetLevelNumber},
      {"WIN_MONEY", GM::GetWinMoney},
      {"LATE_GAME", GM::GetLateGameState},
      {"RACE_COUNT", GM::GetCurrentRace},
      {"TUTOR_STATE", GM::GetTutorialState},
      {"TUNING_OPEN", GM::GetTuningOpenState},
      {"TOP_SPEED", GM::GetTopSpeed},
      {"SOUND_ON", GM::GetSoundState},
  };
  for (const auto& [name, getter] : getters)
    if (name == key) return getter;
  // FAIL would need a void function, so the failure is recorded without stopping. The stand-by
  // getter returning 0 keeps the caller's immediate call valid, where an empty std::function would
  // throw std::bad_function_call.
  ADD_FAILURE() << "no getter for " << key;
  return [] { return 0; };
}

// One bad integer setting and what its getter must make of it. The empty slot is the string
// "NULL", not a null pointer, because both slots go into the SQL text as they are.
struct IntRepairCase {
  const char* name;
  const char* key;
  const char* intSlot;   // SQL literal, or NULL
  const char* textSlot;  // SQL literal, or NULL
  int repaired;
  const char* backup;  // the backup as the store prints it
  // With the default 5, bikes 0 to 5 are unlocked and bike 6 is repaired to 5 by the catalogue's
  // limit. With level 1 the unlock limit bites first, so bike 3 becomes 1. Cases whose key is
  // "LEVEL" ignore this field.
  int level = 5;       // "LEVEL" saved first: which bikes are unlocked
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the struct's
// namespace. Without it a failing case would be shown as raw bytes, pointers included.
void PrintTo(const IntRepairCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class IntRepairTest : public ProgressStoreTest, public ::testing::WithParamInterface<IntRepairCase> {};

TEST_P(IntRepairTest, StoresTheNearestValidValueAndKeepsTheOriginal) {
  const IntRepairCase& c = GetParam();
  // Stored before the bad value because the valid range of "BIKE" depends on it. A valid level
  // also adds no error of its own to the single one expected below.
  if (std::string_view(c.key) != "LEVEL") Store().SetInt("LEVEL", c.level);
  WriteRaw(Store(), c.key, c.intSlot, c.textSlot);
  const std::string backupKey = std::string(c.key) + "_backup";
  // Opened after the bad value is planted and before the first read, so the counts below cover the
  // repair and the second read.
  log::Capture capture;
  EXPECT_EQ(GetterOf(c.key)(), c.repaired);
  // The number alone would not prove a repair: a text '5000' left in place could still be read as
  // 5000. The stored kind shows that the row itself was rewritten.
  EXPECT_EQ(Store().Inspect(c.key).kind, StoredValue::Kind::Integer) << "the repair is stored as an integer";
  // The fallback -999 is no case's repaired value, so a missing row cannot pass for a repaired
  // one.
  EXPECT_EQ(Store().GetInt(c.key, -999), c.repaired);
  // Describe prints a value of whatever kind, which lets one string field cover them all: the real
  // 1500.7 is expected as "1500.7" and the blob x'414243' as "ABC".
  EXPECT_EQ(Store().Describe(backupKey), c.backup);
  ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains(c.key));
  // Repaired once: the next read is clean.
  EXPECT_EQ(GetterOf(c.key)(), c.repaired);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
}

// Numbers are rounded and then clamped to the field's own range: 1500.7 becomes 1501, 2.5 becomes
// 3, 99999999999 becomes 2147483647, and -1e300 becomes 0 because money starts there. Unreadable
// text gives the field's default, which need not be its minimum: 100000 for "MONEY", 500 for
// "WIN_MONEY", -1 for "TUTOR_STATE". The case names become test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BadSaves, IntRepairTest,
    ::testing::Values(
        // Wrong kinds: a decimal text is the number it spells; anything else is the default.
        IntRepairCase{"MoneyAsText", "MONEY", "NULL", "'lots'", 100000, "lots"},
        IntRepairCase{"MoneyAsDecimalText", "MONEY", "NULL", "'5000'", 5000, "5000"},
        IntRepairCase{"MoneyTextInTheIntegerSlot", "MONEY", "'lots'", "NULL", 100000, "lots"},
        IntRepairCase{"MoneyAsBlob", "MONEY", "x'414243'", "NULL", 100000, "ABC"},
        IntRepairCase{"MoneyAsRealNumber", "MONEY", "1500.7", "NULL", 1501, "1500.7"},
        IntRepairCase{"MoneyAboveTheIntRange", "MONEY", "99999999999", "NULL", 2147483647, "99999999999"},
        IntRepairCase{"MoneyHugeReal", "MONEY", "-1e300", "NULL", 0, "-1e+300"},
        // No purchase takes the wallet below 0: a negative balance is a damaged save.
        IntRepairCase{"MoneyNegative", "MONEY", "-5", "NULL", 0, "-5"},
        IntRepairCase{"MoneyAtTheIntegerMinimum", "MONEY", "-2147483648", "NULL", 0, "-2147483648"},
        IntRepairCase{"BikeAsText", "BIKE", "NULL", "'two'", 0, "two"},
        IntRepairCase{"BikeAsDecimalText", "BIKE", "NULL", "'3'", 3, "3"},
        IntRepairCase{"BikeLocked", "BIKE", "3", "NULL", 1, "3", 1},
        IntRepairCase{"BikeLockedOnAFreshSave", "BIKE", "2", "NULL", 0, "2", 0},
        IntRepairCase{"BikeOutsideTheCatalogue", "BIKE", "6", "NULL", 5, "6"},
        IntRepairCase{"BikeFarOutside", "BIKE", "100", "NULL", 5, "100"},
        IntRepairCase{"BikeNegative", "BIKE", "-1", "NULL", 0, "-1"},
        IntRepairCase{"EnemyUnknown", "CUR_ENEMY", "77", "NULL", 5, "77"},
        IntRepairCase{"EnemyNegative", "CUR_ENEMY", "-1", "NULL", 0, "-1"},
        IntRepairCase{"EnemyAsBlob", "CUR_ENEMY", "NULL", "x'41'", 0, "A"},
        IntRepairCase{"LevelNegative", "LEVEL", "-3", "NULL", 0, "-3"},
        IntRepairCase{"LevelSix", "LEVEL", "6", "NULL", 5, "6"},
        IntRepairCase{"LevelIntMax", "LEVEL", "2147483647", "NULL", 5, "2147483647"},
        IntRepairCase{"LevelAsText", "LEVEL", "NULL", "'max'", 0, "max"},
        IntRepairCase{"ProgressionNegative", "PROGRESSION", "-2", "NULL", 0, "-2"},
        IntRepairCase{"ProgressionFive", "PROGRESSION", "5", "NULL", 4, "5"},
        IntRepairCase{"ProgressionSeventy", "PROGRESSION", "70", "NULL", 4, "70"},
        IntRepairCase{"LevelNumberZero", "LEVEL_NUMBER", "0", "NULL", 1, "0"},
        IntRepairCase{"WinMoneyNegative", "WIN_MONEY", "-1", "NULL", 0, "-1"},
        IntRepairCase{"WinMoneyAsText", "WIN_MONEY", "NULL", "'big'", 500, "big"},
        IntRepairCase{"LateGameThree", "LATE_GAME", "3", "NULL", 2, "3"},
        IntRepairCase{"RaceCountNegative", "RACE_COUNT", "-4", "NULL", 0, "-4"},
        IntRepairCase{"TuningOpenAsReal", "TUNING_OPEN", "2.5", "NULL", 3, "2.5"},
        IntRepairCase{"TutorialBelowStart", "TUTOR_STATE", "-2", "NULL", -1, "-2"},
        IntRepairCase{"TutorialPastTheEnd", "TUTOR_STATE", "9", "NULL", 4, "9"},
        IntRepairCase{"TutorialAsText", "TUTOR_STATE", "NULL", "'done'", -1, "done"},
        IntRepairCase{"TopSpeedAboveTheReadout", "TOP_SPEED", "9000", "NULL", 280, "9000"},
        IntRepairCase{"TopSpeedNegative", "TOP_SPEED", "-1", "NULL", 0, "-1"},
        IntRepairCase{"SoundTwo", "SOUND_ON", "2", "NULL", 1, "2"},
        IntRepairCase{"SoundAsBlob", "SOUND_ON", "x'01'", "NULL", 1, "\x01"}),
    [](const ::testing::TestParamInfo<IntRepairCase>& info) { return std::string(info.param.name); });

class SaveRepairTest : public ProgressStoreTest {};

// The counterpart of the bad cases: each value is the last one still valid on its side, so a limit
// that is off by one shows up here as an unwanted repair, backup or error.
TEST_F(SaveRepairTest, ValuesAtTheEdgesOfTheirRangesAreLeftAlone) {
  struct Edge {
    const char* key;
    int value;
  };
  // In this order: "LEVEL" 5 unlocks bike 5.
  const Edge edges[] = {{"LEVEL", 0},
                        {"BIKE", 0},
                        {"LEVEL", 5},
                        {"BIKE", 5},
                        {"PROGRESSION", 0},
                        {"PROGRESSION", 4},
                        {"MONEY", 0},
                        {"MONEY", 2147483647},
                        {"CUR_ENEMY", 0},
                        {"CUR_ENEMY", 5},
                        {"LEVEL_NUMBER", 1},
                        {"WIN_MONEY", 0},
                        {"LATE_GAME", 0},
                        {"LATE_GAME", 2},
                        {"RACE_COUNT", 2147483647},
                        {"TUTOR_STATE", -1},
                        {"TUTOR_STATE", 4},
                        {"TUNING_OPEN", 0},
                        {"TOP_SPEED", 0},
                        {"TOP_SPEED", 280},
                        {"SOUND_ON", 0},
                        {"SOUND_ON", 1}};
  // One capture spans the whole table, so a single stray error from any entry fails the final
  // count. The key printed by the checks in the loop tells which entry it was.
  log::Capture capture;
  for (const Edge& e : edges) {
    Store().SetInt(e.key, e.value);
    EXPECT_EQ(GetterOf(e.key)(), e.value) << e.key;
    // The store is shared by all the entries, so once a key has a backup, later entries of that
    // key fail here too. The first failure is the one to look at.
    EXPECT_FALSE(Store().HasKey(std::string(e.key) + "_backup")) << e.key;
  }
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

// With winsToOpen at 3 the valid progressions are 0 to 2, so a stored 3 comes back as 2. Under the
// built-in settings, whose top is 4, the same 3 would be left alone.
TEST_F(SaveRepairTest, ProgressionRangeFollowsWinsToOpen) {
  GameSettings settings;
  settings.winsToOpen = 3;
  // Three entries, one per win toward an unlock, to match winsToOpen as the settings validator
  // demands.
  settings.upgradesNeedPerLevel = {0, 3, 6};
  // The settings are process-wide and TearDown does not put them back. The next test on this
  // fixture gets the built-in ones from its own SetUp.
  GM::SetGameSettings(settings);
  Store().SetInt("PROGRESSION", 3);
  EXPECT_EQ(GM::GetCurrentProgression(), 2);
}

// The wallet loads through GetMoney and saves through SetMoney: the repair on
// read is all it needs, and its next save leaves the original in the backup.
TEST_F(SaveRepairTest, MoneySavedAsTextIsRepairedOnceAndItsBackupOutlivesTheNextSave) {
  Store().SetString("MONEY", "12345");
  log::Capture capture;
  EXPECT_EQ(GM::GetMoney(), 12345);
  // The inner read already finds the repaired integer 12345, so it logs nothing more, and 12355 is
  // saved. The save touches "MONEY" alone, which is why the backup still holds the original text
  // afterwards.
  GM::SetMoney(GM::GetMoney() + 10);
  EXPECT_EQ(GM::GetMoney(), 12355);
  EXPECT_EQ(Store().GetString("MONEY_backup"), "12345");
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
}

// Each counter is read through its repair and then advanced. "seven" becomes 0 and the finished
// race makes it 1. The tutorial stays at its last stage, 4, and the full tuning counter stays at
// the int maximum, where adding 1 would overflow.
TEST_F(SaveRepairTest, CountersRepairBeforeTheyCount) {
  Store().SetString("RACE_COUNT", "seven");
  Store().SetInt("TUTOR_STATE", 4);
  Store().SetInt("TUNING_OPEN", 2147483647);
  GM::SetRaceDone();
  GM::SetTutorialStateDone();
  GM::SetTuningOpenState();
  EXPECT_EQ(Store().GetInt("RACE_COUNT"), 1);
  EXPECT_EQ(Store().GetString("RACE_COUNT_backup"), "seven");
  EXPECT_EQ(Store().GetInt("TUTOR_STATE"), 4) << "the last stage is not passed";
  EXPECT_EQ(Store().GetInt("TUNING_OPEN"), 2147483647) << "saturates instead of wrapping";
}

// The repaired text is compared as a string, so it must match the output of ToJson to the byte:
// key order, no spaces, six upgrades and ten tunings.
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
  // Level 2 unlocks bike 2, so the bike choice stands and the record under "Bike_2" is the one
  // read. A lower level would change the bike, and with it both the key and the error count.
  Store().SetInt("LEVEL", 2);
  Store().SetInt("BIKE", 2);
  Store().SetString("Bike_2", c.saved);
  log::Capture capture;
  const BikeInfo info = GM::GetBikeInfo();
  EXPECT_EQ(info.ToJson(), c.repaired);
  EXPECT_EQ(Store().GetString("Bike_2"), c.repaired);
  EXPECT_EQ(Store().GetString("Bike_2_backup"), c.saved);
  ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains("Bike_2"));
  // Compares the whole record from a second read with the first, so the repaired text must also
  // parse back to the same values.
  EXPECT_EQ(GM::GetBikeInfo(), info);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1) << "a repaired record must read cleanly";
}

// The result for a record with nothing usable in it, in the exact layout ToJson writes.
constexpr const char* kZeros =
    R"({"upgrades":[0,0,0,0,0,0],"tunings":[false,false,false,false,false,false,false,false,false,false]})";

// Repair works entry by entry once the text parses as an object: short lists are padded with 0 or
// false, long ones cut to six and ten, negative levels raised to 0, and entries of the wrong type
// replaced. Unlike a plain setting, "3" is not read as 3 and 1.5 is not rounded; both become 0.
// Text that does not parse is dropped whole, so the complete upgrades list in CutOffMidway is lost
// too.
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
  // Valid, but spaced differently from what ToJson writes. Deciding on a repair by comparing texts
  // instead of values would rewrite this record and leave a needless backup.
  const std::string saved =
      R"({ "upgrades": [1, 2, 3, 4, 5, 6], "tunings": [true,false,false,false,false,false,false,false,false,false] })";
  Store().SetString("Bike_0", saved);
  log::Capture capture;
  EXPECT_EQ(GM::GetBikeInfo().upgrades[5], 6);
  EXPECT_EQ(Store().GetString("Bike_0"), saved);
  EXPECT_FALSE(Store().HasKey("Bike_0_backup"));
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

// The record's key is built from the repaired bike: 9 becomes 5 at level 5, so the save lands in
// "Bike_5" and no stray "Bike_9" row appears.
TEST_F(SaveRepairTest, RecordOfABikeOutsideTheCatalogueIsReadFromTheRepairedBike) {
  Store().SetInt("LEVEL", 5);
  Store().SetInt("BIKE", 9);
  GM::SaveBike({1, 1, 1, 1, 1, 1}, {});
  EXPECT_TRUE(Store().HasKey("Bike_5"));
  EXPECT_FALSE(Store().HasKey("Bike_9"));
}

struct WrongKindRecordCase {
  const char* name;
  const char* intSlot;
  const char* textSlot;
  const char* repaired;
  const char* backup;
};

void PrintTo(const WrongKindRecordCase& c, std::ostream* os) {
  *os << c.name;
}

class WrongKindRecordTest : public ProgressStoreTest,
                            public ::testing::WithParamInterface<WrongKindRecordCase> {};

// A number where the record belongs used to read as "no record" and be
// overwritten by a fresh one with no trace of the original.
TEST_P(WrongKindRecordTest, IsBackedUpAndRepairedToText) {
  const WrongKindRecordCase& c = GetParam();
  // Neither "LEVEL" nor "BIKE" is stored, so the current bike is 0 and this is the record that
  // gets read.
  WriteRaw(Store(), "Bike_0", c.intSlot, c.textSlot);
  log::Capture capture;
  EXPECT_EQ(GM::GetBikeInfo().ToJson(), c.repaired);
  EXPECT_EQ(Store().Inspect("Bike_0").kind, StoredValue::Kind::Text);
  EXPECT_EQ(Store().GetString("Bike_0"), c.repaired);
  EXPECT_EQ(Store().Describe("Bike_0_backup"), c.backup);
  ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains("Bike_0"));
  GM::GetBikeInfo();
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
}

// Numbers carry no record and give the all-zero one. The cast turns the JSON text into a blob
// whose upgrades survive, while its one tuning is padded to ten, so the value still counts as
// repaired and the backup holds the shorter original.
INSTANTIATE_TEST_SUITE_P(
    BadSaves, WrongKindRecordTest,
    ::testing::Values(
        WrongKindRecordCase{"Integer", "7", "NULL", kZeros, "7"},
        WrongKindRecordCase{"RealNumber", "0.5", "NULL", kZeros, "0.5"},
        // A blob holding the record's text keeps what it says.
        WrongKindRecordCase{
            "BlobOfTheRecord", "NULL", "CAST('{\"upgrades\":[3,0,0,0,0,0],\"tunings\":[true]}' AS BLOB)",
            R"({"upgrades":[3,0,0,0,0,0],"tunings":[true,false,false,false,false,false,false,false,false,false]})",
            R"({"upgrades":[3,0,0,0,0,0],"tunings":[true]})"}),
    [](const ::testing::TestParamInfo<WrongKindRecordCase>& info) { return std::string(info.param.name); });

TEST_F(SaveRepairTest, FormulasAndTheWonRaceRunOnRepairedValues) {
  // The shipped settings have an entry for every level, so only the repair stands between a bad
  // save and an out-of-range index.
  GM::SetGameSettings(LoadGameSettings(
      R"({"tuningCof":[1,1,1,1,1,1],"tuningIncomeMoney":[1,2,3,4,5,6],"upgradesNeedToWin":[1,2,3,4,5,6],
          "raceTime":[13,10,8,7,5,4]})",
      "test settings"));
  // These read back as level 5, bike 0 and progression 4.
  Store().SetInt("LEVEL", 40);
  Store().SetInt("BIKE", -2);
  Store().SetInt("PROGRESSION", 17);
  EXPECT_EQ(GM::GetRaceTime(), 4.0f);
  // Level minus bike plus one gives 6. The 6 in the sum is the upgradesNeedToWin entry for level
  // 5, and the 12 comes from the built-in upgradesNeedPerLevel, which the JSON above leaves out.
  // The result is 6 * 18 = 108.
  EXPECT_EQ(GM::GetNeededUpgrades(), (5 - 0 + 1) * (6 + 12));
  EXPECT_EQ(GM::GetMoneyEarningInt(0, 0), 1);

  // -4 is repaired to 0 before the win is counted, so the win gives 1. Counting from the raw value
  // would give -3.
  Store().SetInt("PROGRESSION", -4);
  Store().SetInt("LEVEL", 2);
  EXPECT_EQ(GM::SetProgressionDone(), 1);
  // 99 becomes 4, the last step before an unlock with the built-in winsToOpen. The win completes
  // the set, so progression starts again at 0 and the level goes from 2 to 3.
  Store().SetInt("PROGRESSION", 99);
  EXPECT_EQ(GM::SetProgressionDone(), 0) << "progression repaired to 4, so this win unlocks";
  EXPECT_EQ(GM::GetCurrentLevel(), 3);
}

}  // namespace
}  // namespace redline
