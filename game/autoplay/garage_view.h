#pragma once
// The garage as a player sees it, read from the live game scene by the
// automation names: which buttons a finger could press now, the prices and
// levels their labels show, the wallet, the stamina bar, which screen is up.
// Labels of screens that are not shown (the tuning screen's prices while it
// is closed) are read too: the demo player plans with them, but presses only
// what is pressable.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "game/world/game_enums.h"

namespace redline {
class Button;
class Canvas;
class GameObject;
class MoneyManager;
class Scene;
class Slider;
class Text;
}  // namespace redline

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
  // FREE (the wallet is short, and a tap would ask for an advert) or a
  // shortened amount ("1.2M") the game's own price for the next level.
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
  bool winClaimAdPressable = false;  // the roulette's advert collect
  std::optional<int> winPrize;       // the plain collect's amount on the win screen
  bool loseClaimPressable = false;
  bool startMoneyPressable = false;  // the first-session gift, when the game offers it
  bool nextBikePressable = false;
  bool boostStaminaPressable = false;  // the boost offers, each an advert
  bool boostIncomePressable = false;

  const UpgradeOffer& upgrade(UpgradeKind kind) const { return upgrades[static_cast<std::size_t>(kind)]; }
};

// Reads views of one scene, finding each object, button, label and the
// wallet once by name and keeping them: the game scene's garage is built
// once and lives as long as the scene. Bind() before each read: the reader
// forgets what it found once the scene it found it in is gone (it watches
// the wallet component, which goes with the scene); a scene without a wallet
// (the loader) is looked up afresh every time. What the objects say (active
// flags, label texts, the balance) is read fresh every time.
class GarageReader {
 public:
  // Makes `scene` the scene read; a no-op when it already is.
  void Bind(Scene& scene);

  // The whole view; on a scene that is not the game scene, gameScene is
  // false and the rest is left as it is by default.
  GarageView Read();
  // Only what a run on the dyno needs (gameScene, advertShowing, stamina,
  // mainScreen): read every frame while the finger is down.
  GarageView ReadRev();
  // The button named `name` a tap at its centre would click, or nullptr.
  Button* Pressable(std::string_view name);
  int Money();
  // True when the object named `name` is active in the hierarchy.
  bool Shown(std::string_view name);
  // "LEVEL" and "BIKE" from the store, read again only once the garage shows
  // something they change (a result screen came and went, the paging
  // buttons' labels or the difficulty word moved): the store is not read on
  // every look.
  std::pair<int, int> LevelAndBike();

 private:
  GameObject* Object(std::string_view name);
  Button* ButtonNamed(std::string_view name);
  std::string LabelText(std::string_view name);
  std::unordered_map<std::string, bool> PressableButtons();
  PartOffer ReadPart(int position, bool pressable);

  Scene* scene_ = nullptr;
  std::unordered_map<std::string, GameObject*> objects_;
  std::unordered_map<std::string, Button*> buttons_;
  std::unordered_map<std::string, Text*> labels_;
  MoneyManager* wallet_ = nullptr;
  std::weak_ptr<const void> walletAlive_;  // expires with the scene
  bool keep_ = false;                      // the lookups are kept
  std::optional<Slider*> staminaBar_;
  // Every root canvas, shown or not, in hierarchy order: the scene makes all
  // of them when it is built, so the hit test need not search the scene.
  std::vector<Canvas*> canvases_;
  std::string countersShown_;  // what the garage showed when the counters were read
  std::pair<int, int> counters_{};
  // The game's price of a level whose label does not spell it out (FREE or
  // shortened), by upgrade, level and bike.
  std::unordered_map<long long, int> unspelledPrices_;
};

// The whole view of `scene`, looked up afresh (GarageReader::Read).
GarageView ReadGarageView(Scene& scene);

// GarageReader::ReadRev on a fresh reader.
GarageView ReadRevView(Scene& scene);

// The wallet's balance (0 before the game scene is there).
int WalletMoney(const Scene& scene);

// A label's whole text as a number ("150"); empty for "FREE", "" and the like.
std::optional<int> WholeNumber(const std::string& text);

}  // namespace redline::autoplay
