// The per-bike saved record: first read, round trip and the exact saved text.
#include <gtest/gtest.h>

#include "game/world/bike_info.h"
#include "game/world/global_manager.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using progress_test::ProgressStoreTest;

// Six upgrade levels, then ten tuning flags, with no spaces. The tests compare the whole text, so
// a change of member order, array length or spacing in the saved form fails them.
constexpr const char* kFreshRecord =
    R"({"upgrades":[0,0,0,0,0,0],"tunings":[false,false,false,false,false,false,false,false,false,false]})";

// Every bike unlocked, so any bike number below is one the player may ride.
class BikeRecordTest : public ProgressStoreTest {
 protected:
  void SetUp() override {
    ProgressStoreTest::SetUp();
    Store().SetInt("LEVEL", 5);
  }
};

TEST_F(BikeRecordTest, FirstReadStoresAFreshRecordAtOnce) {
  Store().SetInt("BIKE", 3);
  // Makes sure the record is absent, so the text found below must have been written by the read
  // itself.
  ASSERT_FALSE(Store().HasKey("Bike_3"));
  const BikeInfo first = GM::GetBikeInfo();
  EXPECT_EQ(first, BikeInfo{});
  EXPECT_EQ(Store().GetString("Bike_3"), kFreshRecord);
  EXPECT_EQ(GM::GetBikeInfo(), first);
  // Only the current bike's record is created, not one for bike 0.
  EXPECT_FALSE(Store().HasKey("Bike_0"));
}

TEST_F(BikeRecordTest, SaveBikeRoundTripsUnderTheCurrentBikesKey) {
  Store().SetInt("BIKE", 2);
  const std::array<int, 6> upgrades{7, 3, 12, 1, 0, 2};
  const std::array<bool, 10> tunings{true, false, true, false, false, false, false, false, false, true};
  GM::SaveBike(upgrades, tunings);
  EXPECT_EQ(
      Store().GetString("Bike_2"),
      R"({"upgrades":[7,3,12,1,0,2],"tunings":[true,false,true,false,false,false,false,false,false,true]})");
  const BikeInfo read = GM::GetBikeInfo();
  EXPECT_EQ(read.upgrades, upgrades);
  EXPECT_EQ(read.tunings, tunings);

  // Bike 2's record is still stored, yet bike 1 must read as fresh, which shows that the key
  // follows "BIKE" on each call.
  Store().SetInt("BIKE", 1);
  EXPECT_EQ(GM::GetBikeInfo(), BikeInfo{}) << "bike 1 must not see bike 2's record";
}

TEST_F(BikeRecordTest, ReadsWhatWasWrittenBehindItsBack) {
  // "BIKE" is not set, so this reads bike 0 and would fill a cache if there were one. The text
  // then written straight to the store must win.
  GM::GetBikeInfo();
  Store().SetString(
      "Bike_0",
      R"({"upgrades":[1,2,3,4,5,6],"tunings":[true,true,true,true,true,true,true,true,true,true]})");
  const BikeInfo info = GM::GetBikeInfo();
  EXPECT_EQ(info.upgrades, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(info.tunings[9], true);
}

TEST(BikeInfoTest, JsonTextIsCompactWithUpgradesFirst) {
  EXPECT_EQ(BikeInfo{}.ToJson(), kFreshRecord);
  BikeInfo info;
  info.upgrades = {1, 0, 0, 0, 0, 100000};
  info.tunings[4] = true;
  // Starts non-empty so that the check below proves a successful parse clears the message.
  std::string problem = "unchanged";
  EXPECT_EQ(BikeInfo::FromJson(info.ToJson(), &problem), info);
  EXPECT_EQ(problem, "");
}

TEST(BikeInfoTest, AcceptsAnyWhitespaceAndMemberOrder) {
  std::string problem;
  // Swaps the two members and adds spaces and a line break, none of which ToJson produces.
  const BikeInfo info = BikeInfo::FromJson(
      R"({ "tunings" : [true,false,false,false,false,false,false,false,false,false],
           "upgrades" : [5, 0, 0, 0, 0, 0] })",
      &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(info.upgrades[0], 5);
  EXPECT_TRUE(info.tunings[0]);
}

}  // namespace
}  // namespace redline
