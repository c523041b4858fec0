#pragma once
// The balance figures of a group of simulated players (one settings variant,
// one profile): percentiles over the players of when each bike is unlocked,
// how often something is bought, how long the waits are, what a prize is
// worth against the next purchase, how many adverts come, and the bands of
// money and bike over time for the plots.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/world/game_settings.h"
#include "tools/balance/player_record.h"

namespace redline::balance {

struct Percentiles {
  std::optional<double> p10, p50, p90;
};

// Linear between ranks; empty without values.
Percentiles PercentilesOf(std::vector<double> values);

struct Phase {
  double fromSeconds = 0.0, toSeconds = 0.0;
  double purchasesPerMinute = 0.0;  // mean over the players who played it
};

struct Band {
  double seconds = 0.0;
  double p10 = 0.0, p50 = 0.0, p90 = 0.0;
};

struct GroupReport {
  std::string variant;
  std::string profile;
  int players = 0;
  double spanSeconds = 0.0;
  std::vector<std::string> failures;

  std::array<Percentiles, GameSettings::kBikeCount> unlock;  // seconds; bike 0 at 0
  std::array<int, GameSettings::kBikeCount> unlockedBy{};    // players who got there
  Percentiles firstPurchase, firstGift, firstRace;
  std::vector<Phase> phases;
  Percentiles longestPurchaseWait;       // each player's longest, seconds
  // The figures of the climb through the bikes count the races up to the
  // last unlock; the races after it are the late game's (below).
  Percentiles raceGap;                   // between two race starts, all players
  std::array<Percentiles, GameSettings::kBikeCount> raceGapOnBike;
  Percentiles prizeShare;                // prize / the next purchase's price, every won race
  double prizeShareMin = 0.0;
  std::array<Percentiles, GameSettings::kBikeCount> prizeShareOnBike;  // by the bike the race was won on
  std::array<double, GameSettings::kBikeCount> prizeShareMinOnBike{};
  double winsBelowQuarter = 0.0;         // share of won races whose prize < 1/4 of the next purchase
  double racesPerHourAfterLastBike = 0.0;
  Percentiles prizeAfterLastBike;        // plain prize of wins after the last unlock
  Percentiles prizeShareAfterLastBike;   // against the next purchase
  std::map<std::string, double> advertsPerHour;  // by placement, shown on screen
  std::map<std::string, double> advertsAskedPerHour;
  // No purchase and no winnable race (one started at CHALLENGING or EASY)
  // for longer than the bound.
  double stallBoundSeconds = 90.0;
  int playersStalledEarly = 0;           // within the first two hours
  int stallsEarly = 0;
  double longestStallEarly = 0.0;
  double longestStall = 0.0;
  Percentiles stallStarts;               // when the stalls of the first two hours began
  long long lowestMoney = 0;             // below 0: the wallet wrapped
  long long highestMoney = 0;
  std::vector<Band> money;               // wallet over time
  std::vector<Band> bike;                // bike number (1-based) over time
};

GroupReport Analyse(const std::string& variant, const std::string& profile, const std::vector<PlayerRecord>& players,
                    double stallBoundSeconds);

}  // namespace redline::balance
