// Fuzzes the designer's settings loader on arbitrary text. Every failure must
// be a SettingsError; a record that loads must pass the validator and survive
// a round trip through its JSON form unchanged. Anything else aborts.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/world/game_settings.h"
#include "game/world/game_settings_loader.h"

namespace {

using redline::GameSettings;
using redline::SettingsError;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The record in the asset's form, every field written.
std::string ToJson(const GameSettings& s) {
  nlohmann::json json;
  json["startMoney"] = s.startMoney;
  json["startBonusMoney"] = s.startBonusMoney;
  json["moneyForWin"] = s.moneyForWin;
  json["moneyAddedPerWin"] = s.moneyAddedPerWin;
  json["startMoneyEarnTimer"] = s.startMoneyEarnTimer;
  json["moneyEarnTimer"] = s.moneyEarnTimer;
  json["startCost"] = s.startCost;
  json["cof"] = s.cof;
  json["cofPerLevel"] = s.cofPerLevel;
  json["tuningStartCost"] = s.tuningStartCost;
  json["tuningCof"] = s.tuningCof;
  json["tuningIncomeMoney"] = s.tuningIncomeMoney;
  json["upgradesNeedToWin"] = s.upgradesNeedToWin;
  json["upgradesNeedPerLevel"] = s.upgradesNeedPerLevel;
  json["raceTime"] = s.raceTime;
  json["winsToOpen"] = s.winsToOpen;
  return json.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Unknown fields are logged as warnings; keep the console quiet.
  static const bool quiet = (redline::log::SetConsole(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GameSettings settings;
  try {
    settings = redline::LoadGameSettings(text, "fuzz");
  } catch (const SettingsError& error) {
    Require(std::string_view(error.what()).starts_with("fuzz: "));
    return 0;
  }
  try {
    redline::ValidateGameSettings(settings, "loaded");
    Require(redline::LoadGameSettings(ToJson(settings), "round trip") == settings);
  } catch (const SettingsError&) {
    std::abort();
  }
  return 0;
}
