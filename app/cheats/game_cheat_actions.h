#pragma once
// What the game's cheat entries do to the running game scene. Each action
// names its entry in its log lines ("[Cheats] Set money: ..."); an action
// that cannot apply (no wallet yet, a value out of range) logs one error
// line and changes nothing.
//
// Changes the running scene cannot take in place (the level, the
// progression, the tutorial stage) are written to the save, then the game
// scene is built again from it. The reload is posted to the main-thread
// queue, so it starts in the next frame and the engine switches scenes at
// that frame's end: never under the click that asked for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/game_enums.h"
#include "game/world/game_settings.h"

namespace redline::toolkit::local {
enum class AdKind;
class LocalAdNetwork;
}  // namespace redline::toolkit::local

namespace redline::app::cheats {

// The settings the running game scene was built with (its controller's), or
// the installed ones when the scene has no controller.
const GameSettings& RunningSettings();

// `amount` onto the wallet in memory, saturating at the int limits; the
// wallet's label redraws in the next systems' run and the wallet saves the
// balance as it does any income.
void AddMoney(std::string_view entry, int amount);
// `text` as the wallet's balance: a whole number from 0 to the int maximum
// in plain decimal digits (a leading '+' or '-', spaces, anything else is
// refused; the error quotes at most the first 80 characters of the text).
void SetMoney(std::string_view entry, const std::string& text);

// The highest bike index the catalogue and the save allow.
int LastBikeIndex();
// "LEVEL" (every bike up to `level` unlocked), clamped to the catalogue; the
// bike on the dyno follows when it would be locked. Then the scene reloads.
void SetLevel(std::string_view entry, int level);
// "PROGRESSION" (wins toward the next unlock), 0 .. winsToOpen - 1. Reloads.
void SetProgression(std::string_view entry, int progression);
// "TUTOR_STATE", -1 (the gift) .. 4 (done). Reloads.
void SetTutorialStage(std::string_view entry, int stage);

// The boost as a rewarded boost advert's reward starts it (UIManager's path:
// the offer gives way to its running indicator).
void GrantBoost(std::string_view entry, BoostType type);

// Every rewarded (or interstitial) ad unit ready, never ready, or (nullopt)
// as the network loads them: what `ads rewarded ready|unready` sets.
void SetAdReadiness(std::string_view entry, toolkit::local::LocalAdNetwork& network,
                    toolkit::local::AdKind kind, std::optional<bool> ready);

// Builds the game scene again from the save, from the next frame on.
void ReloadGameScene();

// Every key of the save with its value, "KEY = VALUE", in key order.
std::vector<std::string> SaveValueLines();

}  // namespace redline::app::cheats
