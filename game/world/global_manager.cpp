#include "game/world/global_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "game/world/money_math.h"

namespace redline {
namespace {

constexpr std::string_view kMoneyKey = "MONEY";
constexpr std::string_view kBikeKey = "BIKE";
constexpr std::string_view kLevelKey = "LEVEL";
constexpr std::string_view kProgressionKey = "PROGRESSION";
constexpr std::string_view kLevelNumberKey = "LEVEL_NUMBER";
constexpr std::string_view kWinMoneyKey = "WIN_MONEY";
constexpr std::string_view kLateGameKey = "LATE_GAME";
constexpr std::string_view kEnemyKey = "CUR_ENEMY";
constexpr std::string_view kRaceCountKey = "RACE_COUNT";
constexpr std::string_view kTutorialKey = "TUTOR_STATE";
constexpr std::string_view kTuningOpenKey = "TUNING_OPEN";
constexpr std::string_view kTopSpeedKey = "TOP_SPEED";
constexpr std::string_view kSoundKey = "SOUND_ON";

constexpr int kMaxLevel = GameSettings::kLevelCount - 1;

PreferenceStore& Store() {
  return PreferenceStore::Instance();
}

std::string BackupKey(std::string_view key) {
  return fmt::format("{}_backup", key);
}

// An integer the game indexes with: a saved value outside [low, high] is
// clamped, stored back and reported once, with the original kept as backup.
int ReadInRange(std::string_view key, int defaultValue, int low, int high) {
  PreferenceStore& store = Store();
  const int value = store.GetInt(key, defaultValue);
  if (value >= low && value <= high) return value;
  const int repaired = std::clamp(value, low, high);
  const std::string backupKey = BackupKey(key);
  // Backup first: if the process dies in between, the next read repeats the repair.
  store.SetInt(backupKey, value);
  store.SetInt(key, repaired);
  log::Error("Saved progress: {} was {}, outside {} to {}; stored {}, original kept under {}", key, value,
             low, high, repaired, backupKey);
  return repaired;
}

void Increment(std::string_view key, int defaultValue) {
  PreferenceStore& store = Store();
  store.SetInt(key, SaturatingAdd(store.GetInt(key, defaultValue), 1));
}

}  // namespace

GameSettings GlobalManager::gameSettings;
Event<EcsWorld&> GlobalManager::OnWorldLoaded;
Event<bool> GlobalManager::OnRaceEnded;
Event<GlobalManager::BoostType> GlobalManager::OnBoostActivated;
Event<GlobalManager::UpgradeType> GlobalManager::OnUpgradeBought;
Event<> GlobalManager::OnRaceCompleted;

void GlobalManager::ResetEvents() {
  OnWorldLoaded.Clear();
  OnRaceEnded.Clear();
  OnBoostActivated.Clear();
  OnUpgradeBought.Clear();
  OnRaceCompleted.Clear();
}

int GlobalManager::GetMoney() {
  return Store().GetInt(kMoneyKey, gameSettings.startMoney);
}
void GlobalManager::SetMoney(int count) {
  Store().SetInt(kMoneyKey, count);
}

int GlobalManager::GetCurrentBike() {
  return ReadInRange(kBikeKey, 0, 0, GameSettings::kBikeCount - 1);
}
void GlobalManager::SetCurrentBike(int bikeId) {
  Store().SetInt(kBikeKey, bikeId);
}

int GlobalManager::GetCurrentEnemy() {
  return Store().GetInt(kEnemyKey, 0);
}
void GlobalManager::SetCurrentEnemy(int bikeId) {
  Store().SetInt(kEnemyKey, bikeId);
}

int GlobalManager::GetCurrentLevel() {
  return ReadInRange(kLevelKey, 0, 0, kMaxLevel);
}

int GlobalManager::SetLevelDone() {
  const int level = GetCurrentLevel() + 1;
  Store().SetInt(kLevelKey, level);
  return level;
}

int GlobalManager::GetCurrentProgression() {
  // A settings record with winsToOpen < 1 is refused by the loader; stay sane anyway.
  const int last = std::max(0, gameSettings.winsToOpen - 1);
  return ReadInRange(kProgressionKey, 0, 0, last);
}

int GlobalManager::SetProgressionDone() {
  PreferenceStore& store = Store();
  store.SetInt(kLevelNumberKey, SaturatingAdd(GetLevelNumber(), 1));
  UpWinMoney();
  const int progression = GetCurrentProgression() + 1;
  if (progression < gameSettings.winsToOpen) {
    store.SetInt(kProgressionKey, progression);
    return progression;
  }
  store.SetInt(kProgressionKey, 0);
  const int level = SetLevelDone();
  if (level < kMaxLevel) return 0;
  // The level never goes past the last bike. The late-game flag turns 1 only
  // on the win that first reaches it; later wins just keep the level there.
  if (GetLateGameState() == 0) store.SetInt(kLateGameKey, 1);
  if (level > kMaxLevel) store.SetInt(kLevelKey, kMaxLevel);
  return 0;
}

int GlobalManager::GetLevelNumber() {
  return Store().GetInt(kLevelNumberKey, 1);
}
void GlobalManager::SetLevelNumber(int levelNumber) {
  Store().SetInt(kLevelNumberKey, levelNumber);
}

int GlobalManager::GetLateGameState() {
  return Store().GetInt(kLateGameKey, 0);
}
void GlobalManager::SetLateGameState(int state) {
  Store().SetInt(kLateGameKey, state);
}

int GlobalManager::GetCurrentRace() {
  return Store().GetInt(kRaceCountKey, 0);
}
void GlobalManager::SetRaceDone() {
  Increment(kRaceCountKey, 0);
}

int GlobalManager::GetTutorialState() {
  return Store().GetInt(kTutorialKey, -1);
}
void GlobalManager::SetTutorialStateDone() {
  Increment(kTutorialKey, -1);
}

int GlobalManager::GetTuningOpenState() {
  return Store().GetInt(kTuningOpenKey, 0);
}
void GlobalManager::SetTuningOpenState() {
  Increment(kTuningOpenKey, 0);
}

int GlobalManager::GetTopSpeed() {
  return Store().GetInt(kTopSpeedKey, 0);
}
void GlobalManager::SetTopSpeed(int speed) {
  Store().SetInt(kTopSpeedKey, speed);
}

int GlobalManager::GetSoundState() {
  return Store().GetInt(kSoundKey, 1);
}
void GlobalManager::SetSoundState(bool isEnabled) {
  Store().SetInt(kSoundKey, isEnabled ? 0 : 1);
}

int GlobalManager::GetWinMoney() {
  return Store().GetInt(kWinMoneyKey, gameSettings.moneyForWin);
}
void GlobalManager::UpWinMoney() {
  Store().SetInt(kWinMoneyKey, SaturatingAdd(GetWinMoney(), gameSettings.moneyAddedPerWin));
}

std::string GlobalManager::GetBikeStr(int bikeId) {
  return fmt::format("Bike_{}", bikeId);
}

BikeInfo GlobalManager::GetBikeInfo() {
  PreferenceStore& store = Store();
  const std::string key = GetBikeStr(GetCurrentBike());
  const std::string text = store.GetString(key, "");
  if (text.empty()) {
    const BikeInfo fresh;
    store.SetString(key, fresh.ToJson());
    return fresh;
  }
  std::string problem;
  BikeInfo info = BikeInfo::FromJson(text, &problem);
  if (!problem.empty()) {
    const std::string backupKey = BackupKey(key);
    store.SetString(backupKey, text);
    store.SetString(key, info.ToJson());
    log::Error(
        "Saved progress: {} was unusable ({}); stored the nearest valid record, original kept under {}", key,
        problem, backupKey);
  }
  return info;
}

void GlobalManager::SaveBike(const std::array<int, GameSettings::kUpgradeTypeCount>& upgrades,
                             const std::array<bool, GameSettings::kTuningPartCount>& tunings) {
  const BikeInfo info{upgrades, tunings};
  Store().SetString(GetBikeStr(GetCurrentBike()), info.ToJson());
}

void GlobalManager::SetGameSettings(GameSettings settings) {
  gameSettings = std::move(settings);
}

int GlobalManager::GetNeededUpgrades() {
  const int level = GetCurrentLevel();
  const int bike = GetCurrentBike();
  const int progression = GetCurrentProgression();
  return (level - bike + 1) *
         (gameSettings.upgradesNeedToWin.at(level) + gameSettings.upgradesNeedPerLevel.at(progression));
}

float GlobalManager::GetAccelerationTime(int stamina, int power, int bike) {
  float x = static_cast<float>(bike) * 0.1f +
            ((static_cast<float>(power) * 0.05f) * static_cast<float>(stamina)) * 0.05f;
  if (x < 0.0f) return 0.0f;
  x = std::min(x, 1.0f);
  if (x <= 0.35f) return 0.0f;
  const float seconds = 7.0f - 5.0f * x;
  // One decimal, ties to the even digit (the default rounding mode of nearbyint).
  return static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 10.0) / 10.0);
}

int GlobalManager::GetSpeed(float speed) {
  float v = speed * 150.0f;
  if (v < 0.0f) v = 0.0f;
  if (v > 280.0f) v = 280.0f;
  return static_cast<int>(std::floor(v));
}

int GlobalManager::GetMoneyEarningInt(int upgradeLevel, int tuningLevel) {
  const int bike = GetCurrentBike();
  if (tuningLevel >= 1) upgradeLevel += gameSettings.tuningIncomeMoney.at(bike);
  return (upgradeLevel + 1) * (bike + 1);
}

int GlobalManager::GetMoneyEarningText() {
  return gameSettings.tuningIncomeMoney.at(GetCurrentBike());
}

int GlobalManager::GetUpgradeCost(UpgradeType type, int level) {
  const auto index = static_cast<std::size_t>(type);
  const float price = std::pow(gameSettings.cof.at(index), static_cast<float>(level)) *
                      static_cast<float>(gameSettings.startCost.at(index)) *
                      gameSettings.cofPerLevel.at(GetCurrentBike());
  return static_cast<int>(std::floor(price));
}

int GlobalManager::GetTuningCost(int upgradeType) {
  const float price = gameSettings.tuningCof.at(GetCurrentBike()) *
                      static_cast<float>(gameSettings.tuningStartCost.at(upgradeType));
  return static_cast<int>(std::floor(price));
}

float GlobalManager::MoneyForTun(int type, int curBike) {
  return gameSettings.tuningCof.at(curBike) * static_cast<float>(gameSettings.tuningStartCost.at(type));
}

float GlobalManager::GetRaceTime() {
  return static_cast<float>(gameSettings.raceTime.at(GetCurrentLevel()));
}

float GlobalManager::GetRaceTime(float raceTime, int upgradesCount) {
  return (static_cast<float>(GetNeededUpgrades()) * 0.1f - static_cast<float>(upgradesCount) * 0.1f) +
         raceTime;
}

void GlobalManager::LoadWorld(EcsWorld& world) {
  OnWorldLoaded.Raise(world);
}
void GlobalManager::WinLose(bool isWin) {
  OnRaceEnded.Raise(isWin);
}
void GlobalManager::ActivateBoost(BoostType type) {
  OnBoostActivated.Raise(type);
}
void GlobalManager::BuyUpgrade(UpgradeType upgradeType) {
  OnUpgradeBought.Raise(upgradeType);
}
void GlobalManager::CompleteRace() {
  OnRaceCompleted.Raise();
}
void GlobalManager::RvClosed() {}

}  // namespace redline
