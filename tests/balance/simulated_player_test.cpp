// A simulated player on the real game: the same seed and profile play the
// same game, another seed another one.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/balance/analysis.h"
#include "tools/balance/profile_file.h"
#include "tools/balance/report_writers.h"
#include "tools/balance/simulated_player.h"
#include "game/world/game_settings_loader.h"
#include "engine/core/resources.h"

namespace redline::balance {
namespace {

// Long enough for the tutorial, a few races (won and lost), a restart and
// adverts of each kind the profile asks for.
constexpr double kSpanSeconds = 12.0 * 60.0;

autoplay::PlayerProfile Eager() {
  return ParseProfile(R"({"name": "eager", "reactionSeconds": [0.1, 0.5], "revStopAt": [0.6, 1.0],
      "raceChance": {"HARD": 0.2, "CHALLENGING": 1.0, "EASY": 1.0}, "rouletteAdvertChance": 0.5,
      "freeUpgradeAdvertChance": 0.05, "boostAdvertChance": 0.05, "rouletteStopSeconds": [0.1, 2.0],
      "sessionMinutes": [4, 6]})",
                      "eager");
}

PlayerRecord PlayOnce(std::uint64_t seed) {
  resources::SetRoot(REDLINE_SHIPPED_ASSETS);
  testing::TempDir dir("redline-balance-player");
  SimulatedPlayer player{.profile = Eager(), .seed = seed, .spanSeconds = kSpanSeconds, .sampleEverySeconds = 10.0,
                         .saveDirectory = dir.path(), .log = nullptr};
  return Play(player, LoadGameSettingsAsset());
}

std::string ReportOf(const PlayerRecord& record) {
  return ReportJson({Analyse("shipped", record.profile, {record}, 90.0)}).dump();
}

TEST(SimulatedPlayer, TheSameSeedPlaysTheSameGameAndAnotherSeedAnotherOne) {
  const PlayerRecord first = PlayOnce(7);
  ASSERT_FALSE(first.failure) << *first.failure;
  // It played its span in sittings, raced, lost at HARD and watched adverts.
  EXPECT_GE(first.sittings, 2);
  EXPECT_NEAR(first.spanSeconds, kSpanSeconds, 1.0);
  const auto count = [&](autoplay::DemoEvent::Kind kind) {
    return std::count_if(first.events.begin(), first.events.end(), [&](const auto& e) { return e.kind == kind; });
  };
  EXPECT_GT(count(autoplay::DemoEvent::Kind::Purchase), 20);
  EXPECT_GT(count(autoplay::DemoEvent::Kind::RaceEnded), 2);
  EXPECT_GT(count(autoplay::DemoEvent::Kind::AdvertAsked), 0);

  const PlayerRecord again = PlayOnce(7);
  EXPECT_EQ(ToJson(again).dump(), ToJson(first).dump());
  EXPECT_EQ(ReportOf(again), ReportOf(first));

  const PlayerRecord other = PlayOnce(8);
  ASSERT_FALSE(other.failure) << *other.failure;
  EXPECT_NE(ToJson(other).dump(), ToJson(first).dump());
  EXPECT_NE(ReportOf(other), ReportOf(first));
}

}  // namespace
}  // namespace redline::balance
