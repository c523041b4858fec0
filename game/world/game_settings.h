#pragma once
// The designer's balance record: prices, prizes, race times and unlock pace.
// The member initialisers are the built-in defaults, equal to the shipped
// asset (assets/GameSettings.json, see game_settings_loader.h): complete lists
// that pass ValidateGameSettings, so a record built in code is usable as it is.
#include <vector>

#include "game/world/game_enums.h"

namespace redline {

struct GameSettings {
  static constexpr int kLevelCount = 6;  // "LEVEL" runs 0 to 5
  static constexpr int kBikeCount = 6;
  static constexpr int kTuningPartCount = kPartTypeCount;
  static constexpr int kUpgradeTypeCount = redline::kUpgradeTypeCount;

  int startMoney = 100000;
  int startBonusMoney = 400;
  int moneyForWin = 500;
  int moneyAddedPerWin = 400;
  float startMoneyEarnTimer = 0.5f;
  float moneyEarnTimer = 0.1f;
  std::vector<int> startCost{100, 150, 200, 0, 0, 0};
  std::vector<float> cof{1.1f, 1.2f, 1.3f, 0.0f, 0.0f, 0.0f};
  std::vector<float> cofPerLevel{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
  std::vector<int> tuningStartCost{100, 150, 200, 250, 300, 350, 400, 450, 500, 550};
  std::vector<float> tuningCof{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};  // one per bike
  std::vector<int> tuningIncomeMoney{10, 20, 30, 40, 50, 60};        // one per bike
  std::vector<int> upgradesNeedToWin{11, 20, 40, 60, 80, 100};       // one per level
  std::vector<int> upgradesNeedPerLevel{0, 3, 6, 9, 12};             // one per win toward an unlock
  std::vector<int> raceTime{13, 10, 8, 7, 5, 4};                     // seconds, one per level
  int winsToOpen = 5;

  bool operator==(const GameSettings&) const = default;
};

}  // namespace redline
