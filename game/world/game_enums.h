#pragma once
// The game's enumerations, shared by components, requests and formulas. They
// live apart from GlobalManager so the data model does not pull in the save
// store; GlobalManager re-exports each one under its own name
// (GlobalManager::UpgradeType, ...). All are 32-bit, as saved and compared.
#include <cstdint>

namespace redline {

enum class RaceState : int32_t { Begin = 0, Start = 1, Driving = 2, End = 3 };

enum class FXType : int32_t { AddMoney = 0, ChangeGear = 1, ButtonShake = 2, Coins = 3, Sparks = 4 };

// The first three are bought in the upgrade panel; the silent ones are raised
// only by fitting tuning parts.
enum class UpgradeType : int32_t {
  Stamina = 0,
  Power = 1,
  Income = 2,
  SilentStamina = 3,
  SilentPower = 4,
  SilentIncome = 5,
};
inline constexpr int kUpgradeTypeCount = 6;

enum class PartType : int32_t {
  BackWheel = 0,
  FrontWheel = 1,
  Body = 2,
  Seat = 3,
  Engine = 4,
  Exhaust = 5,
  Steering = 6,
  Suspension = 7,
  Tank = 8,
  Front = 9,
};
inline constexpr int kPartTypeCount = 10;
// The tuning screen sells every part but the back wheel, which comes with the
// front wheel: button position p sells the part of PartType p + 1.
inline constexpr int kTuningButtonCount = kPartTypeCount - 1;

enum class BoostType : int32_t { UnlimitedStamina = 0, MoreIncome = 1 };

}  // namespace redline
