// GlobalManager's economy formulas: single-precision float arithmetic in the
// order the designer wrote it. Every conversion to int and every integer sum
// or product saturates at the 32-bit limits (money_math.h), and no price is
// ever negative, whatever the level or the settings.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/world/global_manager.h"
#include "game/world/money_math.h"

namespace redline {
namespace {

// Below this acceleration factor the bike is too slow to time (shown as "----").
constexpr float kSlowestTimedFactor = 0.35f;
constexpr float kMphPerSpeedUnit = 150.0f;

// A price in whole money: floored, saturated, never below 0 (NaN costs the most).
int PriceFromFloat(float price) {
  return std::max(0, SaturatingFloorToInt(price));
}

}  // namespace

int GlobalManager::GetNeededUpgrades() {
  const int level = GetCurrentLevel();
  const int bike = GetCurrentBike();
  const int progression = GetCurrentProgression();
  const int perRace =
      SaturatingAdd(gameSettings.upgradesNeedToWin.at(static_cast<std::size_t>(level)),
                    gameSettings.upgradesNeedPerLevel.at(static_cast<std::size_t>(progression)));
  return SaturatingMultiply(SaturatingAdd(level - bike, 1), perRace);
}

float GlobalManager::GetAccelerationTime(int stamina, int power, int bike) {
  float x = static_cast<float>(bike) * 0.1f +
            ((static_cast<float>(power) * 0.05f) * static_cast<float>(stamina)) * 0.05f;
  if (x < 0.0f) return 0.0f;
  x = std::min(x, 1.0f);
  if (x <= kSlowestTimedFactor) return 0.0f;
  const float seconds = 7.0f - 5.0f * x;
  // One decimal, ties to the even digit (the default rounding mode of nearbyint).
  return static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 10.0) / 10.0);
}

int GlobalManager::GetSpeed(float speed) {
  constexpr float kMax = static_cast<float>(kMaxSpeedMph);
  float v = speed * kMphPerSpeedUnit;
  if (v < 0.0f) v = 0.0f;
  if (v > kMax) v = kMax;
  return static_cast<int>(std::floor(v));
}

int GlobalManager::GetMoneyEarningInt(int upgradeLevel, int tuningLevel) {
  const int bike = GetCurrentBike();
  if (tuningLevel >= 1)
    upgradeLevel =
        SaturatingAdd(upgradeLevel, gameSettings.tuningIncomeMoney.at(static_cast<std::size_t>(bike)));
  return SaturatingMultiply(SaturatingAdd(upgradeLevel, 1), bike + 1);
}

int GlobalManager::GetMoneyEarningText() {
  return gameSettings.tuningIncomeMoney.at(static_cast<std::size_t>(GetCurrentBike()));
}

int GlobalManager::GetUpgradeCost(UpgradeType type, int level) {
  const auto index = static_cast<std::size_t>(type);
  const float price = std::pow(gameSettings.cof.at(index), static_cast<float>(level)) *
                      static_cast<float>(gameSettings.startCost.at(index)) *
                      gameSettings.cofPerLevel.at(static_cast<std::size_t>(GetCurrentBike()));
  return PriceFromFloat(price);
}

int GlobalManager::GetTuningCost(int upgradeType) {
  return PriceFromFloat(MoneyForTun(upgradeType, GetCurrentBike()));
}

float GlobalManager::MoneyForTun(int type, int curBike) {
  return gameSettings.tuningCof.at(static_cast<std::size_t>(curBike)) *
         static_cast<float>(gameSettings.tuningStartCost.at(static_cast<std::size_t>(type)));
}

float GlobalManager::GetRaceTime() {
  return static_cast<float>(gameSettings.raceTime.at(static_cast<std::size_t>(GetCurrentLevel())));
}

float GlobalManager::GetRaceTime(float raceTime, int upgradesCount) {
  return (static_cast<float>(GetNeededUpgrades()) * 0.1f - static_cast<float>(upgradesCount) * 0.1f) +
         raceTime;
}

}  // namespace redline
