// Paying for an upgrade, and the free upgrade a rewarded advert grants when
// the wallet is short. The toolkit runs on recording stand-ins of the outside
// services (the ad network adapter over a fake mediation service), so a test
// fires the advert's reward and close when it likes, also after the scene is
// gone.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_find.h"
#include "tests/progression/upgrades/upgrade_garage.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline::testing {
namespace {

using toolkit::testing::ToolkitSandbox;
using AdEvent = toolkit::IAdMediationService::AdEvent;
using Shows = std::vector<std::pair<std::string, std::string>>;

const Shows kFreeUpgradeShown{{"rewarded rewarded-unit", "free_upgrade_rv"}};
// The first stamina level on bike 0 with the shipped settings:
// startCost[Stamina] 100 x cof^0 x cofPerLevel[0] 1.
constexpr int kFirstStaminaPrice = 100;

Ecs::FXEvent Effect(GlobalManager::FXType type) {
  Ecs::FXEvent effect;
  effect.type = type;
  return effect;
}

// The garage with `money` in the wallet and the toolkit started with adverts
// on (unless `withToolkit` is false: then there is no ad manager at all),
// one rewarded advert ready. The sandbox puts the toolkit back afterwards.
class FreeUpgradeGarage {
 public:
  // `levels`: the bike's saved record, when not a fresh one.
  explicit FreeUpgradeGarage(int money, bool withToolkit = true, const toolkit::AdsSettings& adsSettings = {},
                             std::optional<UpgradeValues> levels = std::nullopt) {
    ToolkitSandbox::InstallSettings(adsSettings, {}, {},
                                    ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
    garage.emplace(UpgradeGarage([money, levels] {
      GlobalManager::SetMoney(money);
      if (levels) SaveLevels(*levels);
    }));
    if (withToolkit) toolkit::CorvoToolKit::Instance().Initilize();
    ads().initialized = true;
    ads().readyUnits = {"rewarded-unit"};
    garage->Frame();
  }

  toolkit::testing::FakeAdMediationService& ads() { return sandbox.adMediation; }
  DynoScene& scene() { return *garage; }
  void Reward() { ads().FireRewardReceived("rewarded-unit"); }
  void Close() { ads().Fire(AdEvent::RewardedHidden, "rewarded-unit"); }
  void DisplayFails() { ads().FireRewardedDisplayFailed("rewarded-unit"); }
  // A press of an upgrade button: the request and its button's shake.
  EcsEntity PressUpgrade(Type type) {
    garage->AddRequest(Effect(GlobalManager::FXType::ButtonShake));
    return garage->AddRequest(UpgradeRequest(type));
  }
  std::size_t Shakes() { return garage->FxRequests(GlobalManager::FXType::ButtonShake).size(); }

  ToolkitSandbox sandbox;
  std::optional<DynoScene> garage;
};

TEST(UpgradePurchase, TappingACardInTheShippedGarageBuysTheNextLevel) {
  DynoScene garage(ReturningPlayer(100000));  // money for every level bought below
  garage.Frame();
  const Vector2 card = ScreenCenter(garage.object("UpgradeStaminaButton"));
  garage.engine().input().QueuePointerDown(card);
  garage.Frame();
  garage.engine().input().QueuePointerUp(card);
  garage.Frame();
  EXPECT_EQ(LevelLabel(garage, "Stamina"), "LEVEL 1");
  EXPECT_FLOAT_EQ(LevelBarPadding(garage, "Stamina").z, 80.3f) << "one segment of five";
  EXPECT_EQ(garage.text("MoneyText").text, std::to_string(100000 - kFirstStaminaPrice));
  EXPECT_EQ(garage.text("StaminaCostText").text,
            std::to_string(GlobalManager::GetUpgradeCost(Type::Stamina, 1)));
  EXPECT_EQ(garage.text("RaceDifficultyText").text, "HARD") << "1 of the first race's 2 missing";
  EXPECT_EQ(SavedLevels(), (UpgradeValues{1, 0, 0, 0, 0, 0}));
}

TEST(UpgradePurchase, MoneyEqualToThePricePaysAndEmptiesTheWallet) {
  const int price = kFirstStaminaPrice;
  FreeUpgradeGarage stand(price);
  DynoScene& garage = stand.scene();
  ASSERT_EQ(garage.upgrades().upgradesCurrentCost[0], price);
  stand.PressUpgrade(Type::Stamina);
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Stamina), 1);
  EXPECT_EQ(garage.moneyManager().money, 0);
  EXPECT_EQ(garage.text("MoneyText").text, "0");
  EXPECT_EQ(stand.Shakes(), 1u) << "a paid press shakes its button";
  EXPECT_TRUE(stand.ads().shows.empty());
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

TEST(UpgradePurchase, OneShortOffersTheFreeUpgradeAndItsRewardAppliesItWithoutCharge) {
  const int price = kFirstStaminaPrice;
  FreeUpgradeGarage stand(price - 1);
  DynoScene& garage = stand.scene();
  ASSERT_EQ(garage.upgrades().upgradesCurrentCost[0], price);
  garage.AddRequest(Effect(GlobalManager::FXType::ButtonShake));  // an earlier press's
  garage.AddRequest(Effect(GlobalManager::FXType::Coins));
  const EcsEntity request = stand.PressUpgrade(Type::Stamina);
  garage.Frame();
  ASSERT_TRUE(garage.world().IsAlive(request));
  EXPECT_EQ(garage.world().Get<Ecs::UpgradeEvent>(request).state, 1);
  EXPECT_EQ(stand.Shakes(), 0u) << "no button shakes";
  EXPECT_EQ(garage.FxRequests(GlobalManager::FXType::Coins).size(), 1u) << "other effects stay";
  EXPECT_EQ(stand.ads().shows, kFreeUpgradeShown);
  EXPECT_EQ(Level(garage, Type::Stamina), 0);
  garage.Frame(30);
  EXPECT_EQ(garage.world().Get<Ecs::UpgradeEvent>(request).state, 1) << "waits while the advert runs";

  stand.Reward();
  EXPECT_EQ(garage.world().Get<Ecs::UpgradeEvent>(request).state, 2);
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Stamina), 1);
  EXPECT_EQ(SavedLevels(), (UpgradeValues{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(garage.moneyManager().money, price - 1);
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);

  stand.Close();  // every rewarded advert ends with its close, after the reward too
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Stamina), 1);
  EXPECT_EQ(stand.ads().shows, kFreeUpgradeShown) << "one advert per press";
}

TEST(UpgradePurchase, TheCloseRightAfterTheRewardKeepsTheGrant) {
  FreeUpgradeGarage stand(0);
  DynoScene& garage = stand.scene();
  stand.PressUpgrade(Type::Power);
  garage.Frame();
  stand.Reward();
  stand.Close();
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Power), 1);
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

// With adverts switched off the toolkit's placeholder serves a rewarded
// request at once, reward first and then the close: the free upgrade is
// granted in the frame of the press.
TEST(UpgradePurchase, PlaceholderAdvertsGrantTheFreeUpgradeAtOnce) {
  toolkit::AdsSettings adsOff;
  adsOff.isEnabled = false;
  FreeUpgradeGarage stand(0, true, adsOff);
  DynoScene& garage = stand.scene();
  stand.PressUpgrade(Type::Power);
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Power), 1);
  EXPECT_EQ(garage.moneyManager().money, 0);
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

struct UnrewardedCase {
  const char* name;
  bool withToolkit;
  bool ready;                                       // a rewarded advert is ready when pressed
  std::vector<void (FreeUpgradeGarage::*)()> then;  // what the advert does afterwards
};

TEST(UpgradePurchase, AnAdvertThatEndsWithoutItsRewardDiscardsTheRequest) {
  const UnrewardedCase cases[] = {
      {"closed early", true, true, {&FreeUpgradeGarage::Close, &FreeUpgradeGarage::Reward}},
      {"display failed", true, true, {&FreeUpgradeGarage::DisplayFails, &FreeUpgradeGarage::Reward}},
      {"nothing ready", true, false, {&FreeUpgradeGarage::Reward, &FreeUpgradeGarage::Close}},
      {"no ad manager", false, true, {}},
  };
  for (const UnrewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreeUpgradeGarage stand(0, c.withToolkit);
    DynoScene& garage = stand.scene();
    if (!c.ready) stand.ads().readyUnits.clear();
    const EcsEntity request = stand.PressUpgrade(Type::Stamina);
    garage.Frame();
    for (auto happen : c.then) (stand.*happen)();
    garage.Frame();
    EXPECT_FALSE(garage.world().IsAlive(request));
    EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
    EXPECT_EQ(Level(garage, Type::Stamina), 0);
    EXPECT_EQ(SavedLevels(), UpgradeValues{});
    EXPECT_EQ(garage.moneyManager().money, 0);
    EXPECT_EQ(stand.Shakes(), 0u);

    // The next press offers the advert again and its reward counts.
    stand.ads().readyUnits = {"rewarded-unit"};
    stand.PressUpgrade(Type::Stamina);
    garage.Frame();
    stand.Reward();
    stand.Close();
    garage.Frame();
    EXPECT_EQ(Level(garage, Type::Stamina), c.withToolkit ? 1 : 0);
  }
}

TEST(UpgradePurchase, TheRewardGoesToTheRequestThatAskedForItNotAnOlderWaitingOne) {
  FreeUpgradeGarage stand(0);
  DynoScene& garage = stand.scene();
  // A request left waiting by some earlier, lost advert.
  const EcsEntity older = garage.AddRequest(UpgradeRequest(Type::Power, 1));
  garage.Frame();
  const EcsEntity asked = stand.PressUpgrade(Type::Stamina);
  garage.Frame();
  stand.Reward();
  stand.Close();
  garage.Frame();
  EXPECT_FALSE(garage.world().IsAlive(asked));
  EXPECT_EQ(Level(garage, Type::Stamina), 1);
  EXPECT_EQ(Level(garage, Type::Power), 0);
  ASSERT_TRUE(garage.world().IsAlive(older));
  EXPECT_EQ(garage.world().Get<Ecs::UpgradeEvent>(older).state, 1);
}

TEST(UpgradePurchase, APressWhileAnotherFreeUpgradeAdvertRunsIsDiscardedAndLeavesThatOne) {
  FreeUpgradeGarage stand(0);
  DynoScene& garage = stand.scene();
  stand.PressUpgrade(Type::Stamina);
  garage.Frame();
  const EcsEntity second = stand.PressUpgrade(Type::Power);
  garage.Frame();
  EXPECT_FALSE(garage.world().IsAlive(second)) << "refused: one rewarded advert at a time";
  stand.Reward();
  stand.Close();
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Stamina), 1);
  EXPECT_EQ(Level(garage, Type::Power), 0);
}

// Run under the asan preset: a callback that reached the destroyed system
// or world would be a use after free.
TEST(UpgradePurchase, AnAdvertEndingAfterTheGameSceneIsGoneDoesNothing) {
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "closed");
    FreeUpgradeGarage stand(0);
    stand.PressUpgrade(Type::Stamina);
    stand.scene().Frame();
    ASSERT_EQ(stand.ads().shows, kFreeUpgradeShown);
    const int whileShown = stand.ads().RewardSubscriptionCount();
    stand.garage.reset();
    if (rewarded) stand.Reward();
    stand.Close();
    EXPECT_EQ(stand.ads().RewardSubscriptionCount(), whileShown - 1) << "the advert ended";
  }
}

// A level at the top of the int range cannot rise, so it is not for sale:
// a request for it charges nothing (not even a wallet holding the whole
// price), offers no free-upgrade advert (a wallet short of it), shakes
// nothing and changes no level or save.
TEST(UpgradePurchase, ARequestForALevelThatCannotRiseIsDiscarded) {
  constexpr int kTop = std::numeric_limits<int>::max();
  const UpgradeValues levels{kTop, 3, 0, 0, 0, 0};
  for (const int money : {kTop, 0}) {
    SCOPED_TRACE(money);
    FreeUpgradeGarage stand(money, true, {}, levels);
    DynoScene& garage = stand.scene();
    ASSERT_EQ(garage.upgrades().upgradesCurrentCost[0], kTop);
    const EcsEntity request = stand.PressUpgrade(Type::Stamina);
    garage.Frame(2);
    EXPECT_FALSE(garage.world().IsAlive(request));
    EXPECT_EQ(garage.moneyManager().money, money);
    EXPECT_TRUE(stand.ads().shows.empty());
    EXPECT_EQ(stand.Shakes(), 0u);
    EXPECT_EQ(SavedLevels(), levels);

    stand.PressUpgrade(Type::Power);  // the other kinds stay for sale
    garage.Frame();
    EXPECT_EQ(Level(garage, Type::Power), money == 0 ? 3 : 4);
  }
}

// On the shipped garage the card of such a level reads MAX and its button
// does not press; the level label is shortened to fit beside the bar.
TEST(UpgradePurchase, TheCardOfALevelThatCannotRiseReadsMaxAndDoesNotPress) {
  constexpr int kTop = std::numeric_limits<int>::max();
  DynoSceneOptions options = ReturningPlayer(kTop);
  options.saved = [] { SaveLevels({kTop, 1234567, 0, 0, 0, 0}); };
  DynoScene garage(options);
  garage.Frame();
  EXPECT_EQ(garage.text("StaminaCostText").text, "MAX");
  EXPECT_EQ(LevelLabel(garage, "Stamina"), "LEVEL 2.1B");
  EXPECT_EQ(LevelLabel(garage, "Power"), "LEVEL 1.2M");
  Button& stamina = *garage.object("UpgradeStaminaButton").GetComponent<Button>();
  EXPECT_FALSE(stamina.IsInteractable());
  EXPECT_TRUE(garage.object("UpgradePowerButton").GetComponent<Button>()->IsInteractable());
  garage.Tap("UpgradeStaminaButton");
  EXPECT_EQ(garage.moneyManager().money, kTop);
  EXPECT_EQ(SavedLevels()[0], kTop);
}

}  // namespace
}  // namespace redline::testing
