#pragma once
// How a simulated player differs from the demo player. A profile (a
// designer's data file) gives ranges; each player draws its own traits from
// them with its seed, and rolls its choices from the same seeded generator,
// so one seed and one profile always play the same game.
#include <array>
#include <cstdint>
#include <string>

namespace redline::autoplay {

// A closed range a trait is drawn from, uniformly.
struct TraitRange {
  double low = 0.0;
  double high = 0.0;
};

// The badge words, in the order of PlayerProfile::raceChance.
inline constexpr std::array<const char*, 4> kDifficultyWords = {"IMPOSSIBLE", "HARD", "CHALLENGING", "EASY"};
inline constexpr std::size_t kDifficultyWordCount = kDifficultyWords.size();

struct PlayerProfile {
  std::string name;
  // Seconds between two looks at the garage when nothing is under way.
  TraitRange reactionSeconds{0.08, 0.08};
  // The finger is lifted once the stamina bar reaches this (0 fresh, 1 spent)...
  TraitRange revStopAt{1.0, 1.0};
  // ...and put down again once it is back to this.
  TraitRange revStartAt{0.0, 0.0};
  // Chance, each time the player stops to choose (once a stamina bar,
  // about every 4 s), that it tries the race at this badge word.
  std::array<double, kDifficultyWordCount> raceChance{0.0, 0.0, 1.0, 1.0};
  // Chance, each time it stops to choose, that it spends what the wallet
  // holds before it races (otherwise a winnable race comes first).
  double spendBeforeRaceChance = 0.0;
  // Chance that a won race is collected through the roulette's advert.
  double rouletteAdvertChance = 0.0;
  // Chance, each time the player stops to choose, that it watches an advert
  // for the upgrade it saves for while the wallet is short of it...
  double freeUpgradeAdvertChance = 0.0;
  // ...or for a boost on offer.
  double boostAdvertChance = 0.0;
  // Seconds the roulette swings before the advert collect is pressed
  // (its multiplier climbs from x2 to x5 over the first second).
  TraitRange rouletteStopSeconds{0.5, 0.5};
  // Minutes of one sitting; 0: one sitting for the whole span. Between two
  // sittings the game is closed and started again on the same save.
  TraitRange sessionMinutes{0.0, 0.0};
  // An income level or the body part before the next race upgrade while it
  // costs at most this many times as much.
  TraitRange incomeWorthCounters{1.5, 1.5};
};

// A small, fast generator whose sequence is the same on every platform.
class PlayerRandom {
 public:
  explicit PlayerRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // in [0, 1)
  double In(const TraitRange& range) { return range.low + (range.high - range.low) * Uniform(); }
  bool Chance(double probability) { return Uniform() < probability; }
  // Where the sequence stands, to carry it on elsewhere (another process).
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t state_;
};

// One player's own values, drawn from a profile.
struct PlayerTraits {
  int lookFrames = 5;
  float revStopAt = 1.0f;
  float revStartAt = 0.0f;
  std::array<double, kDifficultyWordCount> raceChance{0.0, 0.0, 1.0, 1.0};
  double spendBeforeRaceChance = 0.0;
  double rouletteAdvertChance = 0.0;
  double freeUpgradeAdvertChance = 0.0;
  double boostAdvertChance = 0.0;
  double rouletteStopSeconds = 0.5;
  double sessionSeconds = 0.0;  // 0: one sitting
  float incomeWorthCounters = 1.5f;
};

PlayerTraits DrawTraits(const PlayerProfile& profile, PlayerRandom& random);

// The chance of racing at `word` (a badge text); 0 for an unknown word.
double RaceChanceAt(const PlayerTraits& traits, const std::string& word);

}  // namespace redline::autoplay
