// The engine voices in the bike catalogue: the shipped bikes each have their
// own (a single, twins and fours), and a voice that cannot be built is
// refused naming the bike, the voice's field and the cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/scenes/bike_design_loader.h"
#include "redline/source_paths.h"

namespace redline {
namespace {

using Json = nlohmann::json;

// Returns a fresh document on each call, so a test may damage its copy freely. A file that cannot
// be read makes the parse throw.
Json ShippedCatalogue() {
  std::ifstream in(std::filesystem::path(REDLINE_ASSETS_DIR) / kBikeCatalogueAsset);
  return Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Dumps the edited document back to text so that it takes the loader's normal path. An empty
// result means that the catalogue was accepted.
std::string ErrorFor(const Json& root) {
  try {
    LoadBikeDesigns(root.dump(), kBikeCatalogueAsset);
  } catch (const BikeCatalogueError& error) {
    return error.what();
  }
  return {};
}

TEST(ShippedBikeVoices, EveryBikeHasItsOwnEngineAndTheCylinderCountsDiffer) {
  const BikeDesigns designs = LoadBikeDesigns(ShippedCatalogue().dump(), kBikeCatalogueAsset);
  std::set<int> cylinders;
  for (std::size_t a = 0; a < designs.size(); ++a) {
    cylinders.insert(designs[a].voice.cylinders);
    // Starting at a + 1 compares each pair once and no bike with itself; six bikes make 15 pairs.
    for (std::size_t b = a + 1; b < designs.size(); ++b)
      EXPECT_FALSE(designs[a].voice == designs[b].voice) << designs[a].name << " sounds like " << designs[b].name;
  }
  // Comparing whole sets fails on a missing cylinder count as well as on an unexpected one.
  EXPECT_EQ(cylinders, (std::set<int>{1, 2, 4})) << "a single, twins and fours";
  // In a 720-degree cycle a second firing at 270 leaves gaps of 270 and 450 degrees, where an even
  // twin would fire at 360.
  EXPECT_EQ(designs[1].voice.firingAngles[1], 270.0f) << "the naked bike's twin fires unevenly";
}

struct BrokenVoice {
  const char* name;
  // Gets only the voice object of one bike, by reference, and edits it in place.
  std::function<void(Json& voice)> breakIt;
  std::string expected;
};

void PrintTo(const BrokenVoice& c, std::ostream* os) {
  *os << c.name;
}

class BrokenBikeVoice : public ::testing::TestWithParam<BrokenVoice> {};

TEST_P(BrokenBikeVoice, IsRefusedNamingTheBikeTheFieldAndTheCause) {
  Json root = ShippedCatalogue();
  // The cases rely on this bike having one cylinder and the firing angles [0]: raising cylinders
  // to 2 is then enough to make the list too short.
  GetParam().breakIt(root["bikes"][3]["voice"]);  // the single
  const std::string message = ErrorFor(root);
  // The expected text must follow the bike's label directly, so the fault has to be the first one
  // listed for that bike.
  EXPECT_NE(message.find("Bikes.json: bike 3 \"Bike3\": " + GetParam().expected), std::string::npos) << message;
}

// The limits of the angles are tested from both sides: the first must be exactly 0, and each later
// one must be above the one before and below 720. A null voice counts as not being an object,
// while an erased field is reported as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBikeVoice,
    ::testing::Values(
        BrokenVoice{"Missing", [](Json& v) { v = nullptr; }, "voice must be an object"},
        BrokenVoice{"NoCylinders", [](Json& v) { v["cylinders"] = 0; },
                    "voice.cylinders is 0, must be a whole number from 1 to 8"},
        BrokenVoice{"HalfACylinder", [](Json& v) { v["cylinders"] = 1.5; },
                    "voice.cylinders is 1.5, must be a whole number from 1 to 8"},
        BrokenVoice{"AnglesForAnotherEngine", [](Json& v) { v["cylinders"] = 2; },
                    "voice.firingAngles must list 2 crank angles, one per cylinder, found [0]"},
        BrokenVoice{"FirstAngleNotZero", [](Json& v) { v["firingAngles"] = {90}; },
                    "voice.firingAngles[0] is 90: the angles start at 0 and rise below 720 degrees"},
        BrokenVoice{"AnglesNotRising",
                    [](Json& v) {
                      // The count is raised along with the list; otherwise the mismatch in length
                      // would be the fault reported, not the angles.
                      v["cylinders"] = 2;
                      // Two equal angles are refused too, so the rise has to be strict.
                      v["firingAngles"] = {0, 0};
                    },
                    "voice.firingAngles[1] is 0: the angles start at 0 and rise"},
        BrokenVoice{"AngleBeyondTheCycle",
                    [](Json& v) {
                      v["cylinders"] = 2;
                      // 720 is a full cycle, the same crank position as 0, so the upper limit is
                      // itself excluded.
                      v["firingAngles"] = {0, 720};
                    },
                    "voice.firingAngles[1] is 720"},
        BrokenVoice{"PipeTooShort", [](Json& v) { v["exhaustLength"] = 0.05; },
                    "voice.exhaustLength is 0.05, must be a number from 0.2 m to 3 m"},
        BrokenVoice{"ResonanceAsText", [](Json& v) { v["bodyResonance"] = "low"; },
                    "voice.bodyResonance is \"low\", must be a number from 40 Hz to 4000 Hz"},
        BrokenVoice{"CrackleAboveOne", [](Json& v) { v["crackle"] = 2; },
                    "voice.crackle is 2, must be a number from 0 to 1"},
        BrokenVoice{"MisspelledField", [](Json& v) { v["intakee"] = 0.5; },
                    "voice.intakee is not a field of a voice"},
        BrokenVoice{"MissingField", [](Json& v) { v.erase("mechanical"); }, "voice.mechanical is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenBikeVoice, EveryFaultOfAVoiceIsNamedAtOnce) {
  Json root = ShippedCatalogue();
  // A reference into root, so both edits land in the document that is loaded.
  Json& voice = root["bikes"][0]["voice"];
  voice["intake"] = -1;
  voice["crackle"] = "loud";
  const std::string message = ErrorFor(root);
  // The two faults are looked for separately, so this test does not fix their order or what stands
  // between them.
  EXPECT_NE(message.find("voice.intake is -1"), std::string::npos) << message;
  EXPECT_NE(message.find("voice.crackle is \"loud\""), std::string::npos) << message;
}

}  // namespace
}  // namespace redline
