#include "game/progression/tuning_system.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/part_look.h"
#include "game/progression/tuning_parts.h"
#include "game/world/amount_text.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "game/world/money_math.h"
#include "engine/graphics/sound_cues.h"

namespace redline {
namespace {

constexpr float kSparksSeconds = 1.0f;

// One part button's widgets; a missing one is left alone. The label is
// looked for on inactive objects too: the tuning screen is closed while the
// garage is shown.
struct PartButton {
  GameObject& object;
  Image* image;
  Button* button;
  Text* price;
};

PartButton ButtonAt(Transform& contentParent, int position) {
  GameObject& object = contentParent.GetChild(position).gameObject();
  return {object, object.GetComponent<Image>(), object.GetComponent<Button>(),
          object.GetComponentInChildren<Text>(/*includeInactive=*/true)};
}

// Disables only the Button component, so the object stays and shows the bought sprite;
// CheckTuningCost reads the same flag before it takes a press away.
void ShowBought(const PartButton& part, const Ecs::GameComponent& game) {
  if (part.image) part.image->sprite = game.boughtSprite;
  if (part.button) part.button->SetEnabled(false);
  if (part.price) part.price->text.clear();
}

void ShowForSale(const PartButton& part, const Ecs::GameComponent& game, int price) {
  if (part.image) part.image->sprite = game.saleSprite;
  if (part.button) part.button->SetEnabled(true);
  if (part.price) part.price->text = AmountText(price, kTuningPriceDigits);
}

// The range test comes before the entry is looked at. An unset entry throws too, so the returned
// reference refers to a real material. Refresh asks for it only at a fitted part, so a bike with
// nothing fitted needs no entry.
const Material& GoodMaterial(const Ecs::GameComponent& game, int bike) {
  if (bike < 0 || bike >= static_cast<int>(game.goodMaterials.size()) ||
      !game.goodMaterials[static_cast<std::size_t>(bike)])
    throw std::runtime_error("GameComponent.goodMaterials: no fitted material for bike " + std::to_string(bike));
  return *game.goodMaterials[static_cast<std::size_t>(bike)];
}

// The whole-number price, used for both the label and the charge; CheckTuningCost compares the
// float price instead.
int PartPrice(PartType part) {
  return GlobalManager::GetTuningCost(TuningPriceIndex(part));
}

// An enum can carry any cast number, and this value later indexes the model's children and the
// tunings array.
bool IsPart(PartType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < kPartTypeCount;
}

}  // namespace

void TuningSystem::Init() {
  InitEvent();
}

void TuningSystem::Run() {
  // The bike system raises these and destroys them after every system saw them.
  for (auto entry : world->Filter<Ecs::InitEvent>()) {
    (void)entry;
    InitEvent();
  }
  FollowWallet();
  for (auto entry : world->Filter<Ecs::TuningEvent>()) {
    // Gone before it is carried out, so a request that fails is not tried
    // again every frame.
    const Ecs::TuningEvent request = entry.Get<Ecs::TuningEvent>();
    world->DestroyEntity(entry);
    if (!IsPart(request.type)) {
      log::Error("TuningSystem: a purchase of part {} dropped: there is no such part",
                 static_cast<int>(request.type));
      continue;
    }
    Buy(request);
  }
}

void TuningSystem::InitEvent() {
  for (auto entry : world->Filter<Ecs::GameComponent>()) Refresh(entry.Get<Ecs::GameComponent>());
}

void TuningSystem::Refresh(Ecs::GameComponent& game) {
  const BikeInfo info = GlobalManager::GetBikeInfo();
  const int bike = GlobalManager::GetCurrentBike();
  Transform* contentParent = game.contentParent.get();
  bool anyOffered = false;
  // Positions start at part 1, so part 0, the back wheel, is dressed only as the partner of a
  // fitted front wheel.
  for (int position = 0; position < kTuningButtonCount; ++position) {
    const PartType type = PartOnButton(position);
    const bool fitted = info.tunings[static_cast<std::size_t>(type)];
    if (fitted) {
      for (auto player : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>())
        Tuning(*player.Get<Ecs::TransformComponent>().transform, type, GoodMaterial(game, bike), false);
    }
    // Tested after the dressing, so a scene without part buttons still shows the fitted parts; the
    // marker then ends up off.
    if (!contentParent) continue;
    const PartButton button = ButtonAt(*contentParent, position);
    if (fitted) {
      ShowBought(button, game);
    } else {
      ShowForSale(button, game, PartPrice(type));
      // A button's own active flag says whether this bike offers the part.
      if (button.object.activeSelf()) anyOffered = true;
    }
  }
  if (Image* marker = game.exclamationPoint.get()) marker->SetEnabled(anyOffered);
}

void TuningSystem::Buy(const Ecs::TuningEvent& request) {
  // The part, the upgrade it brings and its charge commit together.
  const StoreBatch purchase;
  const int bike = GlobalManager::GetCurrentBike();
  const int price = PartPrice(request.type);
  for (auto walletEntry : world->Filter<Ecs::MoneyComponent>()) {
    // The wallet as it is now: this frame's earlier charges reach it next frame.
    const int moneyAfterTun = SaturatingAdd(walletEntry.Get<Ecs::MoneyComponent>().moneyManager->money, -price);
    if (moneyAfterTun < 0) {
      RefusePress();
      continue;
    }
    PlaySound("purchase");

    world->Get<Ecs::AddMoneyEvent>(world->NewEntity()) = {.count = -price, .pos = {}};
    for (auto gameEntry : world->Filter<Ecs::GameComponent>()) {
      Ecs::GameComponent& game = gameEntry.Get<Ecs::GameComponent>();
      // Off until the next refresh, even with parts left to buy.
      if (Image* marker = game.exclamationPoint.get()) marker->SetEnabled(false);
      for (auto player : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>())
        Tuning(*player.Get<Ecs::TransformComponent>().transform, request.type, GoodMaterial(game, bike), true);
      Transform* contentParent = game.contentParent.get();
      if (!contentParent) continue;
      // The back wheel has no button of its own.
      if (const int position = ButtonOfPart(request.type); position >= 0)
        ShowBought(ButtonAt(*contentParent, position), game);
      CheckTuningCost(moneyAfterTun, bike, *contentParent);
      pressableFor_ = moneyAfterTun;  // what the wallet holds once the charge lands
    }
  }
  SaveWalletsNow(*world);
}

void TuningSystem::FollowWallet() {
  for (auto gameEntry : world->Filter<Ecs::GameComponent>()) {
    Transform* contentParent = gameEntry.Get<Ecs::GameComponent>().contentParent.get();
    // Closed, the screen's buttons are set afresh when it opens.
    if (!contentParent || !contentParent->gameObject().activeInHierarchy()) {
      pressableFor_.reset();
      continue;
    }
    for (auto walletEntry : world->Filter<Ecs::MoneyComponent>()) {
      const int money = walletEntry.Get<Ecs::MoneyComponent>().moneyManager->money;
      if (pressableFor_ == money) continue;
      CheckTuningCost(money, GlobalManager::GetCurrentBike(), *contentParent);
      pressableFor_ = money;
    }
  }
}

void TuningSystem::Tuning(Transform& transform, PartType type, const Material& good, bool isUpgrade) {
  Transform& part = DressPart(transform.GetChild(0), type, good);
  if (!isUpgrade) return;
  PlaySound("part_fitted");

  world->Get<Ecs::FXEvent>(world->NewEntity()) = {
      .transform = part.ref(),
      .pos = part.position(),
      .timer = kSparksSeconds,
      .count = 0,
      .type = GlobalManager::FXType::Sparks,
  };
  for (auto entry : world->Filter<Ecs::UpgradesComponent>()) {
    Ecs::UpgradesComponent& upgrades = entry.Get<Ecs::UpgradesComponent>();
    upgrades.tunings[static_cast<std::size_t>(type)] = true;
    auto levels = upgrades.upgrades;
    if (const auto silent = SilentUpgradeOf(type)) {
      world->Get<Ecs::UpgradeEvent>(world->NewEntity()) = {.type = *silent, .state = 0};
      // Saved now as the upgrade system leaves it next frame, so the part is
      // never saved paid but without its upgrade.
      levels[static_cast<std::size_t>(*silent)] = SaturatingAdd(levels[static_cast<std::size_t>(*silent)], 1);
    }
    GlobalManager::SaveBike(levels, upgrades.tunings);
  }
}

void TuningSystem::CheckTuningCost(int moneyAfterTun, int curBike, Transform& contentParent) {
  const int buttons = std::min(contentParent.childCount(), kTuningButtonCount);
  for (int position = 0; position < buttons; ++position) {
    Button* button = contentParent.GetChild(position).gameObject().GetComponent<Button>();
    if (!button) continue;
    // The whole price the button shows, which is what a purchase charges.
    const int price =
        std::max(0, SaturatingFloorToInt(GlobalManager::MoneyForTun(TuningPriceIndex(PartOnButton(position)), curBike)));
    if (price <= moneyAfterTun)
      button->interactable = true;
    else if (button->enabled())
      button->interactable = false;
  }
}

}  // namespace redline
