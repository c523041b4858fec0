#pragma once
// The tuning screen's layout and price list: nine part buttons, the children
// of GameComponent::contentParent in order, where button position p sells
// part p + 1 (the back wheel has no button: it comes with the front wheel).
// A part's price-list entry (GameSettings::tuningStartCost) is its own
// PartType value, for the label, the charge and every pressable test alike,
// so the price shown is the price charged.
#include <optional>

#include "game/world/game_enums.h"

namespace redline {

inline PartType PartOnButton(int position) {
  return static_cast<PartType>(position + 1);
}

// The button selling `part`, or -1 for the back wheel.
inline int ButtonOfPart(PartType part) {
  return static_cast<int>(part) - 1;
}

// The index into tuningStartCost for GlobalManager::GetTuningCost / MoneyForTun.
inline int TuningPriceIndex(PartType part) {
  return static_cast<int>(part);
}

// The hidden upgrade a fitted part gives, if any; the upgrade system applies
// it (and saves the bike) on the next frame.
inline std::optional<UpgradeType> SilentUpgradeOf(PartType part) {
  switch (part) {
    case PartType::Engine:
    case PartType::Exhaust:
    case PartType::Front:
      return UpgradeType::SilentPower;
    case PartType::Suspension:
    case PartType::Tank:
      return UpgradeType::SilentStamina;
    case PartType::Body:
      return UpgradeType::SilentIncome;
    default:
      return std::nullopt;
  }
}

}  // namespace redline
