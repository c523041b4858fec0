#include "game/autoplay/demo_policy.h"

#include "game/progression/tuning_parts.h"

namespace redline::autoplay {
namespace {

// Badge words at which the bike has every upgrade the race demands.
constexpr const char* kWinnableWords[] = {"CHALLENGING", "EASY"};

bool CountsForRace(PartType part) {
  const std::optional<UpgradeType> silent = SilentUpgradeOf(part);
  return silent == UpgradeType::SilentStamina || silent == UpgradeType::SilentPower;
}

bool RaisesIncome(PartType part) {
  return SilentUpgradeOf(part) == UpgradeType::SilentIncome;
}

bool AnyUpgradePressable(const GarageView& view) {
  for (const UpgradeOffer& offer : view.upgrades)
    if (offer.pressable) return true;
  return false;
}

}  // namespace

struct DemoPolicy::Purchase {
  bool isPart = false;
  UpgradeKind upgrade = UpgradeKind::Stamina;
  int partPosition = 0;
  int price = 0;
};

bool DemoPolicy::RaceLooksWinnable(const GarageView& view) {
  for (const char* word : kWinnableWords)
    if (view.raceDifficulty == word) return true;
  return false;
}

// The cheapest race upgrade within reach, or the cheapest income one when it
// is cheap enough beside it. A part is within reach while the tuning screen
// could be opened and the bike offers it unbought, or while the screen is
// open and its button pressable; an upgrade while its button is pressable
// (or, behind the tuning screen, on sale).
std::optional<DemoPolicy::Purchase> DemoPolicy::NextPurchase(const GarageView& view) const {
  std::optional<Purchase> counter;
  std::optional<Purchase> income;
  auto consider = [](std::optional<Purchase>& best, const Purchase& offer) {
    if (!best || offer.price < best->price) best = offer;
  };
  for (const UpgradeOffer& offer : view.upgrades) {
    // Hidden behind the tuning screen, the panel is one tap on its back button away.
    if (!offer.pressable && !(view.tuningOpen && offer.forSale)) continue;
    const Purchase purchase{.isPart = false, .upgrade = offer.kind, .price = offer.price};
    consider(offer.kind == UpgradeKind::Income ? income : counter, purchase);
  }
  for (const PartOffer& part : view.parts) {
    // The open screen makes exactly the parts the wallet covers pressable.
    const bool reachable = view.tuningOpen ? part.pressable : view.tuningPressable && part.offered && !part.bought;
    if (!reachable || !part.price) continue;
    const Purchase purchase{.isPart = true, .partPosition = part.position, .price = *part.price};
    if (CountsForRace(part.part)) consider(counter, purchase);
    if (RaisesIncome(part.part)) consider(income, purchase);
  }
  if (income && (!counter || float(income->price) <= float(counter->price) * tunables_.incomeWorthCounters))
    return income;
  return counter;
}

Action DemoPolicy::Decide(const GarageView& view, bool revving, const PlayerUrges& urges) const {
  if (revving) {
    const bool runOver = view.stamina >= tunables_.stopAtStamina || !view.mainScreen || view.advertShowing;
    return runOver ? Action::Of(Action::Kind::StopRev) : Action::Wait();
  }
  if (!view.gameScene || view.advertShowing) return Action::Wait();
  if (view.startMoneyPressable) return Action::Tap("StartMoneyButton", Intent::StartGift);
  if (view.winClaimPressable) {
    if (!urges.rouletteAdvert || !view.winClaimAdPressable) return Action::Tap("WinClaimButton", Intent::ClaimWin);
    return urges.rouletteReady ? Action::Tap("WinClaimAdButton", Intent::ClaimRoulette) : Action::Wait();
  }
  if (view.loseClaimPressable) return Action::Tap("LoseClaimButton", Intent::ClaimLose);
  if (view.tuningOpen) {
    const std::optional<Purchase> next = NextPurchase(view);
    if (next && next->isPart && next->price <= view.money) {
      const PartOffer& part = view.parts[static_cast<std::size_t>(next->partPosition)];
      Action action = Action::Tap(PartButtonName(part.position), Intent::Part);
      action.partPosition = part.position;
      action.price = next->price;
      return action;
    }
    return view.tuningBackPressable ? Action::Tap("TuningBackButton", Intent::CloseTuning) : Action::Wait();
  }
  if (!view.mainScreen) return Action::Wait();  // a race or a result screen
  return InGarage(view, urges);
}

Action DemoPolicy::InGarage(const GarageView& view, const PlayerUrges& urges) const {
  if (view.level > view.bike && view.nextBikePressable) return Action::Tap("NextBikeButton", Intent::NextBike);
  // A race the badge calls winnable; or the only thing the garage lets a
  // player do besides revving (a guided first session opens it alone).
  const std::optional<Purchase> next = NextPurchase(view);
  const bool spendFirst = urges.spendFirst && next && next->price <= view.money;
  const bool wantsRace = urges.styled ? urges.race && !spendFirst : RaceLooksWinnable(view);
  if (view.racePressable && (wantsRace || !AnyUpgradePressable(view))) return Action::Tap("RaceButton", Intent::Race);
  if (urges.boostAdvert && view.boostIncomePressable) return Action::Tap("BoostIncomeButton", Intent::AdvertBoost);
  if (urges.boostAdvert && view.boostStaminaPressable) return Action::Tap("BoostStaminaButton", Intent::AdvertBoost);
  if (next && next->price > view.money && !next->isPart && urges.freeUpgradeAdvert) {
    const UpgradeOffer& offer = view.upgrade(next->upgrade);
    if (offer.shownFree && offer.pressable) {
      Action action = Action::Tap(UpgradeButtonName(offer.kind), Intent::AdvertUpgrade);
      action.upgrade = offer.kind;
      action.price = offer.price;
      return action;
    }
  }
  if (next && next->price <= view.money) {
    if (next->isPart) return Action::Tap("TuningButton", Intent::OpenTuning);
    const UpgradeOffer& offer = view.upgrade(next->upgrade);
    if (!offer.shownFree) {
      Action action = Action::Tap(UpgradeButtonName(offer.kind), Intent::Upgrade);
      action.upgrade = offer.kind;
      action.price = offer.price;
      return action;
    }
  }
  if (view.stamina <= tunables_.revFromStamina) return Action::Of(Action::Kind::StartRev);
  return Action::Wait();
}

}  // namespace redline::autoplay
