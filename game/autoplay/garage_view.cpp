/*
 * Takes a snapshot of the live scene by looking objects up by name and copying their state and
 * label text into plain values. ReadGarageView starts from ReadRevView's few fields and goes on to
 * the wallet, upgrades, parts and claim buttons only once MainScreen exists. An object that is not
 * found leaves a default such as false, 0 or an empty price, so a renamed object shows up as a
 * missing offer, not an error.
 */
#include "game/autoplay/garage_view.h"

#include <charconv>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "game/autoplay/pressable.h"
#include "game/progression/tuning_parts.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"

namespace redline::autoplay {
namespace {

// The tuning screen's part buttons.
constexpr int kPartButtonCount = kPartTypeCount - 1;
// The trailing space matters: WholeNumber accepts no leading blank, so without it "LEVEL 7" would
// leave " 7" and read as level 0.
constexpr const char* kLevelPrefix = "LEVEL ";

bool ActiveInHierarchy(const Scene& scene, std::string_view name) {
  const GameObject* object = scene.Find(name);
  return object != nullptr && object->activeInHierarchy();
}

// A missing object, a missing Text and an empty label all give "", which WholeNumber then turns
// into no number.
std::string LabelText(const Scene& scene, std::string_view name) {
  const GameObject* object = scene.Find(name);
  const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
  return label != nullptr ? label->text : std::string();
}

int LevelFromLabel(const std::string& text) {
  const std::string_view prefix = kLevelPrefix;
  if (text.rfind(prefix, 0) != 0) return 0;
  return WholeNumber(text.substr(prefix.size())).value_or(0);
}

PartOffer ReadPart(Scene& scene, int position) {
  PartOffer offer;
  offer.position = position;
  offer.part = PartOnButton(position);
  const std::string name = PartButtonName(position);
  if (const GameObject* object = scene.Find(name)) {
    // The button's own flag, not the hierarchy's, so the offer can be read while the tuning screen
    // is closed.
    offer.offered = object->activeSelf();
    const Button* button = object->GetComponent<Button>();
    offer.bought = button != nullptr && !button->enabled();
  }
  offer.pressable = PressableButton(scene, name) != nullptr;
  // Names count from 1: position 0 reads "TunePart1Price". A label that is no number leaves the
  // price empty, and the policy then passes the part over.
  offer.price = WholeNumber(LabelText(scene, "TunePart" + std::to_string(position + 1) + "Price"));
  return offer;
}

}  // namespace

// These words are also parts of scene names ("UpgradePowerButton", "PowerLevelText",
// "PowerCostText"), so changing one breaks the lookups as well as the log text.
const char* UpgradeName(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::Stamina:
      return "Stamina";
    case UpgradeKind::Power:
      return "Power";
    case UpgradeKind::Income:
      return "Income";
  }
  return "?";
}

std::string UpgradeButtonName(UpgradeKind kind) {
  return std::string("Upgrade") + UpgradeName(kind) + "Button";
}

std::string PartButtonName(int position) {
  return "TunePart" + std::to_string(position + 1) + "Button";
}

const char* PartName(PartType part) {
  switch (part) {
    case PartType::BackWheel:
      return "Back wheel";
    case PartType::FrontWheel:
      return "Wheels";
    case PartType::Body:
      return "Body";
    case PartType::Seat:
      return "Seat";
    case PartType::Engine:
      return "Engine";
    case PartType::Exhaust:
      return "Exhaust";
    case PartType::Steering:
      return "Steering";
    case PartType::Suspension:
      return "Suspension";
    case PartType::Tank:
      return "Tank";
    case PartType::Front:
      return "Front";
  }
  return "?";
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "150" gives 150, while "1,500" stops at the comma and gives
  // nothing. A number too large for int sets `error` and gives nothing too.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int WalletMoney(const Scene& scene) {
  const MoneyManager* wallet = scene.FindComponent<MoneyManager>(true);
  return wallet != nullptr ? wallet->money : 0;
}

GarageView ReadRevView(Scene& scene) {
  GarageView view;
  const GameObject* main = scene.Find("MainScreen");
  if (main == nullptr) return view;
  // Existing and being shown are separate facts: with MainScreen present but inactive, gameScene
  // is true and mainScreen false, which the policy takes for a race or result screen.
  view.gameScene = true;
  view.mainScreen = main->activeInHierarchy();
  view.advertShowing = ActiveInHierarchy(scene, "AdOverlay");
  if (const GameObject* bar = scene.Find("StaminaSlider"))
    if (const Slider* slider = bar->GetComponent<Slider>()) view.stamina = slider->value();
  return view;
}

GarageView ReadGarageView(Scene& scene) {
  GarageView view = ReadRevView(scene);
  if (!view.gameScene) return view;
  view.money = WalletMoney(scene);
  view.level = GlobalManager::GetCurrentLevel();
  view.bike = GlobalManager::GetCurrentBike();
  for (int index = 0; index < kUpgradeKindCount; ++index) {
    UpgradeOffer& offer = view.upgrades[static_cast<std::size_t>(index)];
    offer.kind = static_cast<UpgradeKind>(index);
    offer.pressable = PressableButton(scene, UpgradeButtonName(offer.kind)) != nullptr;
    if (const Button* button = FindButton(scene, UpgradeButtonName(offer.kind)))
      offer.forSale = button->interactable && button->enabled() && button->gameObject().activeSelf();
    const std::string kind = UpgradeName(offer.kind);
    // Read before the price, because the fallback cost below is looked up by this level.
    offer.level = LevelFromLabel(LabelText(scene, kind + "LevelText"));
    const std::optional<int> shown = WholeNumber(LabelText(scene, kind + "CostText"));
    offer.shownFree = !shown;
    // The cast relies on UpgradeType's first values following UpgradeKind's order. Any label that
    // is not a whole number, a missing one included, counts as shownFree and takes this cost.
    offer.price = shown ? *shown : GlobalManager::GetUpgradeCost(static_cast<UpgradeType>(index), offer.level);
  }
  view.racePressable = PressableButton(scene, "RaceButton") != nullptr;
  view.raceDifficulty = LabelText(scene, "RaceDifficultyText");

  view.tuningPressable = PressableButton(scene, "TuningButton") != nullptr;
  view.tuningOpen = ActiveInHierarchy(scene, "TuningScreen");
  view.tuningBackPressable = PressableButton(scene, "TuningBackButton") != nullptr;
  // Pushed in position order, so parts[i].position == i; the policy and the session index `parts`
  // by position.
  for (int position = 0; position < kPartButtonCount; ++position) view.parts.push_back(ReadPart(scene, position));

  view.winClaimPressable = PressableButton(scene, "WinClaimButton") != nullptr;
  view.loseClaimPressable = PressableButton(scene, "LoseClaimButton") != nullptr;
  view.startMoneyPressable = PressableButton(scene, "StartMoneyButton") != nullptr;
  view.nextBikePressable = PressableButton(scene, "NextBikeButton") != nullptr;
  return view;
}

}  // namespace redline::autoplay
