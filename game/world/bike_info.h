#pragma once
// One bike's saved record: the level of each upgrade type and which tuning
// parts are fitted. Fixed-size arrays, so a parsed record always has the
// lengths the game indexes with.
#include <array>
#include <string>
#include <string_view>

#include "game/world/game_settings.h"

namespace redline {

struct BikeInfo {
  std::array<int, GameSettings::kUpgradeTypeCount> upgrades{};
  std::array<bool, GameSettings::kTuningPartCount> tunings{};

  // {"upgrades":[...],"tunings":[...]}, no spaces, upgrades first.
  std::string ToJson() const;

  // The nearest valid record to `text`: parseable entries are kept, missing
  // ones become 0/false, extra ones are dropped, negative levels become 0.
  // `problem` (if given) is set to what had to be repaired, or cleared when
  // the text was usable as it is.
  static BikeInfo FromJson(std::string_view text, std::string* problem = nullptr);

  bool operator==(const BikeInfo&) const = default;
};

}  // namespace redline
