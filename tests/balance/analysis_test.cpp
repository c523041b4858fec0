// The balance figures on small hand-made records whose right answers are
// plain to see.
#include <gtest/gtest.h>

#include "tools/balance/analysis.h"

namespace redline::balance {
namespace {

using autoplay::DemoEvent;
using Kind = DemoEvent::Kind;

DemoEvent At(double seconds, Kind kind, int price = 0, bool won = false, std::string word = {}) {
  DemoEvent event;
  event.kind = kind;
  event.seconds = seconds;
  event.price = price;
  event.won = won;
  event.word = std::move(word);
  return event;
}

PlayerRecord Player(std::vector<DemoEvent> events, double span) {
  PlayerRecord record;
  record.profile = "p";
  record.spanSeconds = span;
  record.unlockedAt[0] = 0.0;
  record.events = std::move(events);
  return record;
}

TEST(Analysis, AStallIsALongWaitWithoutAPurchaseOrAWinnableRace) {
  // Purchases at 10 and 200 s (a 190 s wait), a HARD race at 100 s does not
  // break it; a CHALLENGING race at 260 s does break the next one.
  const PlayerRecord record = Player({At(10, Kind::Purchase, 100), At(100, Kind::RaceStarted, 0, false, "HARD"),
                                      At(200, Kind::Purchase, 100), At(260, Kind::RaceStarted, 0, false, "EASY"),
                                      At(340, Kind::Purchase, 100)},
                                     400);
  const GroupReport report = Analyse("v", "p", {record}, 90.0);
  EXPECT_EQ(report.stallsEarly, 1);
  EXPECT_EQ(report.playersStalledEarly, 1);
  EXPECT_DOUBLE_EQ(report.longestStallEarly, 190.0);
  EXPECT_DOUBLE_EQ(*report.longestPurchaseWait.p50, 190.0);
}

TEST(Analysis, APrizeIsWeighedAgainstTheNextPaidPurchase) {
  // Won 300 then an advert's free level (price 0, skipped) then 1200: 0.25.
  const PlayerRecord record = Player({At(10, Kind::RaceEnded, 300, true), At(11, Kind::Purchase, 0),
                                      At(12, Kind::Purchase, 1200), At(20, Kind::RaceEnded, 150, false),
                                      At(21, Kind::Purchase, 100), At(30, Kind::RaceEnded, 100, true),
                                      At(31, Kind::Purchase, 1000)},
                                     60);
  const GroupReport report = Analyse("v", "p", {record}, 90.0);
  EXPECT_DOUBLE_EQ(report.prizeShareMin, 0.1);
  EXPECT_DOUBLE_EQ(report.winsBelowQuarter, 0.5);  // the lost race is not a prize
}

TEST(Analysis, AnUnlockPercentileAmongPlayersWhoNeverGotThereIsUnknown) {
  std::vector<PlayerRecord> players;
  for (int i = 0; i < 10; ++i) {
    PlayerRecord record = Player({}, 3600);
    if (i < 6) record.unlockedAt[1] = 600.0 + 60.0 * i;
    players.push_back(record);
  }
  const GroupReport report = Analyse("v", "p", players, 90.0);
  EXPECT_EQ(report.unlockedBy[1], 6);
  ASSERT_TRUE(report.unlock[1].p10.has_value());
  EXPECT_NEAR(*report.unlock[1].p10, 654.0, 1e-9);
  EXPECT_TRUE(report.unlock[1].p50.has_value());  // the 6 who got there are the lower half and more
  EXPECT_FALSE(report.unlock[1].p90.has_value());
  EXPECT_FALSE(report.unlock[2].p10.has_value());
}

}  // namespace
}  // namespace redline::balance
