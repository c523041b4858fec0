#pragma once
// The game's one facade over saved progress, economy formulas and the global
// game events. It keeps no progress in memory: every getter reads the
// PreferenceStore and every setter writes it at once.
//
// Saved values the game cannot use (a bike record that does not parse, a level
// or bike number outside the catalogue) are repaired on read: the nearest
// valid value is stored, the original is kept under "{KEY}_backup" and one
// error line names the key.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "game/world/bike_info.h"
#include "game/world/game_settings.h"

namespace redline {

class EcsWorld;

class GlobalManager {
 public:
  enum class RaceState : int32_t { Begin = 0, Start = 1, Driving = 2, End = 3 };
  enum class FXType : int32_t { AddMoney = 0, ChangeGear = 1, ButtonShake = 2, Coins = 3, Sparks = 4 };
  enum class UpgradeType : int32_t {
    Stamina = 0,
    Power = 1,
    Income = 2,
    SilentStamina = 3,
    SilentPower = 4,
    SilentIncome = 5,
  };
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
  enum class BoostType : int32_t { UnlimitedStamina = 0, MoreIncome = 1 };

  GlobalManager() = delete;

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

  // The current bike's record; the first read stores a fresh one at once.
  static BikeInfo GetBikeInfo();
  static void SaveBike(const std::array<int, GameSettings::kUpgradeTypeCount>& upgrades,
                       const std::array<bool, GameSettings::kTuningPartCount>& tunings);

  static void SetGameSettings(GameSettings settings);

  // Economy formulas, single-precision in the order the designer wrote them.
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
