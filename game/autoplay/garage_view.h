#pragma once
// The garage as a player sees it, read from the live game scene by the
// automation names: which buttons a finger could press now, the prices and
// levels their labels show, the wallet, the stamina bar, which screen is up.
// Labels of screens that are not shown (the tuning screen's prices while it
// is closed) are read too: the demo player plans with them, but presses only
// what is pressable.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/world/game_enums.h"

namespace redline {
class Scene;
}

namespace redline::autoplay {

// The three upgrades the panel sells, in the panel's order.
enum class UpgradeKind { Stamina, Power, Income };
inline constexpr int kUpgradeKindCount = 3;

// "Stamina", "Power", "Income": the middle of the button's name.
const char* UpgradeName(UpgradeKind kind);
// "UpgradeStaminaButton" and so on.
std::string UpgradeButtonName(UpgradeKind kind);

struct UpgradeOffer {
  UpgradeKind kind = UpgradeKind::Stamina;
  bool pressable = false;
  // Its button is switched on and interactable itself, whether or not the
  // panel above it is shown (the tuning screen hides the panel).
  bool forSale = false;
  // What the next level costs: the label's number, or while the label reads
  // FREE (the wallet is short, and a tap would ask for an advert) the game's
  // own price for the next level.
  int price = 0;
  bool shownFree = false;
  int level = 0;  // from "LEVEL n"
};

struct PartOffer {
  int position = 0;  // 0-based button position; the button is TunePart{position + 1}Button
  PartType part = PartType::FrontWheel;
  bool offered = false;  // this bike sells it (the button's own active flag)
  bool bought = false;   // fitted: the button is switched off and shows no price
  bool pressable = false;
  std::optional<int> price;
};

std::string PartButtonName(int position);
// "Front wheel", "Engine", ...
const char* PartName(PartType part);

struct GarageView {
  bool gameScene = false;  // false until the game scene (its MainScreen) exists
  bool advertShowing = false;
  int money = 0;
  float stamina = 0.0f;  // the stamina bar: 0 fresh, 1 spent
  int level = 0;         // bikes unlocked so far less one ("LEVEL")
  int bike = 0;          // the bike on the dyno ("BIKE")

  bool mainScreen = false;  // the garage's main screen is up
  std::array<UpgradeOffer, kUpgradeKindCount> upgrades{};
  bool racePressable = false;
  std::string raceDifficulty;  // IMPOSSIBLE, HARD, CHALLENGING or EASY

  bool tuningPressable = false;
  bool tuningOpen = false;
  bool tuningBackPressable = false;
  std::vector<PartOffer> parts;

  bool winClaimPressable = false;
  bool loseClaimPressable = false;
  bool startMoneyPressable = false;  // the first-session gift, when the game offers it
  bool nextBikePressable = false;

  const UpgradeOffer& upgrade(UpgradeKind kind) const { return upgrades[static_cast<std::size_t>(kind)]; }
};

// The whole view; on a scene that is not the game scene, gameScene is false
// and the rest is left as it is by default.
GarageView ReadGarageView(Scene& scene);

// Only what a run on the dyno needs (gameScene, advertShowing, stamina,
// mainScreen): read every frame while the finger is down.
GarageView ReadRevView(Scene& scene);

// The wallet's balance (0 before the game scene is there).
int WalletMoney(const Scene& scene);

// A label's whole text as a number ("150"); empty for "FREE", "" and the like.
std::optional<int> WholeNumber(const std::string& text);

}  // namespace redline::autoplay
