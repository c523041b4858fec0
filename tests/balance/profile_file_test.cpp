// Profile files: the shipped ones load, and a broken one is refused with the
// file and the field named.
#include <gtest/gtest.h>

#include "tools/balance/profile_file.h"

namespace redline::balance {
namespace {

TEST(ProfileFile, TheShippedProfilesLoadAndDiffer) {
  // The profiles are found relative to the test data folder, two levels up and then down into
  // tools, so moving either folder breaks this path.
  const std::filesystem::path folder = std::filesystem::path(REDLINE_TEST_DATA_DIR) / "../../tools/balance/profiles";
  const autoplay::PlayerProfile typical = LoadProfileFile(ProfilePath("typical", folder));
  const autoplay::PlayerProfile cautious = LoadProfileFile(ProfilePath("cautious", folder));
  const autoplay::PlayerProfile averse = LoadProfileFile(ProfilePath("ad-averse", folder));
  EXPECT_EQ(typical.name, "typical");
  EXPECT_EQ(averse.name, "ad-averse");
  EXPECT_GT(typical.rouletteAdvertChance, 0.0);
  // One sum checks three chances: as long as none is negative, it is 0 only when each of them is
  // 0.
  EXPECT_EQ(averse.rouletteAdvertChance + averse.freeUpgradeAdvertChance + averse.boostAdvertChance, 0.0);
  EXPECT_LT(cautious.raceChance[2], typical.raceChance[2]);  // CHALLENGING
}

TEST(ProfileFile, ABrokenProfileNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each field is the text the message must contain, with a nested key written as a dotted path:
  // HARD at 1.5 gives raceChance.HARD. The last text is cut off after its comma, so the message
  // has no field to name and must say the JSON is not valid.
  const Case cases[] = {
      {R"({"name": "x", "raceChance": {"HARD": 1.5}})", "raceChance.HARD"},
      {R"({"name": "x", "raceChance": {"SOMETIMES": 0.5}})", "raceChance.SOMETIMES"},
      {R"({"name": "x", "revStopAt": [0.9, 0.5]})", "revStopAt"},
      {R"({"name": "x", "reactionSeconds": "fast"})", "reactionSeconds"},
      {R"({"name": "x", "sessionMinutes": [0.2, 3]})", "sessionMinutes"},
      {R"({"name": "x", "advertChance": 1})", "advertChance"},
      {R"({"rouletteAdvertChance": 1})", "name"},
      {R"({"name": "x",)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      ParseProfile(c.text, "profiles/broken.json");
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const ProfileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("profiles/broken.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace redline::balance
