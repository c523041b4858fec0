#pragma once
// The game's one facade over saved progress, economy formulas and the global
// game events. It keeps no progress in memory: every getter reads the
// PreferenceStore and every setter writes it at once. The accessors and events
// are in global_manager.cpp, the formulas in economy_formulas.cpp.
//
// Every saved value is read typed and checked (saved_progress.h): a value the
// game cannot use (a text or blob where a number belongs, a number outside
// its key's range, a bike that is locked or not in the catalogue, a bike
// record that does not parse) is repaired on read: the nearest valid value is
// stored, the original is kept under "{KEY}_backup" and one error line names
// the key.
#include <array>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "game/world/bike_info.h"
#include "game/world/game_enums.h"
#include "game/world/game_settings.h"

namespace redline {

class EcsWorld;

class GlobalManager {
 public:
  // The enumerations live in game_enums.h; these keep the names the game uses.
  using RaceState = redline::RaceState;
  using FXType = redline::FXType;
  using UpgradeType = redline::UpgradeType;
  using PartType = redline::PartType;
  using BoostType = redline::BoostType;

  GlobalManager() = delete;

  // The speed readout's ceiling, in mph: GetSpeed never returns more, and a
  // saved top speed above it is repaired.
  static constexpr int kMaxSpeedMph = 280;

  // Set at scene start, before anything reads progress.
  static GameSettings gameSettings;

  static Event<EcsWorld&> OnWorldLoaded;
  static Event<bool> OnRaceEnded;
  static Event<BoostType> OnBoostActivated;
  static Event<UpgradeType> OnUpgradeBought;
  static Event<> OnRaceCompleted;

  // Removes every listener of the five events. Building the game scene calls
  // it first, so listeners of a previous scene's destroyed objects are never
  // called; tests call it between cases.
  static void ResetEvents();

  // Progress accessors, one store key each.
  static int GetMoney();
  static void SetMoney(int count);
  static int GetCurrentBike();
  static void SetCurrentBike(int bikeId);
  static int GetCurrentEnemy();
  static void SetCurrentEnemy(int bikeId);
  static int GetCurrentLevel();
  static int SetLevelDone();
  static int GetCurrentProgression();
  // Records a won race; returns the wins collected toward the next unlock, or
  // 0 when this win unlocked a bike (or would have, with none left).
  static int SetProgressionDone();
  static int GetLevelNumber();
  static void SetLevelNumber(int levelNumber);
  static int GetLateGameState();
  static void SetLateGameState(int state);
  static int GetCurrentRace();
  static void SetRaceDone();
  static int GetTutorialState();
  static void SetTutorialStateDone();
  static int GetTuningOpenState();
  static void SetTuningOpenState();
  static int GetTopSpeed();
  static void SetTopSpeed(int speed);
  static int GetSoundState();
  // The caller passes its muted flag: true stores 0, false stores 1.
  static void SetSoundState(bool isEnabled);
  static int GetWinMoney();
  static void UpWinMoney();

  // The payout of a race that ended and was not collected yet: kept with the
  // race's outcome, so a game that ends on the result screen loses no prize.
  // The prize after a win, half of it after a loss (what the plain collect pays).
  static void KeepUnclaimedPrize(bool isWin);
  static bool HasUnclaimedPrize();
  // A collect took the payout.
  static void ClearUnclaimedPrize();
  // At start: pays a kept payout into the saved wallet (with the key cleared,
  // in one commit) and logs it; returns the amount, nothing when none was kept.
  // Call before the wallet loads the saved balance.
  static std::optional<int> PayUnclaimedPrize();

  // The current bike's record; the first read stores a fresh one at once.
  static BikeInfo GetBikeInfo();
  static void SaveBike(const std::array<int, GameSettings::kUpgradeTypeCount>& upgrades,
                       const std::array<bool, GameSettings::kTuningPartCount>& tunings);

  static void SetGameSettings(GameSettings settings);

  // Economy formulas, single-precision in the order the designer wrote them.
  // Prices and integer results saturate at the int limits; prices are never negative.
  static int GetNeededUpgrades();
  static float GetAccelerationTime(int stamina, int power, int bike);
  static int GetSpeed(float speed);
  static int GetMoneyEarningInt(int upgradeLevel, int tuningLevel);
  static int GetMoneyEarningText();
  static int GetUpgradeCost(UpgradeType type, int level);
  static int GetTuningCost(int upgradeType);
  static float MoneyForTun(int type, int curBike);
  static float GetRaceTime();
  static float GetRaceTime(float raceTime, int upgradesCount);

  // Event raisers.
  static void LoadWorld(EcsWorld& world);
  static void WinLose(bool isWin);
  static void ActivateBoost(BoostType type);
  static void BuyUpgrade(UpgradeType upgradeType);
  static void CompleteRace();
  // Closed callback of rewarded adverts; deliberately does nothing.
  static void RvClosed();

 private:
  static std::string GetBikeStr(int bikeId);
};

}  // namespace redline
