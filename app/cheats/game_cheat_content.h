#pragma once
// Redline's entries of the debug overlay. After the "Default" section
// ("Unlock all" unlocks every bike of the catalogue and reloads the scene)
// the "Project" section lists, by the texts below: money (a fixed gift and
// a typed balance), the saved level, progression and tutorial stage (each a
// drop-down whose first option shows the saved value and does nothing, so
// every other option is a change), the two boosts, the readiness of the
// local ad network's rewarded and interstitial adverts, and a button that
// logs the save's values and shows them in a panel built again.
#include <string>

#include "cheatpanel/cheat_content.h"

namespace redline::toolkit::local {
class LocalAdNetwork;
}

namespace redline::app::cheats {

// What a tester taps for a quick fortune, in coins.
inline constexpr int kAddMoneyAmount = 10000;

inline constexpr const char* kAddMoneyEntry = "Add money";
inline constexpr const char* kSetMoneyEntry = "Set money";
inline constexpr const char* kLevelEntry = "LEVEL";
inline constexpr const char* kProgressionEntry = "PROGRESSION";
inline constexpr const char* kTutorialEntry = "TUTOR_STATE";
inline constexpr const char* kStaminaBoostEntry = "Stamina boost";
inline constexpr const char* kIncomeBoostEntry = "Income boost";
inline constexpr const char* kRewardedAdsEntry = "Rewarded adverts";
inline constexpr const char* kInterstitialAdsEntry = "Interstitial adverts";
inline constexpr const char* kShowSaveValuesEntry = "Show save values";
inline constexpr const char* kSaveValuesHeader = "Save values";
// The readiness options after the first ("now ..."): no override, ready, unready.
inline constexpr const char* kAsLoadedOption = "as loaded";
inline constexpr const char* kReadyOption = "ready";
inline constexpr const char* kUnreadyOption = "unready";

class GameCheatContent final : public redline::cheats::CheatContent {
 public:
  // `adverts`: the local ad network whose readiness the advert entries set;
  // nullptr leaves those entries out. `listSaveValues` ends the panel with
  // the "Save values" header and one "KEY = VALUE" line per saved key.
  explicit GameCheatContent(toolkit::local::LocalAdNetwork* adverts, bool listSaveValues = false);

  // LEVEL to the last bike of the catalogue, then the scene reloads.
  void OnUnlockAll() override;

 private:
  void AddMoneyEntries();
  void AddProgressEntries();
  void AddBoostEntries();
  void AddAdvertEntries(toolkit::local::LocalAdNetwork& adverts);
  void AddSaveValues();
};

// The first option of a drop-down over a saved value: "now VALUE" ("now
// unset" for a missing key).
std::string NowOption(const std::string& key);

// Logs the save's values ("[Cheats] KEY = VALUE"), then shows a panel built
// again on a fresh content that lists them.
void ShowSaveValues(toolkit::local::LocalAdNetwork* adverts);

}  // namespace redline::app::cheats
