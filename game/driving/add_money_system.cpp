#include "game/driving/add_money_system.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/upgrade_levels.h"
#include "game/world/amount_text.h"
#include "game/world/money_manager.h"
#include "game/world/global_manager.h"
#include "game/world/money_math.h"

namespace redline {
namespace {

// Below this squared length a request's position means "no floating amount".
constexpr float kNoPositionSqrMagnitude = 9.9999994e-11f;
constexpr float kFloatingAmountSeconds = 2.0f;

}  // namespace

void AddMoneySystem::Init() {
  for (auto entry : world->Filter<Ecs::MoneyComponent>()) {
    Ecs::MoneyComponent& wallet = entry.Get<Ecs::MoneyComponent>();
    MoneyManager& manager = *wallet.moneyManager;
    manager.Load(GlobalManager::GetMoney());
    wallet.moneyText->text = AmountText(manager.money, kWalletDigits);
    SetUpgradeTexts(manager.money);
  }
}

void AddMoneySystem::Run() {
  const bool incomeBoost = world->Filter<Ecs::BoostIncomeState>().Count() > 0;
  for (auto entry : world->Filter<Ecs::AddMoneyEvent>()) {
    Ecs::AddMoneyEvent& request = entry.Get<Ecs::AddMoneyEvent>();
    // Only gains are doubled; the request itself changes, so the floating
    // amount shows what was really paid.
    if (incomeBoost && request.count > 0) request.count = SaturatingAdd(request.count, request.count);

    for (auto walletEntry : world->Filter<Ecs::MoneyComponent>()) {
      Ecs::MoneyComponent& wallet = walletEntry.Get<Ecs::MoneyComponent>();
      MoneyManager& manager = *wallet.moneyManager;
      manager.money = SaturatingAdd(manager.money, request.count);
      wallet.moneyText->text = AmountText(manager.money, kWalletDigits);
      SetUpgradeTexts(manager.money);
    }

    if (glm::dot(request.pos, request.pos) >= kNoPositionSqrMagnitude) {
      world->Get<Ecs::FXEvent>(world->NewEntity()) = {
          .transform = nullptr,
          .pos = request.pos,
          .timer = kFloatingAmountSeconds,
          .count = request.count,
          .type = GlobalManager::FXType::AddMoney,
      };
    }
    world->DestroyEntity(entry);
  }
}

void AddMoneySystem::SetUpgradeTexts(int money) {
  for (auto entry : world->Filter<Ecs::UpgradesComponent>()) {
    Ecs::UpgradesComponent& upgrades = entry.Get<Ecs::UpgradesComponent>();
    for (std::size_t i = 0; i < upgrades.upgradeCostTexts.size(); ++i) {
      Text& label = *upgrades.upgradeCostTexts[i];
      Button* button = i < upgrades.upgradeButtons.size() ? upgrades.upgradeButtons[i].get() : nullptr;
      // A level that cannot rise is not for sale; once it could again (another
      // bike), its button is pressable again.
      if (!LevelCanRise(upgrades.upgrades.at(i))) {
        label.text = kNotForSaleText;
        if (button) button->interactable = false;
        continue;
      }
      if (label.text == kNotForSaleText && button) button->interactable = true;
      const int cost = upgrades.upgradesCurrentCost.at(i);
      // A price equal to the balance is affordable.
      const bool affordable = cost <= money;
      upgrades.upgradeAdImages.at(i)->sprite = upgrades.upgradeAdSprites.at(affordable ? 0 : 1);
      label.text = affordable ? AmountText(cost, kUpgradePriceDigits) : kFreePriceText;
    }
  }
}

}  // namespace redline
