// The designer's settings asset: the shipped file is complete, and a broken
// one is refused with a message naming the field and what it needs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "redline/source_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using Json = nlohmann::json;
using progress_test::ProgressStoreTest;

// Reads the file straight from the source tree, so callers need no resource root. Each call parses
// anew, which leaves a test free to damage its own copy. A missing file or bad JSON throws, and
// GoogleTest reports that as a failure of the calling test.
Json ShippedAsset() {
  const auto path = std::filesystem::path(REDLINE_ASSETS_DIR) / "GameSettings.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return Json::parse(in);
}

class ShippedSettingsTest : public ProgressStoreTest {
 protected:
  // The base fixture goes up first and comes down last. The resource root is process-wide, so
  // TearDown must clear it or later tests would look for their assets here.
  void SetUp() override {
    ProgressStoreTest::SetUp();
    resources::SetRoot(REDLINE_ASSETS_DIR);
  }
  void TearDown() override {
    resources::SetRoot({});
    ProgressStoreTest::TearDown();
  }
};

// The asset carries the designer's values, which differ from the built-in
// record (its start money of 100000 is a testing value); it names every
// field, so none falls back to the built-in value unnoticed.
TEST_F(ShippedSettingsTest, LoadsCompleteWithEveryFieldWritten) {
  // Must be open before the load, because an unknown field is reported only as a warning while
  // loading.
  log::Capture capture;
  LoadGameSettingsAsset();
  EXPECT_EQ(capture.CountAt(log::Level::Warning), 0) << "the shipped asset has an unknown field";
  // The raw JSON is checked because the loaded record cannot tell a value read from the asset from
  // one that fell back to the built-in default.
  const nlohmann::json asset = nlohmann::json::parse(resources::LoadText("GameSettings.json").value());
  for (const char* field :
       {"startMoney", "startBonusMoney", "moneyForWin", "moneyAddedPerWin", "startMoneyEarnTimer", "moneyEarnTimer",
        "startCost", "cof", "cofPerLevel", "tuningStartCost", "tuningCof", "tuningIncomeMoney", "upgradesNeedToWin",
        "upgradesNeedPerLevel", "raceTime", "winsToOpen"})
    EXPECT_TRUE(asset.contains(field)) << field;
  // Equals the number of names in the list above, so together the two checks demand exactly those
  // fields. Adding a setting means changing both the list and this count.
  EXPECT_EQ(asset.size(), 16u);
}

// Walks the saves a player can reach: a level unlocks the bikes up to its own number, which gives
// 21 pairs for six levels, each tried with every progression below winsToOpen. Results are thrown
// away; only an exception, such as one from an index out of range, fails the test.
TEST_F(ShippedSettingsTest, EveryFormulaWorksForEveryReachableSave) {
  GM::SetGameSettings(LoadGameSettingsAsset());
  for (int level = 0; level < GameSettings::kLevelCount; ++level) {
    for (int bike = 0; bike <= level; ++bike) {
      for (int progression = 0; progression < GM::gameSettings.winsToOpen; ++progression) {
        Store().SetInt("LEVEL", level);
        Store().SetInt("BIKE", bike);
        Store().SetInt("PROGRESSION", progression);
        // The first exception ends the block, so the calls after it are not tried for that save;
        // the message names the save instead. The block is a single macro argument, so a comma
        // outside parentheses would split it.
        EXPECT_NO_THROW({
          GM::GetNeededUpgrades();
          GM::GetRaceTime(GM::GetRaceTime(), 0);
          GM::GetMoneyEarningInt(3, 1);
          GM::GetMoneyEarningText();
          for (int type = 0; type < GameSettings::kUpgradeTypeCount; ++type)
            GM::GetUpgradeCost(static_cast<GM::UpgradeType>(type), 3);
          for (int part = 0; part < GameSettings::kTuningPartCount; ++part) {
            GM::GetTuningCost(part);
            GM::MoneyForTun(part, bike);
          }
        }) << "level "
           << level << " bike " << bike << " progression " << progression;
      }
    }
  }
}

// Erased fields must come from the built-in record, here 400 and 0.1, and leaving them out is not
// an error.
TEST(SettingsLoaderTest, MissingFieldKeepsItsBuiltInValue) {
  Json asset = ShippedAsset();
  asset.erase("startBonusMoney");
  asset.erase("moneyEarnTimer");
  const GameSettings s = LoadGameSettings(asset.dump(), "GameSettings.json");
  EXPECT_EQ(s.startBonusMoney, 400);
  EXPECT_FLOAT_EQ(s.moneyEarnTimer, 0.1f);
}

TEST(SettingsLoaderTest, ReadsTheValuesItIsGiven) {
  Json asset = ShippedAsset();
  asset["startMoney"] = 7;
  // Whole and fractional numbers are mixed to show that a float list takes both. Each value is
  // exact in binary, so the vectors can be compared with plain equality.
  asset["cof"] = {2, 2.5, 3, 0, 0, 0};
  asset["winsToOpen"] = 2;
  // Has to change together with winsToOpen: two wins need two entries, or the loader would refuse
  // the asset before any value could be checked.
  asset["upgradesNeedPerLevel"] = {0, 1};
  const GameSettings s = LoadGameSettings(asset.dump(), "GameSettings.json");
  EXPECT_EQ(s.startMoney, 7);
  EXPECT_EQ(s.cof, (std::vector<float>{2.0f, 2.5f, 3.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(s.winsToOpen, 2);
}

TEST(SettingsLoaderTest, UnknownFieldIsAWarningThatNamesIt) {
  Json asset = ShippedAsset();
  // One letter away from a real field. The correct raceTime is still there, so the load succeeds
  // and the misspelling shows only as a warning.
  asset["raceTimes"] = {1, 2, 3};
  log::Capture capture;
  EXPECT_NO_THROW(LoadGameSettings(asset.dump(), "GameSettings.json"));
  EXPECT_EQ(capture.CountAt(log::Level::Warning), 1);
  EXPECT_TRUE(capture.Contains("raceTimes"));
}

// One way to damage the shipped asset and a piece of the message it must cause. The piece may
// leave out the source name in front, since it is searched for within the whole text.
struct BrokenAsset {
  const char* name;
  std::function<void(Json&)> breakIt;
  const char* message;  // what() must contain this
};

void PrintTo(const BrokenAsset& c, std::ostream* os) {
  *os << c.name;
}

// Needs no save file, because LoadGameSettings works on the text it is given and returns a record.
class BrokenAssetTest : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(BrokenAssetTest, IsRefusedWithTheFieldAndWhatItNeeds) {
  Json asset = ShippedAsset();
  GetParam().breakIt(asset);
  // EXPECT_THROW would check only the type, and the message is the point here. An exception of
  // another type is not caught and fails the test by itself.
  try {
    LoadGameSettings(asset.dump(), "GameSettings.json");
    FAIL() << "accepted";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The edits by index, such as erase(9) or push_back, count on the shipped lists having their full
// length. The order of the checks shows in the messages: -13 as a race time is reported as
// negative, not as outside 1 to 30, and 1e30 fits a float and so reaches the limit of 10 seconds,
// while 1e39 is stopped earlier by the float range.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssetTest,
    ::testing::Values(
        BrokenAsset{"RaceTimeShort",
                    [](Json& a) {
                      a["raceTime"] = {13, 10, 8, 7, 5};
                    },
                    "GameSettings.json: raceTime has 5 entries, needs 6 (one per level 0 to 5)"},
        BrokenAsset{"NeedPerLevelMissingAgainstWinsToOpen",
                    [](Json& a) {
                      // With the list erased, the built-in one of 5 entries is used and measured
                      // against 4 wins. The message therefore adds that the asset has no such
                      // list, unlike the later case where the asset's own list has the wrong
                      // length.
                      a.erase("upgradesNeedPerLevel");
                      a["winsToOpen"] = 4;
                    },
                    "GameSettings.json: upgradesNeedPerLevel has 5 entries, needs 4 (one per win toward an "
                    "unlock, winsToOpen is 4); the asset has no"},
        BrokenAsset{"UpgradesNeedToWinLong", [](Json& a) { a["upgradesNeedToWin"].push_back(120); },
                    "GameSettings.json: upgradesNeedToWin has 7 entries, needs 6 (one per level 0 to 5)"},
        BrokenAsset{"CofPerLevelShort", [](Json& a) { a["cofPerLevel"].erase(5); },
                    "cofPerLevel has 5 entries, needs 6 (one per bike 0 to 5)"},
        BrokenAsset{"TuningCofLong", [](Json& a) { a["tuningCof"].push_back(1.6); },
                    "tuningCof has 7 entries, needs 6 (one per bike 0 to 5)"},
        BrokenAsset{"TuningIncomeShort",
                    [](Json& a) {
                      a["tuningIncomeMoney"] = {10, 20, 30, 40, 50};
                    },
                    "tuningIncomeMoney has 5 entries, needs 6 (one per bike 0 to 5)"},
        BrokenAsset{"StartCostShort", [](Json& a) { a["startCost"].erase(0); },
                    "startCost has 5 entries, needs 6 (one per upgrade type)"},
        BrokenAsset{"CofEmpty", [](Json& a) { a["cof"] = Json::array(); }, "cof has 0 entries, needs 6"},
        BrokenAsset{"TuningStartCostShort", [](Json& a) { a["tuningStartCost"].erase(9); },
                    "tuningStartCost has 9 entries, needs 10 (one per tuning part 0 to 9)"},
        BrokenAsset{
            "NeedPerLevelAgainstWinsToOpen", [](Json& a) { a["winsToOpen"] = 4; },
            "upgradesNeedPerLevel has 5 entries, needs 4 (one per win toward an unlock, winsToOpen is 4)"},
        BrokenAsset{"WinsToOpenZero", [](Json& a) { a["winsToOpen"] = 0; },
                    "winsToOpen is 0, needs at least 1"},
        BrokenAsset{"NegativeStartCost", [](Json& a) { a["startCost"][1] = -5; },
                    "startCost[1] is -5, must not be negative"},
        BrokenAsset{"NegativeTuningCost", [](Json& a) { a["tuningStartCost"][9] = -1; },
                    "tuningStartCost[9] is -1, must not be negative"},
        BrokenAsset{"NegativeRaceTime", [](Json& a) { a["raceTime"][0] = -13; },
                    "raceTime[0] is -13, must not be negative"},
        // A race of that level would outlast any player; the bike catalogue's
        // race offsets are bounded for races up to 30 s.
        BrokenAsset{"RaceTimeTooLong", [](Json& a) { a["raceTime"][2] = 1000; },
                    "raceTime[2] is 1000, must be from 1 to 30 (seconds of a race at that level)"},
        BrokenAsset{"RaceTimeZero", [](Json& a) { a["raceTime"][5] = 0; },
                    "raceTime[5] is 0, must be from 1 to 30"},
        BrokenAsset{"EarnTimerThatNeverPays", [](Json& a) { a["moneyEarnTimer"] = 1e30; },
                    "moneyEarnTimer is 1e+30, must be from 0 to 10 (seconds between two pays while revving)"},
        BrokenAsset{"FirstPayTooLate", [](Json& a) { a["startMoneyEarnTimer"] = 60; },
                    "startMoneyEarnTimer is 60, must be from 0 to 10"},
        BrokenAsset{"NegativePrize", [](Json& a) { a["moneyForWin"] = -500; },
                    "moneyForWin is -500, must not be negative"},
        BrokenAsset{"NegativeTimer", [](Json& a) { a["moneyEarnTimer"] = -0.1; },
                    "moneyEarnTimer is -0.1, must not be negative"},
        BrokenAsset{"TextForInteger", [](Json& a) { a["startMoney"] = "lots"; },
                    "startMoney must be an integer, found a string"},
        BrokenAsset{"FractionForInteger", [](Json& a) { a["winsToOpen"] = 4.5; },
                    "winsToOpen must be an integer, found the number 4.5"},
        BrokenAsset{"IntegerOutOfRange", [](Json& a) { a["startMoney"] = 10000000000LL; },
                    "startMoney is 10000000000, outside the 32-bit integer range"},
        BrokenAsset{"IntegerOutOfRangeInAList", [](Json& a) { a["startCost"][2] = 99999999999LL; },
                    "startCost[2] is 99999999999, outside the 32-bit integer range"},
        BrokenAsset{"NegativeIntegerOutOfRange", [](Json& a) { a["moneyForWin"] = -99999999999LL; },
                    "moneyForWin is -99999999999, outside the 32-bit integer range"},
        // Too large for a float: it would read as infinity.
        BrokenAsset{"FloatOutOfRange", [](Json& a) { a["moneyEarnTimer"] = 1e39; },
                    "moneyEarnTimer is 1e+39, outside the float range"},
        BrokenAsset{"FloatOutOfRangeInAList", [](Json& a) { a["cof"][0] = -1e300; },
                    "cof[0] is -1e+300, outside the float range"},
        BrokenAsset{"TextForList", [](Json& a) { a["cof"] = "1.1"; }, "cof must be a list, found a string"},
        BrokenAsset{"TextInList", [](Json& a) { a["raceTime"][1] = "10"; },
                    "raceTime[1] must be an integer, found a string"},
        BrokenAsset{"BoolInFloatList", [](Json& a) { a["tuningCof"][2] = true; },
                    "tuningCof[2] must be a number, found a boolean"},
        BrokenAsset{"NotAnObject",
                    [](Json& a) {
                      // Replaces the whole document, so the loader must check the outermost type
                      // before it looks for any field.
                      a = Json::array({1, 2});
                    },
                    "GameSettings.json: the settings must be an object, found an array"}),
    [](const ::testing::TestParamInfo<BrokenAsset>& info) { return std::string(info.param.name); });

// Missing fields fall back on these values, so a built-in record that broke the rules would make a
// correct but partial asset fail.
TEST(SettingsLoaderTest, BuiltInDefaultsPassTheValidator) {
  EXPECT_NO_THROW(ValidateGameSettings(GameSettings{}, "built-in settings"));
}

TEST(SettingsLoaderTest, InvalidJsonNamesTheSourceAndThePosition) {
  try {
    LoadGameSettings("{\n  \"startMoney\": 100,\n  \"raceTime\": [1, 2,, 3]\n}", "GameSettings.json");
    FAIL() << "accepted";
  } catch (const SettingsError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("GameSettings.json: invalid JSON at byte"), std::string::npos) << message;
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;
  }
}

// Beyond the double range: nlohmann refuses it with out_of_range rather than a
// parse error, which used to escape as an exception that was not a SettingsError.
TEST(SettingsLoaderTest, NumberBeyondTheDoubleRangeNamesTheSourceAndTheNumber) {
  // The largest double is about 1.8e308, so 1e400 cannot be held. It is tried once as a single
  // value and once inside a list, since both must end in a SettingsError.
  for (const char* text : {R"({"startMoney": 1e400})", R"({"cof": [-1e400, 1, 1, 0, 0, 0]})"}) {
    try {
      LoadGameSettings(text, "GameSettings.json");
      // Does not stop the test, so the second text is still tried if the first is wrongly
      // accepted.
      ADD_FAILURE() << "accepted " << text;
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("GameSettings.json: invalid JSON"), std::string::npos) << message;
      EXPECT_NE(message.find("number overflow parsing '"), std::string::npos) << message;
    }
  }
}

// The asset in a scratch assets folder; what stands at its path is up to each test.
class SettingsAssetFileTest : public ::testing::Test {
 protected:
  void SetUp() override { resources::SetRoot(dir_.path()); }
  // The root is cleared while the directory still exists: the member is destroyed only with the
  // fixture, after TearDown has run.
  void TearDown() override { resources::SetRoot({}); }
  std::filesystem::path AssetPath() const { return dir_.File("GameSettings.json"); }

  // what() of the SettingsError LoadGameSettingsAsset throws.
  std::string Failure() {
    // Returns the message so that each test can check its own part of it. If the asset is
    // accepted, a failure is recorded and the empty string returned, which then fails the caller's
    // search as well.
    try {
      LoadGameSettingsAsset();
    } catch (const SettingsError& e) {
      return e.what();
    }
    ADD_FAILURE() << "accepted";
    return {};
  }

 private:
  testing::TempDir dir_{"redline-assets"};
};

TEST_F(SettingsAssetFileTest, ADirectoryOrFifoInPlaceOfTheAssetNamesThePathAndWhatItIs) {
  std::filesystem::create_directory(AssetPath());
  std::string message = Failure();
  EXPECT_NE(message.find(AssetPath().string() + ": is a directory"), std::string::npos) << message;

  // The directory has to go first, because mkfifo fails when something already stands at the path.
  std::filesystem::remove(AssetPath());
  ASSERT_EQ(mkfifo(AssetPath().c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here. A loader that simply opened the path would hang the test run instead of failing it.
  message = Failure();  // must not wait for a writer
  EXPECT_NE(message.find(AssetPath().string() + ": is a FIFO"), std::string::npos) << message;
}

TEST_F(SettingsAssetFileTest, ErrorsInTheTextNameTheFilesFullPath) {
  struct Case {
    const char* text;
    const char* cause;
  };
  // One text for each stage that can refuse it: a number too large for the parser, a syntax error,
  // a wrong type and a value out of range. All of them must carry the path.
  for (const Case& c : {Case{"{\"startMoney\": 1e400}", "number overflow"},
                        Case{"{\"startMoney\": }", "invalid JSON at byte"},
                        Case{"{\"startMoney\": \"lots\"}", "startMoney must be an integer"},
                        Case{"{\"winsToOpen\": 99999999999}", "winsToOpen is 99999999999, outside"}}) {
    // The temporary stream replaces the previous case's text and is closed at the end of this
    // statement, so the file is fully written before Failure reads it.
    std::ofstream(AssetPath()) << c.text;
    const std::string message = Failure();
    // Searching backwards from position 0 can match only at the start, so this demands the full
    // path as a prefix, not just somewhere in the message.
    EXPECT_EQ(message.rfind(AssetPath().string() + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.cause), std::string::npos) << message;
  }
}

TEST(SettingsLoaderTest, MissingAssetNamesThePathAndTheCause) {
  // Only a path is formed here and no directory is created, so the asset cannot be found under it.
  const auto emptyDir = std::filesystem::temp_directory_path() / "redline-no-assets-here";
  resources::SetRoot(emptyDir);
  try {
    LoadGameSettingsAsset();
    FAIL() << "accepted";
  } catch (const SettingsError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find((emptyDir / "GameSettings.json").string()), std::string::npos) << message;
    // The system's own wording for a missing file must reach the message, so that it can be told
    // apart from other reasons a file cannot be read.
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
  }
  resources::SetRoot({});
}

}  // namespace
}  // namespace redline
