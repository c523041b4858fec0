// The EventManager's other ways into the world on the game scene: the race
// button's request, the start bonus, the boosts the adverts grant, and that
// a destroyed EventManager is left out of the global events and advert
// callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/screens/result_stand.h"

namespace redline::testing {
namespace {

using BoostType = GlobalManager::BoostType;

TEST(EntryPoints, TheRaceButtonAsksForOneRaceWithEveryFieldZero) {
  ResultStand stand(500);
  stand.Tap("RaceButton");
  auto& races = stand.scene().world().Filter<Ecs::RaceEvent>();
  ASSERT_EQ(races.Count(), 1u);
  const Ecs::RaceEvent& race = races.Get<Ecs::RaceEvent>(0);
  EXPECT_EQ(race.state, GlobalManager::RaceState::Begin);
  EXPECT_EQ(race.bike, 0);
  EXPECT_EQ(race.power, 0);
  EXPECT_EQ(race.stamina, 0);
  EXPECT_FALSE(race.playerBike);
  EXPECT_FALSE(race.enemyBike);
  EXPECT_FALSE(race.curEnvir);
  EXPECT_EQ(race.timer, 0.0f);
  EXPECT_FALSE(race.isWin);
}

TEST(EntryPoints, TheStartBonusPaysTheSettingsAmountWithoutCoins) {
  ResultStand stand(500);
  const int wallet = stand.Wallet();
  stand.events().TakeStartMoney();
  auto& payments = stand.scene().world().Filter<Ecs::AddMoneyEvent>();
  ASSERT_EQ(payments.Count(), 1u);
  const int bonus = LoadGameSettingsAsset().startBonusMoney;
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(payments.Get<Ecs::AddMoneyEvent>(0).count, bonus) << "startBonusMoney of the shipped settings";
  EXPECT_EQ(payments.Get<Ecs::AddMoneyEvent>(0).pos, Vector3(0.0f));
  stand.scene().Frame();
  EXPECT_EQ(stand.Wallet(), wallet + bonus);
  EXPECT_TRUE(stand.Payouts().empty());
}

template <class State>
std::vector<float> Timers(DynoScene& scene) {
  std::vector<float> timers;
  for (auto entry : scene.world().Filter<State>()) timers.push_back(entry.template Get<State>().timer);
  return timers;
}

// The boost system counts each state down on its own.
template <class State, class Other>
void ExpectASecondBoostBesideTheFirst(BoostType type) {
  ResultStand stand(500);
  DynoScene& scene = stand.scene();
  GlobalManager::ActivateBoost(type);
  EXPECT_EQ(Timers<State>(scene), std::vector<float>{30.0f});
  scene.Frame(kFramesPerSecond);
  GlobalManager::ActivateBoost(type);
  const std::vector<float> timers = Timers<State>(scene);
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_NEAR(timers[0], 29.0f, 0.05f);
  EXPECT_EQ(timers[1], 30.0f);
  EXPECT_TRUE(Timers<Other>(scene).empty());
}

TEST(EntryPoints, ABoostWhileOneOfItsKindRunsAddsASecondWithItsOwnThirtySeconds) {
  {
    SCOPED_TRACE("more income");
    ExpectASecondBoostBesideTheFirst<Ecs::BoostIncomeState, Ecs::BoostUnlimitedStaminaState>(BoostType::MoreIncome);
  }
  {
    SCOPED_TRACE("unlimited stamina");
    ExpectASecondBoostBesideTheFirst<Ecs::BoostUnlimitedStaminaState, Ecs::BoostIncomeState>(
        BoostType::UnlimitedStamina);
  }
}

TEST(EntryPoints, ABoostOfNoKnownKindGrantsNothing) {
  ResultStand stand(500);
  GlobalManager::ActivateBoost(static_cast<BoostType>(7));
  EXPECT_EQ(stand.scene().Count<Ecs::BoostIncomeState>(), 0u);
  EXPECT_EQ(stand.scene().Count<Ecs::BoostUnlimitedStaminaState>(), 0u);
}

// Run under the asan preset too: a call that reached the destroyed object
// would be a use after free.
TEST(EntryPoints, ADestroyedEventManagerIsNotCalledByTheEventsNorByAPendingAdvert) {
  ResultStand stand(500);
  DynoScene& scene = stand.scene();
  stand.EndRace(true);
  stand.WaitForButtons();
  stand.Tap("WinClaimAdButton");  // the advert is up, its reward still to come
  ASSERT_EQ(stand.ads().shows.size(), 1u);
  const int wallet = stand.Wallet();
  const float arrow = stand.ArrowAngle();

  scene.engine().scene().Destroy(scene.object("EventManager"));
  scene.Frame();
  stand.Reward();
  stand.Close();
  GlobalManager::ActivateBoost(BoostType::MoreIncome);
  GlobalManager::WinLose(true);
  GlobalManager::LoadWorld(scene.world());
  scene.Frame(kFramesPerSecond);

  EXPECT_TRUE(stand.Payouts().empty());
  EXPECT_EQ(stand.Wallet(), wallet);
  EXPECT_EQ(scene.Count<Ecs::BoostIncomeState>(), 0u);
  EXPECT_FLOAT_EQ(stand.ArrowAngle(), arrow) << "no roulette started";
}

}  // namespace
}  // namespace redline::testing
