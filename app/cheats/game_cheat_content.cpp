/*
 * Fills the debug overlay with widgets whose callbacks call the cheat actions, which do the
 * checking, saving and reloading. The constructor adds the sections in display order and reads the
 * save and the ad overrides as it goes, so the texts are a snapshot and later changes show only
 * once a new content is built. ShowSaveValues does just that, replacing the panel with one that
 * also lists the save. Callbacks hold the ad network by bare pointer or reference, so it must
 * outlive the panel.
 */
#include "app/cheats/game_cheat_content.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/cheats/game_cheat_actions.h"
#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheats_manager.h"
#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "game/screens/tutorial_manager.h"
#include "toolkit/services/local/local_ad_network.h"

namespace redline::app::cheats {
namespace {

using redline::cheats::CheatMenuButton;
using redline::cheats::CheatMenuDropdown;
using redline::cheats::CheatMenuInputField;
using redline::cheats::CheatMenuSeparator;
using toolkit::local::AdKind;

// A drop-down over the whole numbers first..last of a saved key: option 0
// shows the saved value and does nothing, option i sets first + i - 1.
std::shared_ptr<CheatMenuDropdown::Data> SavedNumberDropdown(const char* key, int first, int last,
                                                             void (*set)(std::string_view, int)) {
  // `key` is both the saved key to read and the entry name given to `set`. The callback keeps the
  // bare pointer, so pass a string that lives as long as the program, as the entry constants do.
  std::vector<std::string> options{NowOption(key)};
  for (int value = first; value <= last; ++value) options.push_back(std::to_string(value));
  return std::make_shared<CheatMenuDropdown::Data>(
      [key, first, set](int index) {
        // With first = -1, option 1 sets -1 and option 3 sets 1; the shift by one skips the "now"
        // option.
        if (index > 0) set(key, first + index - 1);
      },
      key, options);
}

std::string ReadinessName(std::optional<bool> ready) {
  // The empty case is tested first because `*ready` needs a value.
  return !ready ? kAsLoadedOption : *ready ? kReadyOption : kUnreadyOption;
}

}  // namespace

std::string NowOption(const std::string& key) {
  return "now " + PreferenceStore::Instance().Describe(key).value_or("unset");
}

GameCheatContent::GameCheatContent(toolkit::local::LocalAdNetwork* adverts, bool listSaveValues) {
  AddMoneyEntries();
  AddProgressEntries();
  AddBoostEntries();
  if (adverts) AddAdvertEntries(*adverts);
  // `adverts` may be null here; it is passed on, so the rebuilt panel leaves out the advert
  // entries too.
  AddWidget(
      std::make_shared<CheatMenuButton::Data>([adverts] { ShowSaveValues(adverts); }, kShowSaveValuesEntry));
  if (listSaveValues) AddSaveValues();
}

void GameCheatContent::OnUnlockAll() {
  // The text only names the entry in log lines; the level passes SetLevel's range check, which
  // uses the same LastBikeIndex().
  SetLevel("Unlock all", LastBikeIndex());
}

void GameCheatContent::AddMoneyEntries() {
  AddWidget(std::make_shared<CheatMenuButton::Data>([] { AddMoney(kAddMoneyEntry, kAddMoneyAmount); },
                                                    kAddMoneyEntry));
  // SetMoney parses the text itself and refuses an empty or negative entry, whatever the field
  // lets through.
  AddWidget(std::make_shared<CheatMenuInputField::Data>(
      [](const std::string& text) { SetMoney(kSetMoneyEntry, text); }, kSetMoneyEntry,
      InputField::ContentType::Integer));
}

void GameCheatContent::AddProgressEntries() {
  AddWidget(SavedNumberDropdown(kLevelEntry, 0, LastBikeIndex(), SetLevel));
  // Same upper bound as SetProgression checks: winsToOpen = 5 offers 0 to 4, and 0 or less still
  // offers 0.
  AddWidget(SavedNumberDropdown(kProgressionEntry, 0, std::max(0, RunningSettings().winsToOpen - 1),
                                SetProgression));
  AddWidget(SavedNumberDropdown(kTutorialEntry, -1, TutorialManager::kStageCount - 1, SetTutorialStage));
}

void GameCheatContent::AddBoostEntries() {
  AddWidget(std::make_shared<CheatMenuButton::Data>(
      [] { GrantBoost(kStaminaBoostEntry, BoostType::UnlimitedStamina); }, kStaminaBoostEntry));
  AddWidget(std::make_shared<CheatMenuButton::Data>(
      [] { GrantBoost(kIncomeBoostEntry, BoostType::MoreIncome); }, kIncomeBoostEntry));
}

void GameCheatContent::AddAdvertEntries(toolkit::local::LocalAdNetwork& adverts) {
  // The options are pushed in this order after the "now" one, so option i stands for choices[i -
  // 1]: option 2 is `true`, "ready". Reordering the array moves labels and effects together.
  const std::optional<bool> choices[] = {std::nullopt, true, false};
  for (const auto& kindEntry : {std::pair{kRewardedAdsEntry, AdKind::Rewarded},
                                std::pair{kInterstitialAdsEntry, AdKind::Interstitial}}) {
    const char* entry = kindEntry.first;
    const AdKind kind = kindEntry.second;
    std::vector<std::string> options{"now " + ReadinessName(adverts.ReadinessOverride(kind))};
    for (std::optional<bool> choice : choices) options.push_back(ReadinessName(choice));
    // `choices` is copied into the callback because the local array is gone by the time an option
    // is picked; `adverts` is held by reference.
    AddWidget(std::make_shared<CheatMenuDropdown::Data>(
        [&adverts, entry, kind, choices](int index) {
          if (index > 0) SetAdReadiness(entry, adverts, kind, choices[index - 1]);
        },
        entry, options));
  }
}

void GameCheatContent::AddSaveValues() {
  AddWidget(std::make_shared<CheatMenuSeparator::Data>(kSaveValuesHeader));
  for (const std::string& line : SaveValueLines())
    AddWidget(std::make_shared<CheatMenuSeparator::Data>(line));
}

void ShowSaveValues(toolkit::local::LocalAdNetwork* adverts) {
  for (const std::string& line : SaveValueLines()) log::Info("[Cheats] {}", line);
  // The panel in use goes at the end of the frame, so the click that asked
  // finishes on it; the new one opens at once.
  redline::cheats::CheatsManager::Initialize(std::make_shared<GameCheatContent>(adverts, true));
  // Opened only if Initialize left a panel in place.
  if (redline::cheats::CheatMenuCanvas* panel = redline::cheats::CheatsManager::Panel())
    panel->ShowCheatPanel();
}

}  // namespace redline::app::cheats
