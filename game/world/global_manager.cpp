// GlobalManager's saved progress (the store accessors, read typed and
// repaired through saved_progress.h) and its global events. The economy
// formulas are in economy_formulas.cpp.
#include "game/world/global_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "game/world/money_math.h"
#include "game/world/saved_progress.h"

namespace redline {
namespace {

using saved_progress::IntRange;
using saved_progress::ReadInt;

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
constexpr std::string_view kUnclaimedPrizeKey = "UNCLAIMED_PRIZE";

// What a fresh install reads where the settings give no default.
constexpr int kFirstLevelNumber = 1;
constexpr int kTutorialNotStarted = -1;
constexpr int kSoundOn = 1;

constexpr int kNoLimit = std::numeric_limits<int>::max();
constexpr int kMaxLevel = GameSettings::kLevelCount - 1;
constexpr int kLastBike = GameSettings::kBikeCount - 1;

// The valid range of every saved integer.
// No purchase takes the wallet below 0, and its arithmetic saturates at the top.
constexpr IntRange kMoneyRange{0, kNoLimit};
constexpr IntRange kLevelRange{0, kMaxLevel};  // highest unlocked bike
constexpr IntRange kEnemyRange{0, kLastBike};  // a catalogue bike; 0 also means "not chosen yet"
constexpr IntRange kLevelNumberRange{kFirstLevelNumber, kNoLimit};
constexpr IntRange kWinMoneyRange{0, kNoLimit};
constexpr IntRange kLateGameRange{0, 2};                    // 0 bikes left, 1 last unlocked, 2 shown
constexpr IntRange kCounterRange{0, kNoLimit};              // RACE_COUNT, TUNING_OPEN
constexpr IntRange kTutorialRange{kTutorialNotStarted, 4};  // stage 4: the tutorial is over
constexpr IntRange kTopSpeedRange{0, GlobalManager::kMaxSpeedMph};
constexpr IntRange kSoundRange{0, 1};
constexpr IntRange kPrizeRange{0, kNoLimit};

PreferenceStore& Store() {
  return PreferenceStore::Instance();
}

// A counter's +1, which stays at the top of its range instead of wrapping.
void Increment(std::string_view key, int current, IntRange range) {
  Store().SetInt(key, std::min(SaturatingAdd(current, 1), range.high));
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
  return ReadInt(kMoneyKey, gameSettings.startMoney, kMoneyRange);
}
void GlobalManager::SetMoney(int count) {
  Store().SetInt(kMoneyKey, count);
}

int GlobalManager::GetCurrentBike() {
  // Only unlocked bikes can be on the dyno: 0 to "LEVEL".
  return ReadInt(kBikeKey, 0, {0, std::min(GetCurrentLevel(), kLastBike)});
}
void GlobalManager::SetCurrentBike(int bikeId) {
  Store().SetInt(kBikeKey, bikeId);
}

int GlobalManager::GetCurrentEnemy() {
  return ReadInt(kEnemyKey, 0, kEnemyRange);
}
void GlobalManager::SetCurrentEnemy(int bikeId) {
  Store().SetInt(kEnemyKey, bikeId);
}

int GlobalManager::GetCurrentLevel() {
  return ReadInt(kLevelKey, 0, kLevelRange);
}

int GlobalManager::SetLevelDone() {
  const int level = SaturatingAdd(GetCurrentLevel(), 1);
  Store().SetInt(kLevelKey, level);
  return level;
}

int GlobalManager::GetCurrentProgression() {
  // A settings record with winsToOpen < 1 is refused by the loader; stay sane anyway.
  const int last = std::max(0, gameSettings.winsToOpen - 1);
  return ReadInt(kProgressionKey, 0, {0, last});
}

int GlobalManager::SetProgressionDone() {
  PreferenceStore& store = Store();
  // One won race is one commit: a kill between its keys would shift every
  // later prize and level number, or lose an unlock.
  const StoreBatch win(store);
  store.SetInt(kLevelNumberKey, SaturatingAdd(GetLevelNumber(), 1));
  UpWinMoney();
  const int progression = SaturatingAdd(GetCurrentProgression(), 1);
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
  return ReadInt(kLevelNumberKey, kFirstLevelNumber, kLevelNumberRange);
}
void GlobalManager::SetLevelNumber(int levelNumber) {
  Store().SetInt(kLevelNumberKey, levelNumber);
}

int GlobalManager::GetLateGameState() {
  return ReadInt(kLateGameKey, 0, kLateGameRange);
}
void GlobalManager::SetLateGameState(int state) {
  Store().SetInt(kLateGameKey, state);
}

int GlobalManager::GetCurrentRace() {
  return ReadInt(kRaceCountKey, 0, kCounterRange);
}
void GlobalManager::SetRaceDone() {
  Increment(kRaceCountKey, GetCurrentRace(), kCounterRange);
}

int GlobalManager::GetTutorialState() {
  return ReadInt(kTutorialKey, kTutorialNotStarted, kTutorialRange);
}
void GlobalManager::SetTutorialStateDone() {
  Increment(kTutorialKey, GetTutorialState(), kTutorialRange);
}

int GlobalManager::GetTuningOpenState() {
  return ReadInt(kTuningOpenKey, 0, kCounterRange);
}
void GlobalManager::SetTuningOpenState() {
  Increment(kTuningOpenKey, GetTuningOpenState(), kCounterRange);
}

int GlobalManager::GetTopSpeed() {
  return ReadInt(kTopSpeedKey, 0, kTopSpeedRange);
}
void GlobalManager::SetTopSpeed(int speed) {
  Store().SetInt(kTopSpeedKey, speed);
}

int GlobalManager::GetSoundState() {
  return ReadInt(kSoundKey, kSoundOn, kSoundRange);
}
void GlobalManager::SetSoundState(bool isEnabled) {
  Store().SetInt(kSoundKey, isEnabled ? 0 : 1);
}

int GlobalManager::GetWinMoney() {
  return ReadInt(kWinMoneyKey, gameSettings.moneyForWin, kWinMoneyRange);
}
void GlobalManager::UpWinMoney() {
  Store().SetInt(kWinMoneyKey, SaturatingAdd(GetWinMoney(), gameSettings.moneyAddedPerWin));
}

void GlobalManager::KeepUnclaimedPrize(bool isWin) {
  const int prize = GetWinMoney();
  Store().SetInt(kUnclaimedPrizeKey, isWin ? prize : prize / 2);
}

bool GlobalManager::HasUnclaimedPrize() {
  return Store().HasKey(kUnclaimedPrizeKey);
}

void GlobalManager::ClearUnclaimedPrize() {
  if (HasUnclaimedPrize()) Store().DeleteKey(kUnclaimedPrizeKey);
}

std::optional<int> GlobalManager::PayUnclaimedPrize() {
  if (!HasUnclaimedPrize()) return std::nullopt;
  const StoreBatch payment(Store());
  const int prize = ReadInt(kUnclaimedPrizeKey, 0, kPrizeRange);
  const int money = GetMoney();
  SetMoney(SaturatingAdd(money, prize));
  Store().DeleteKey(kUnclaimedPrizeKey);
  log::Info("Saved progress: paid the prize of {} the last race left uncollected; the wallet holds {}", prize,
            SaturatingAdd(money, prize));
  return prize;
}

std::string GlobalManager::GetBikeStr(int bikeId) {
  return fmt::format("Bike_{}", bikeId);
}

BikeInfo GlobalManager::GetBikeInfo() {
  PreferenceStore& store = Store();
  const std::string key = GetBikeStr(GetCurrentBike());
  const StoredValue saved = store.Inspect(key);
  if (saved.kind == StoredValue::Kind::Missing) {
    const BikeInfo fresh;
    store.SetString(key, fresh.ToJson());
    return fresh;
  }
  const bool isText = saved.kind == StoredValue::Kind::Text;
  // A blob may still hold the record's text; a number holds nothing of it.
  const bool hasBytes = isText || saved.kind == StoredValue::Kind::Blob;
  std::string problem;
  BikeInfo info = hasBytes ? BikeInfo::FromJson(saved.bytes, &problem) : BikeInfo{};
  if (!isText) {
    problem = fmt::format("was {}, not a record's text{}", saved_progress::Describe(saved),
                          problem.empty() ? "" : fmt::format(" ({})", problem));
  } else if (!problem.empty()) {
    problem = fmt::format("was unusable ({})", problem);
  }
  if (!problem.empty()) saved_progress::RepairWithText(key, saved, info.ToJson(), problem);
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
