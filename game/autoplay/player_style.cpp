/*
 * Supplies the dice and the traits of a simulated player. DrawTraits turns a profile's ranges into
 * fixed values for one player, and RaceChanceAt looks up the chance for a difficulty word.
 */
#include "game/autoplay/player_style.h"

#include <algorithm>
#include <cmath>

namespace redline::autoplay {

std::uint64_t PlayerRandom::Next() {
  // splitmix64: every seed, 0 included, starts a full-period sequence.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision, and scaling by 2^-53 gives a value from 0 up to but
// never reaching 1.
double PlayerRandom::Uniform() {
  return double(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// The order of the draws matters: moving one changes what the same seed produces.
PlayerTraits DrawTraits(const PlayerProfile& profile, PlayerRandom& random) {
  constexpr double kFrameSeconds = 1.0 / 60.0;
  PlayerTraits traits;
  // 0.25 s becomes 15 frames; very short reactions still wait one.
  traits.lookFrames = std::max(1, int(std::lround(random.In(profile.reactionSeconds) / kFrameSeconds)));
  traits.revStopAt = float(random.In(profile.revStopAt));
  traits.revStartAt = float(random.In(profile.revStartAt));
  traits.raceChance = profile.raceChance;
  traits.spendBeforeRaceChance = profile.spendBeforeRaceChance;
  traits.rouletteAdvertChance = profile.rouletteAdvertChance;
  traits.freeUpgradeAdvertChance = profile.freeUpgradeAdvertChance;
  traits.boostAdvertChance = profile.boostAdvertChance;
  traits.rouletteStopSeconds = random.In(profile.rouletteStopSeconds);
  traits.sessionSeconds = random.In(profile.sessionMinutes) * 60.0;
  traits.incomeWorthCounters = float(random.In(profile.incomeWorthCounters));
  return traits;
}

// An unlisted word gives 0.
double RaceChanceAt(const PlayerTraits& traits, const std::string& word) {
  for (std::size_t i = 0; i < kDifficultyWordCount; ++i)
    if (word == kDifficultyWords[i]) return traits.raceChance[i];
  return 0.0;
}

}  // namespace redline::autoplay
