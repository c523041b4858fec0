#include "tools/balance/analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redline::balance {
namespace {

using autoplay::DemoEvent;
using Kind = DemoEvent::Kind;

constexpr double kEarlySeconds = 2.0 * 3600.0;
constexpr double kBandEverySeconds = 60.0;

bool WinnableWord(const std::string& word) {
  return word == "CHALLENGING" || word == "EASY";
}

std::optional<double> FirstOf(const PlayerRecord& record, Kind kind) {
  for (const DemoEvent& event : record.events)
    if (event.kind == kind) return event.seconds;
  return std::nullopt;
}

std::optional<double> LastUnlock(const PlayerRecord& record) {
  return record.unlockedAt.back();
}

double Quantile(const std::vector<double>& sorted, double q) {
  const double rank = q * double(sorted.size() - 1);
  const std::size_t below = std::size_t(std::floor(rank));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (rank - double(below));
}

Percentiles FirstTimes(const std::vector<PlayerRecord>& players, Kind kind) {
  std::vector<double> times;
  for (const PlayerRecord& record : players)
    if (auto at = FirstOf(record, kind)) times.push_back(*at);
  return PercentilesOf(times);
}

void Gaps(const PlayerRecord& record, double stallBound, GroupReport& report, std::vector<double>& longestWaits,
          bool& stalledEarly, std::vector<double>& stallStarts) {
  double lastPurchase = 0.0, longest = 0.0, lastProgress = 0.0;
  auto progress = [&](double at) {
    const double gap = at - lastProgress;
    if (gap > stallBound) {
      if (lastProgress < kEarlySeconds) {
        ++report.stallsEarly;
        stalledEarly = true;
        stallStarts.push_back(lastProgress);
        report.longestStallEarly = std::max(report.longestStallEarly, gap);
      }
      report.longestStall = std::max(report.longestStall, gap);
    }
    lastProgress = at;
  };
  for (const DemoEvent& event : record.events) {
    if (event.kind == Kind::Purchase) {
      longest = std::max(longest, event.seconds - lastPurchase);
      lastPurchase = event.seconds;
      progress(event.seconds);
    } else if (event.kind == Kind::RaceStarted && WinnableWord(event.word)) {
      progress(event.seconds);
    }
  }
  longest = std::max(longest, record.spanSeconds - lastPurchase);
  progress(record.spanSeconds);
  longestWaits.push_back(longest);
}

}  // namespace

Percentiles PercentilesOf(std::vector<double> values) {
  Percentiles result;
  if (values.empty()) return result;
  std::sort(values.begin(), values.end());
  result.p10 = Quantile(values, 0.1);
  result.p50 = Quantile(values, 0.5);
  result.p90 = Quantile(values, 0.9);
  return result;
}

GroupReport Analyse(const std::string& variant, const std::string& profile, const std::vector<PlayerRecord>& players,
                    double stallBoundSeconds) {
  GroupReport report;
  report.variant = variant;
  report.profile = profile;
  report.players = int(players.size());
  report.stallBoundSeconds = stallBoundSeconds;
  if (players.empty()) return report;
  for (const PlayerRecord& record : players) {
    report.spanSeconds = std::max(report.spanSeconds, record.spanSeconds);
    if (record.failure) report.failures.push_back("seed " + std::to_string(record.seed) + ": " + *record.failure);
  }
  const double span = report.spanSeconds;

  // Unlocks: a player who never got there stands above everyone; a
  // percentile that falls among them is unknown (empty).
  for (std::size_t bike = 0; bike < report.unlock.size(); ++bike) {
    std::vector<double> times;
    for (const PlayerRecord& record : players)
      if (record.unlockedAt[bike]) times.push_back(*record.unlockedAt[bike]);
    report.unlockedBy[bike] = int(times.size());
    std::sort(times.begin(), times.end());
    std::vector<double> all = times;
    all.resize(players.size(), std::numeric_limits<double>::infinity());
    auto at = [&](double q) -> std::optional<double> {
      const double value = Quantile(all, q);
      return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    report.unlock[bike] = {at(0.1), at(0.5), at(0.9)};
  }
  report.firstPurchase = FirstTimes(players, Kind::Purchase);
  report.firstGift = FirstTimes(players, Kind::GiftTaken);
  report.firstRace = FirstTimes(players, Kind::RaceStarted);

  // Purchases by phase.
  const double edges[] = {0, 600, 1800, 3600, 7200, 14400, 28800, 57600, 172800};
  // A phase begins at each edge the span passes by more than a second.
  for (std::size_t i = 0; i + 1 < std::size(edges) && edges[i] + 1.0 < span; ++i) {
    Phase phase{edges[i], std::min(edges[i + 1], span), 0.0};
    double total = 0.0;
    int counted = 0;
    for (const PlayerRecord& record : players) {
      if (record.spanSeconds <= phase.fromSeconds) continue;
      const double to = std::min(phase.toSeconds, record.spanSeconds);
      const auto bought = std::count_if(record.events.begin(), record.events.end(), [&](const DemoEvent& event) {
        return event.kind == Kind::Purchase && event.seconds >= phase.fromSeconds && event.seconds < to;
      });
      total += double(bought) / std::max(1e-9, (to - phase.fromSeconds) / 60.0);
      ++counted;
    }
    phase.purchasesPerMinute = counted ? total / counted : 0.0;
    report.phases.push_back(phase);
  }

  // Waits, races, prizes.
  std::vector<double> longestWaits, raceGaps, shares, lateRacePrizes, lateShares, stallStarts;
  std::array<std::vector<double>, GameSettings::kBikeCount> sharesOnBike;
  std::array<std::vector<double>, GameSettings::kBikeCount> gapsOnBike;
  double lateRaces = 0.0, lateHours = 0.0, hours = 0.0;
  report.prizeShareMin = std::numeric_limits<double>::infinity();
  std::map<std::string, double> shown, asked;
  report.lowestMoney = std::numeric_limits<long long>::max();
  report.highestMoney = std::numeric_limits<long long>::min();
  for (const PlayerRecord& record : players) {
    bool stalledEarly = false;
    Gaps(record, stallBoundSeconds, report, longestWaits, stalledEarly, stallStarts);
    if (stalledEarly) ++report.playersStalledEarly;
    std::optional<double> lastRace;
    const std::optional<double> lastUnlock = LastUnlock(record);
    for (std::size_t i = 0; i < record.events.size(); ++i) {
      const DemoEvent& event = record.events[i];
      const bool late = lastUnlock && event.seconds > *lastUnlock;
      if (event.kind == Kind::RaceStarted) {
        if (lastRace && !late) {
          raceGaps.push_back(event.seconds - *lastRace);
          if (event.bike >= 0 && event.bike < GameSettings::kBikeCount)
            gapsOnBike[std::size_t(event.bike)].push_back(event.seconds - *lastRace);
        }
        lastRace = event.seconds;
        if (lastUnlock && event.seconds > *lastUnlock) lateRaces += 1.0;
      } else if (event.kind == Kind::RaceEnded && event.won && event.price > 0) {
        for (std::size_t next = i + 1; next < record.events.size(); ++next) {
          const DemoEvent& purchase = record.events[next];
          if (purchase.kind != Kind::Purchase || purchase.price <= 0) continue;
          const double share = double(event.price) / double(purchase.price);
          if (late) {
            lateShares.push_back(share);
            break;
          }
          shares.push_back(share);
          report.prizeShareMin = std::min(report.prizeShareMin, share);
          if (event.bike >= 0 && event.bike < GameSettings::kBikeCount)
            sharesOnBike[std::size_t(event.bike)].push_back(share);
          break;
        }
        if (lastUnlock && event.seconds > *lastUnlock) lateRacePrizes.push_back(double(event.price));
      } else if (event.kind == Kind::AdvertAsked) {
        asked[event.word] += 1.0;
      }
    }
    for (const auto& [placement, count] : record.advertsShown) shown[placement] += count;
    hours += record.spanSeconds / 3600.0;
    if (lastUnlock) lateHours += std::max(0.0, record.spanSeconds - *lastUnlock) / 3600.0;
    for (const MoneySample& sample : record.samples) {
      report.lowestMoney = std::min(report.lowestMoney, sample.money);
      report.highestMoney = std::max(report.highestMoney, sample.money);
    }
  }
  if (shares.empty()) report.prizeShareMin = 0.0;
  report.longestPurchaseWait = PercentilesOf(longestWaits);
  report.raceGap = PercentilesOf(raceGaps);
  for (std::size_t bike = 0; bike < gapsOnBike.size(); ++bike) report.raceGapOnBike[bike] = PercentilesOf(gapsOnBike[bike]);
  report.prizeShare = PercentilesOf(shares);
  report.stallStarts = PercentilesOf(stallStarts);
  for (std::size_t bike = 0; bike < sharesOnBike.size(); ++bike) {
    report.prizeShareOnBike[bike] = PercentilesOf(sharesOnBike[bike]);
    report.prizeShareMinOnBike[bike] =
        sharesOnBike[bike].empty() ? 0.0 : *std::min_element(sharesOnBike[bike].begin(), sharesOnBike[bike].end());
  }
  report.winsBelowQuarter =
      shares.empty() ? 0.0
                     : double(std::count_if(shares.begin(), shares.end(), [](double s) { return s < 0.25; })) /
                           double(shares.size());
  report.racesPerHourAfterLastBike = lateHours > 0.0 ? lateRaces / lateHours : 0.0;
  report.prizeAfterLastBike = PercentilesOf(lateRacePrizes);
  report.prizeShareAfterLastBike = PercentilesOf(lateShares);
  for (const auto& [placement, count] : shown) report.advertsPerHour[placement] = hours > 0.0 ? count / hours : 0.0;
  for (const auto& [placement, count] : asked) report.advertsAskedPerHour[placement] = hours > 0.0 ? count / hours : 0.0;
  if (report.lowestMoney > report.highestMoney) report.lowestMoney = report.highestMoney = 0;

  // Bands over time, one point a minute.
  for (double t = 0.0; t <= span + 1e-6; t += kBandEverySeconds) {
    std::vector<double> money, bike;
    for (const PlayerRecord& record : players) {
      if (record.spanSeconds + 1e-6 < t) continue;
      const auto after = std::upper_bound(record.samples.begin(), record.samples.end(), t + 1e-6,
                                          [](double at, const MoneySample& sample) { return at < sample.seconds; });
      money.push_back(after == record.samples.begin() ? 0.0 : double(std::prev(after)->money));
      int reached = 0;
      for (std::size_t b = 0; b < record.unlockedAt.size(); ++b)
        if (record.unlockedAt[b] && *record.unlockedAt[b] <= t) reached = int(b);
      bike.push_back(double(reached + 1));
    }
    if (money.empty()) break;
    const Percentiles m = PercentilesOf(money), b = PercentilesOf(bike);
    report.money.push_back({t, *m.p10, *m.p50, *m.p90});
    report.bike.push_back({t, *b.p10, *b.p50, *b.p90});
  }
  return report;
}

}  // namespace redline::balance
