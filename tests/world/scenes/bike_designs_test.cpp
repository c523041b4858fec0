// The bike catalogue's data file: the shipped one is complete and builds the
// models, and a broken one is refused with the file, the bike, the field and
// the cause in one message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/resources.h"
#include "engine/scene/scene.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/bike_design_loader.h"
#include "redline/source_paths.h"
#include "tests/support/temp_dir.h"

namespace redline {
namespace {

using Json = nlohmann::json;

// Reads the file straight from the source tree's assets directory, not through the resource root.
// A file that cannot be opened gives an empty string here, so the failure only shows later, when
// the text is parsed.
std::string ShippedText() {
  std::ifstream in(std::filesystem::path(REDLINE_ASSETS_DIR) / kBikeCatalogueAsset);
  // The iterator pair selects std::string's range constructor even inside braces, since an
  // iterator does not convert to a char. An end iterator built from nothing marks the end of the
  // stream.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message of the error LoadBikeDesigns throws for `text`, or "" if it loads.
std::string ErrorFor(const std::string& text) {
  // Only BikeCatalogueError becomes text. An exception of another type escapes and fails the
  // calling test, so the tests also pin the type of the error.
  try {
    LoadBikeDesigns(text, kBikeCatalogueAsset);
  } catch (const BikeCatalogueError& error) {
    return error.what();
  }
  return {};
}

TEST(ShippedBikeCatalogue, HasTheSixBikesInUnlockOrderEachWithItsStylesExhaust) {
  const BikeDesigns designs = LoadBikeDesigns(ShippedText(), kBikeCatalogueAsset);
  // The index is the bike's number, so this order is the unlock order under test.
  const BikeStyle styles[] = {BikeStyle::Sport,     BikeStyle::Naked,     BikeStyle::Chopper,
                              BikeStyle::Supermoto, BikeStyle::CafeRacer, BikeStyle::Hyper};
  // This must be an ASSERT: the loop runs to designs.size() and would read past the end of styles
  // if the catalogue were longer.
  ASSERT_EQ(designs.size(), std::size(styles));
  for (std::size_t number = 0; number < designs.size(); ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(designs[number].name, "Bike" + std::to_string(number));
    EXPECT_EQ(designs[number].style, styles[number]);
    // The number of flames depends on the style alone. A Chopper, for example, has two exhaust
    // tips and so needs two offsets.
    EXPECT_EQ(designs[number].fireOffsets.size(), std::size_t(ExhaustTips(styles[number])));
  }
  EXPECT_EQ(designs[2].fittedFinish, palette::Finish::Chrome);
  // offeredParts is indexed by part, so index 5 is the sixth and last part this bike offers, and
  // index 8 lies beyond it.
  EXPECT_FALSE(designs[0].offeredParts[8]) << "the sport bike offers only the first six parts";
  EXPECT_TRUE(designs[0].offeredParts[5]);
}

// One broken thing in the shipped file, and what the message must say.
struct BrokenCase {
  const char* name;
  // Gets the "bikes" array by reference and edits it in place, so a case can change one field,
  // replace a whole entry or drop a bike.
  std::function<void(Json& bikes)> breakIt;
  // Searched for anywhere in the message, so a case may give just the part that matters and stop
  // before a long tail, as UnknownStyle does after the first allowed style.
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BrokenCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenBikeCatalogue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBikeCatalogue, IsRefusedNamingTheBikeTheFieldAndTheCause) {
  // Each case parses its own copy, so one case's damage cannot reach the next.
  Json root = Json::parse(ShippedText());
  GetParam().breakIt(root["bikes"]);
  const std::string message = ErrorFor(root.dump());
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(message.rfind("Bikes.json: ", 0), 0u) << message;
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// Most cases break one value of an otherwise valid bike. 1e39 fits a double but exceeds a float's
// maximum of about 3.4e38, so the JSON parses and the loader has to refuse it. PartOfferedTwice
// appends to the sport bike's six parts, indices 0 to 5, hence offeredParts[6]. SameNameTwice
// expects bike 4 "Bike1", because the message quotes the name as edited. The last argument turns
// each case's name into a test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBikeCatalogue,
    ::testing::Values(
        BrokenCase{"MissingField", [](Json& b) { b[3].erase("seatHeight"); },
                   "bike 3 \"Bike3\": seatHeight is missing"},
        BrokenCase{"WrongType", [](Json& b) { b[2]["wheelbase"] = "long"; },
                   "bike 2 \"Bike2\": wheelbase must be a number, found the text \"long\""},
        BrokenCase{"TooLargeForAFloat", [](Json& b) { b[0]["seatZ"] = 1e39; },
                   "bike 0 \"Bike0\": seatZ is 1e+39, beyond the range of a float"},
        BrokenCase{"MisspelledField", [](Json& b) { b[1]["wheelbse"] = 1.4; },
                   "bike 1 \"Bike1\": \"wheelbse\" is not a field of a bike"},
        BrokenCase{"NotPositive", [](Json& b) { b[4]["frontRadius"] = 0; },
                   "bike 4 \"Bike4\": frontRadius is 0, must be positive"},
        BrokenCase{"UnknownStyle", [](Json& b) { b[0]["style"] = "Scooter"; },
                   "bike 0 \"Bike0\": style is \"Scooter\", must be one of \"Sport\""},
        BrokenCase{"ColourOutOfRange", [](Json& b) { b[5]["fittedColor"][1] = 1.5; },
                   "bike 5 \"Bike5\": fittedColor has 1.5, every channel must be from 0 to 1"},
        BrokenCase{"ShortColour", [](Json& b) { b[5]["fittedColor"].erase(3); },
                   "bike 5 \"Bike5\": fittedColor must be a list of 4 numbers, found a list of 3"},
        BrokenCase{"FireOffsetsForAnotherExhaust", [](Json& b) { b[2]["fireOffsets"].erase(1); },
                   "bike 2 \"Bike2\": fireOffsets must list 2 points, one per exhaust tip of a Chopper bike"},
        BrokenCase{"BackWheelOffTheRollers", [](Json& b) { b[1]["garageOffsetZ"] = 0.3; },
                   "bike 1 \"Bike1\": garageOffsetZ is 0.3; with a wheelbase of 1.42 the back wheel sits on "
                   "the dyno's rollers at 0.01"},
        // Both racers' pivots are compared at the finish: a far offset never
        // finishes, a small one turns a won race into a loss.
        BrokenCase{"RaceOffsetBeyondTheFinish", [](Json& b) { b[0]["raceOffsetZ"] = 1000; },
                   "bike 0 \"Bike0\": raceOffsetZ is 1000, must be from -0.1 to 0.1: the race compares the two "
                   "bikes' pivots at the finish"},
        BrokenCase{"RaceOffsetHuge", [](Json& b) { b[3]["raceOffsetZ"] = 1e30; },
                   "bike 3 \"Bike3\": raceOffsetZ is 1e+30, must be from -0.1 to 0.1"},
        BrokenCase{"RaceOffsetThatLosesAWonRace", [](Json& b) { b[2]["raceOffsetZ"] = 10; },
                   "bike 2 \"Bike2\": raceOffsetZ is 10, must be from -0.1 to 0.1"},
        BrokenCase{"WheelbaseTooLong", [](Json& b) { b[1]["wheelbase"] = 1000; },
                   "bike 1 \"Bike1\": wheelbase is 1000, must be from 1 to 2"},
        BrokenCase{"SeatFarAboveTheBike", [](Json& b) { b[4]["seatHeight"] = 50; },
                   "bike 4 \"Bike4\": seatHeight is 50, must be from 0.4 to 1.3"},
        BrokenCase{"TankTooDeep", [](Json& b) { b[5]["tankSize"][1] = 3; },
                   "bike 5 \"Bike5\": tankSize[1] is 3, must be from 0.05 to 0.8"},
        BrokenCase{"FireFarBehindTheBike", [](Json& b) { b[2]["fireOffsets"][1][2] = -40; },
                   "bike 2 \"Bike2\": fireOffsets[1][2] is -40, must be from -1.5 to 1.5"},
        BrokenCase{"ForkRakedFlat", [](Json& b) { b[0]["forkRakeDegrees"] = 80; },
                   "bike 0 \"Bike0\": forkRakeDegrees is 80, must be from 0 to 45"},
        BrokenCase{"PartWithoutAButton", [](Json& b) { b[0]["offeredParts"][0] = "BackWheel"; },
                   "bike 0 \"Bike0\": offeredParts[0] is \"BackWheel\", not a part sold on its own"},
        BrokenCase{"PartOfferedTwice", [](Json& b) { b[0]["offeredParts"].push_back("Body"); },
                   "bike 0 \"Bike0\": offeredParts[6] offers \"Body\" a second time"},
        BrokenCase{"SameNameTwice", [](Json& b) { b[4]["name"] = "Bike1"; },
                   "bike 4 \"Bike1\": name is already the name of an earlier bike"},
        BrokenCase{"NotAnObject", [](Json& b) { b[3] = 7; },
                   "bike 3: the entry must be an object, found the number 7"},
        BrokenCase{"ABikeShort", [](Json& b) { b.erase(5); }, "bikes has 5 entries, needs 6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenBikeCatalogueText, InvalidJsonAndOverflowingNumbersAreRefused) {
  std::string overflowing = ShippedText();
  // The trailing comma keeps the match to the whole number, so 1.42 is not mistaken for 1.4.
  const auto at = overflowing.find("\"wheelbase\": 1.4,");
  // Replacing at npos would throw, so a shipped file without this exact text stops the test here.
  ASSERT_NE(at, std::string::npos);
  // The text is edited because a Json value cannot carry this number: 1e400 is beyond a double,
  // and an infinity would be dumped as null. Unlike 1e39 above, it already fails in the parser.
  overflowing.replace(at, std::string("\"wheelbase\": 1.4,").size(), "\"wheelbase\": 1e400,");
  const std::string overflow = ErrorFor(overflowing);
  EXPECT_EQ(overflow.rfind("Bikes.json: invalid JSON", 0), 0u) << overflow;
  EXPECT_NE(overflow.find("1e400"), std::string::npos) << overflow;

  EXPECT_EQ(ErrorFor("{\"bikes\": [").rfind("Bikes.json: invalid JSON", 0), 0u);
  // This text is valid JSON of the wrong shape, so it gets past the parser and meets the loader's
  // own check.
  EXPECT_EQ(ErrorFor("[]"), "Bikes.json: must be an object with the list \"bikes\"");
}

TEST(BrokenBikeCatalogueFile, ADirectoryInPlaceOfTheFileIsNamedWithTheCause) {
  testing::TempDir assets("redline-bikes");
  // The directory takes the exact path where the loader looks for the file, so the path exists but
  // cannot be read as a file.
  std::filesystem::create_directory(assets.File(std::string(kBikeCatalogueAsset)));
  resources::SetRoot(assets.path());
  std::string message;
  try {
    LoadBikeDesignsAsset();
  } catch (const BikeCatalogueError& error) {
    message = error.what();
  }
  // The root set above would otherwise stay in force after this test, pointing later asset loads
  // at the temporary directory.
  resources::SetRoot({});
  EXPECT_EQ(message, "cannot read the bike catalogue: " + assets.File(std::string(kBikeCatalogueAsset)).string() +
                         ": is a directory");
}

// A designer mends everything in one go: every fault of a bike is in its one
// line, and every broken bike has a line of its own.
TEST(BrokenBikeCatalogue, NamesEveryFaultOfEveryBikeAtOnce) {
  Json root = Json::parse(ShippedText());
  root["bikes"][2].erase("seatHeight");
  // Broken second but expected first: the faults come in the loader's order, not in the order of
  // these edits. With no usable wheelbase, garageOffsetZ, which is judged against it, draws no
  // complaint of its own.
  root["bikes"][2]["wheelbase"] = "long";
  root["bikes"][4]["frontRadius"] = -1;
  // Comparing the whole message also proves that the intact bikes get no line and that no newline
  // follows the last one.
  EXPECT_EQ(ErrorFor(root.dump()),
            "Bikes.json: bike 2 \"Bike2\": wheelbase must be a number, found the text \"long\"; seatHeight is "
            "missing\n"
            "Bikes.json: bike 4 \"Bike4\": frontRadius is -1, must be positive");
}

// The models follow the data: another wheelbase moves the wheels and the
// dyno offset, and the exhaust fires where the design says.
TEST(BikeCatalogueFromData, TheTemplatesAreBuiltFromTheDesigns) {
  BikeDesigns designs = LoadBikeDesigns(ShippedText(), kBikeCatalogueAsset);
  // A reference, so the edits below change the designs handed to BuildBikeCatalogue. They are made
  // after loading and so never pass through the loader's checks.
  BikeDesign& sport = designs[0];
  sport.wheelbase = 1.6f;
  // The offset goes with the wheelbase: half of 1.6 puts the back wheel at -0.8, and 0.1 brings it
  // to -0.7. The shipped bike 1 ends at the same place, with -0.71 + 0.01.
  sport.garageOffsetZ = 0.1f;
  sport.fireOffsets = {{-0.2f, 0.3f, -0.7f}};
  // The parts not listed here become false, which is why nine flags are expected below.
  sport.offeredParts = {true, false, true};
  Scene scene;
  const std::vector<Ref<Bike>> bikes = BuildBikeCatalogue(scene, designs);
  ASSERT_EQ(bikes.size(), designs.size());
  const Bike& bike = *bikes[0];
  EXPECT_EQ(bike.gameObject().name(), "Bike0");
  EXPECT_FLOAT_EQ(bike.garageOffsetZ, 0.1f);
  EXPECT_EQ(bike.fireOffsets, sport.fireOffsets);
  EXPECT_EQ(bike.tuningAvailability,
            (std::vector<bool>{true, false, true, false, false, false, false, false, false}));
  // The wheels stand half a wheelbase either side of the model's origin, 1.6 / 2 = 0.8, with the
  // back one at negative z. Children 0 and 1 must stay the back and front wheel.
  EXPECT_FLOAT_EQ(bike.transform().GetChild(0).localPosition.z, -0.8f) << "the back wheel";
  EXPECT_FLOAT_EQ(bike.transform().GetChild(1).localPosition.z, 0.8f) << "the front wheel";
  EXPECT_EQ(bike.colorMaterials.at(0)->color, sport.fittedColor);
}

}  // namespace
}  // namespace redline
