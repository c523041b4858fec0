#pragma once
// What one simulated player did over its span of game time: the session's
// events on one clock across all its sittings, the wallet sampled as it
// went, the adverts that came on screen; and its JSON form, in which a
// worker process hands it to the simulator.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/autoplay/demo_session.h"
#include "game/world/game_settings.h"

namespace redline::balance {

struct MoneySample {
  double seconds = 0.0;
  long long money = 0;
  int level = 0;  // bikes unlocked less one
};

struct PlayerRecord {
  std::string profile;
  std::uint64_t seed = 0;
  double spanSeconds = 0.0;  // game time played
  int sittings = 0;
  std::vector<autoplay::DemoEvent> events;  // seconds on the whole game's clock
  std::vector<MoneySample> samples;
  std::map<std::string, int> advertsShown;  // by placement, every advert that came on screen
  std::array<std::optional<double>, GameSettings::kBikeCount> unlockedAt{};  // bike 0 at 0
  // The game stopped or a sitting failed: the reason, and the record ends there.
  std::optional<std::string> failure;
};

nlohmann::json ToJson(const PlayerRecord& record);
PlayerRecord PlayerRecordFromJson(const nlohmann::json& json);

}  // namespace redline::balance
