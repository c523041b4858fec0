/*
 * Turns the live game scene into a GarageView, a snapshot by value that the demo player can plan
 * from. Bind picks the scene and decides whether lookups may be kept between calls; Read then
 * builds on ReadRev, runs one hit test for the garage's buttons and fills in offers and prices
 * from label texts. The lookup helpers share the caches that Bind clears, so a reader must be
 * bound before it is read. The free functions at the end do the same through a throwaway reader.
 */
#include "game/autoplay/garage_view.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_find.h"
#include "game/autoplay/pressable.h"
#include "game/driving/add_money_system.h"
#include "game/progression/tuning_parts.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"

namespace redline::autoplay {
namespace {

// The tuning screen's part buttons.
constexpr int kPartButtonCount = kPartTypeCount - 1;
constexpr const char* kLevelPrefix = "LEVEL ";

// "LEVEL 7" gives 7; a text without the prefix, or with anything but a number after it, gives 0.
// Searching backwards from position 0 tests the start of the text alone.
int LevelFromLabel(const std::string& text) {
  const std::string_view prefix = kLevelPrefix;
  if (text.rfind(prefix, 0) != 0) return 0;
  return WholeNumber(text.substr(prefix.size())).value_or(0);
}

bool ActiveInHierarchy(const GameObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

}  // namespace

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

// Positions count from 0 and button names from 1, so position 0 is "TunePart1Button".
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

// The parse must consume the whole text: "150" gives 150, but "1.2M" stops at the dot and gives
// nothing, as do an empty text, leading spaces and a number too big for an int.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Searches the scene on each call, unlike GarageReader::Money, which uses the pointer Bind found.
int WalletMoney(const Scene& scene) {
  const MoneyManager* wallet = scene.FindComponent<MoneyManager>(true);
  return wallet != nullptr ? wallet->money : 0;
}

void GarageReader::Bind(Scene& scene) {
  // A new scene may stand where the last one stood: the wallet tells them apart.
  if (keep_ && scene_ == &scene && !walletAlive_.expired()) return;
  // From here the reader starts over: the cached pointers belong to the previous scene, and the
  // stored counters and prices were read while it was bound.
  scene_ = &scene;
  objects_.clear();
  buttons_.clear();
  labels_.clear();
  staminaBar_.reset();
  countersShown_.clear();
  unspelledPrices_.clear();
  canvases_.clear();
  wallet_ = scene.FindComponent<MoneyManager>(true);
  walletAlive_ = wallet_ != nullptr ? std::weak_ptr<const void>(wallet_->weak_from_this()) : std::weak_ptr<const void>();
  // Without a live wallet there is nothing to tell when the scene goes, so nothing is kept and the
  // next Bind comes through here again.
  keep_ = !walletAlive_.expired();
  if (keep_)
    for (Canvas* canvas : scene.FindComponents<Canvas>(true))
      if (canvas->isRootCanvas()) canvases_.push_back(canvas);
}

// A failed search is kept too: a name that was missing once stays nullptr until Bind starts over.
GameObject* GarageReader::Object(std::string_view name) {
  if (!keep_) return scene_->Find(name);
  const std::string key(name);
  if (auto found = objects_.find(key); found != objects_.end()) return found->second;
  return objects_[key] = scene_->Find(name);
}

Button* GarageReader::ButtonNamed(std::string_view name) {
  if (!keep_) return FindButton(*scene_, name);
  const std::string key(name);
  if (auto found = buttons_.find(key); found != buttons_.end()) return found->second;
  return buttons_[key] = FindButton(*scene_, name);
}

// Keeps the Text component, not its string, so a changed label is seen at the next call. A missing
// object or component reads as an empty string, which WholeNumber turns into no number.
std::string GarageReader::LabelText(std::string_view name) {
  if (!keep_) {
    const GameObject* object = scene_->Find(name);
    const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return label != nullptr ? label->text : std::string();
  }
  const std::string key(name);
  auto found = labels_.find(key);
  if (found == labels_.end()) {
    const GameObject* object = Object(name);
    found = labels_.emplace(key, object != nullptr ? object->GetComponent<Text>() : nullptr).first;
  }
  return found->second != nullptr ? found->second->text : std::string();
}

bool GarageReader::Shown(std::string_view name) {
  return ActiveInHierarchy(Object(name));
}

int GarageReader::Money() {
  return wallet_ != nullptr ? wallet_->money : 0;
}

// Being active and interactable is not enough: if something else is on top at the button's centre,
// a tap there would not reach it and the result is nullptr.
Button* GarageReader::Pressable(std::string_view name) {
  Button* button = ButtonNamed(name);
  if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return nullptr;
  return TopmostAtCentre(*scene_, *button) ? button : nullptr;
}

// Which of the garage's buttons a tap would click, in one hit test for all.
std::unordered_map<std::string, bool> GarageReader::PressableButtons() {
  std::vector<std::string> names = {"RaceButton",       "TuningButton",     "TuningBackButton", "WinClaimButton",
                                    "WinClaimAdButton", "LoseClaimButton",  "StartMoneyButton", "NextBikeButton",
                                    "BoostStaminaButton", "BoostIncomeButton"};
  for (int index = 0; index < kUpgradeKindCount; ++index) names.push_back(UpgradeButtonName(UpgradeKind(index)));
  for (int position = 0; position < kPartButtonCount; ++position) names.push_back(PartButtonName(position));
  std::unordered_map<std::string, bool> pressable;
  std::vector<Button*> candidates;
  std::vector<Vector2> centres;
  for (const std::string& name : names) {
    // Each name gets an entry up front, so a button that is missing, hidden or covered reads as
    // false.
    pressable[name] = false;
    Button* button = ButtonNamed(name);
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
    // candidates and centres grow together, so index i means the same button in both and in the
    // hit results below.
    candidates.push_back(button);
    centres.push_back(ScreenCenter(button->gameObject()));
  }
  std::vector<Graphic*> tops;
  if (keep_) {
    // The hit test's own order: the shown root canvases, topmost first.
    std::vector<Canvas*> shown;
    for (Canvas* canvas : canvases_)
      if (canvas->gameObject().activeInHierarchy()) shown.push_back(canvas);
    // Sorting upwards and then reversing also flips canvases of equal order, so the later one in
    // the hierarchy comes first: A(0), B(0), C(5) becomes C, B, A. A stable sort straight
    // downwards would leave A before B.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::reverse(shown.begin(), shown.end());
    tops = RaycastTopmost(shown, centres);
  } else {
    tops = RaycastTopmost(*scene_, centres);
  }
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (SelectableFor(tops[i]) == candidates[i]) pressable[candidates[i]->gameObject().name()] = true;
  return pressable;
}

std::pair<int, int> GarageReader::LevelAndBike() {
  const GameObject* main = Object("MainScreen");
  const GameObject* next = Object("NextBikeButton");
  // A fingerprint of what the garage shows. The bars keep neighbouring labels apart, so "1" and
  // "23" cannot pass for "12" and "3". It is never empty, which lets an empty countersShown_ mean
  // that the counters have not been read yet.
  std::string shown = std::string(ActiveInHierarchy(main) ? "1" : "0") + (next && next->activeSelf() ? "1" : "0") +
                      LabelText("PrevBikeLabel") + "|" + LabelText("NextBikeLabel") + "|" +
                      LabelText("RaceDifficultyText");
  if (!keep_ || countersShown_.empty() || shown != countersShown_) {
    counters_ = {GlobalManager::GetCurrentLevel(), GlobalManager::GetCurrentBike()};
    countersShown_ = std::move(shown);
  }
  return counters_;
}

// Uses the button's own flags, so parts can be read while the tuning screen is closed. A button
// that is switched off counts as bought; a missing object leaves both offered and bought false.
PartOffer GarageReader::ReadPart(int position, bool pressable) {
  PartOffer offer;
  offer.position = position;
  offer.part = PartOnButton(position);
  const std::string name = PartButtonName(position);
  if (const GameObject* object = Object(name)) {
    offer.offered = object->activeSelf();
    const Button* button = object->GetComponent<Button>();
    offer.bought = button != nullptr && !button->enabled();
  }
  offer.pressable = pressable;
  offer.price = WholeNumber(LabelText("TunePart" + std::to_string(position + 1) + "Price"));
  return offer;
}

GarageView GarageReader::ReadRev() {
  GarageView view;
  const GameObject* main = Object("MainScreen");
  if (main == nullptr) return view;
  view.gameScene = true;
  view.mainScreen = main->activeInHierarchy();
  view.advertShowing = ActiveInHierarchy(Object("AdOverlay"));
  // An empty optional means the bar has not been looked up yet, while one holding nullptr means it
  // was and is not there. In that case stamina stays 0, the value of a fresh bar.
  if (!staminaBar_ || !keep_) {
    const GameObject* bar = Object("StaminaSlider");
    staminaBar_ = bar != nullptr ? bar->GetComponent<Slider>() : nullptr;
  }
  if (*staminaBar_ != nullptr) view.stamina = (*staminaBar_)->value();
  return view;
}

GarageView GarageReader::Read() {
  GarageView view = ReadRev();
  if (!view.gameScene) return view;
  // Taken once for the whole view. The names looked up below must match those PressableButtons
  // lists, since an unknown name would quietly read as false.
  std::unordered_map<std::string, bool> pressable = PressableButtons();
  view.money = Money();
  // Has to come before the upgrades, whose price key contains the bike.
  std::tie(view.level, view.bike) = LevelAndBike();
  for (int index = 0; index < kUpgradeKindCount; ++index) {
    UpgradeOffer& offer = view.upgrades[static_cast<std::size_t>(index)];
    offer.kind = static_cast<UpgradeKind>(index);
    const std::string buttonName = UpgradeButtonName(offer.kind);
    offer.pressable = pressable[buttonName];
    if (const Button* button = ButtonNamed(buttonName))
      offer.forSale = button->interactable && button->enabled() && button->gameObject().activeSelf();
    const std::string kind = UpgradeName(offer.kind);
    offer.level = LevelFromLabel(LabelText(kind + "LevelText"));
    // LabelText returns by value; binding the result to a const reference keeps it alive to the
    // end of the loop body.
    const std::string& priceText = LabelText(kind + "CostText");
    const std::optional<int> shown = WholeNumber(priceText);
    offer.shownFree = priceText == kFreePriceText;
    if (shown) {
      offer.price = *shown;
    } else {
      // Packs bike, upgrade and level into one number, with the level in the low 32 bits: bike 2,
      // Income (index 2) and level 5 give 8 * 2^32 + 5. The bike is widened first so that the
      // product is not computed in int.
      const long long key = (static_cast<long long>(view.bike) * kUpgradeKindCount + index) * (1LL << 32) + offer.level;
      auto found = unspelledPrices_.find(key);
      // The game is asked once per key, and the answer is kept until Bind starts over. The cast
      // needs UpgradeType to list the upgrades in the same order as UpgradeKind.
      if (found == unspelledPrices_.end())
        found = unspelledPrices_.emplace(key, GlobalManager::GetUpgradeCost(static_cast<UpgradeType>(index), offer.level)).first;
      offer.price = found->second;
    }
  }
  view.racePressable = pressable["RaceButton"];
  view.raceDifficulty = LabelText("RaceDifficultyText");

  view.tuningPressable = pressable["TuningButton"];
  view.tuningOpen = ActiveInHierarchy(Object("TuningScreen"));
  view.tuningBackPressable = pressable["TuningBackButton"];
  // Parts are added in button order, so the index into view.parts equals the part's position.
  for (int position = 0; position < kPartButtonCount; ++position) 
    view.parts.push_back(ReadPart(position, pressable[PartButtonName(position)]));

  view.winClaimPressable = pressable["WinClaimButton"];
  view.winClaimAdPressable = pressable["WinClaimAdButton"];
  view.loseClaimPressable = pressable["LoseClaimButton"];
  // Read only while the claim can be pressed, so text on a win screen that is not up is never
  // taken for a prize.
  if (view.winClaimPressable) view.winPrize = WholeNumber(LabelText("WinMoneyText"));
  view.startMoneyPressable = pressable["StartMoneyButton"];
  view.nextBikePressable = pressable["NextBikeButton"];
  view.boostStaminaPressable = pressable["BoostStaminaButton"];
  view.boostIncomePressable = pressable["BoostIncomeButton"];
  return view;
}

GarageView ReadRevView(Scene& scene) {
  GarageReader reader;
  reader.Bind(scene);
  return reader.ReadRev();
}

// The view holds no pointers into the scene or the reader, so it may outlive both.
GarageView ReadGarageView(Scene& scene) {
  GarageReader reader;
  reader.Bind(scene);
  return reader.Read();
}

}  // namespace redline::autoplay
