// Buying a tuning part: the charge, the wallet test, the fitted look, the
// sparks and the silent upgrade or the save that follow.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/progression/tuning/tuning_scene.h"

namespace redline::testing {
namespace {

// One row of the price table. The price is written out rather than computed, so a change to the
// settings' cost or factor lists fails the tests that use it.
struct ChargeCase {
  PartType part;
  int bike;
  int price;  // floor(tuningCof[bike] * tuningStartCost[part]) of the shipped settings
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ChargeCase; without it a failure would print the raw bytes of the case.
void PrintTo(const ChargeCase& c, std::ostream* out) {
  *out << NameOf(c.part) << " on bike " << c.bike << " at " << c.price;
}

class Charge : public ::testing::TestWithParam<ChargeCase> {};

// Upper side of the price boundary: a wallet equal to the price is enough. For the engine on bike
// 2 that is 360, and the charge of -360 leaves 0.
TEST_P(Charge, AWalletHoldingExactlyThePriceBuysThePartAndIsLeftAtZero) {
  const ChargeCase& c = GetParam();
  DynoScene dyno(TuningGame(c.bike));
  dyno.store().SetInt("MONEY", c.price);
  dyno.Frame();
  dyno.AddRequest(Ecs::TuningEvent{.type = c.part, .isRust = false});
  dyno.Frame();

  EXPECT_EQ(dyno.Count<Ecs::TuningEvent>(), 0u);
  const auto charges = Requests<Ecs::AddMoneyEvent>(dyno);
  // Stops the test here if the charge is missing, since charges[0] below would read past an empty
  // vector.
  ASSERT_EQ(charges.size(), 1u);
  EXPECT_EQ(charges[0].count, -c.price);
  EXPECT_EQ(charges[0].pos, Vector3(0.0f)) << "a charge shows no floating amount";
  EXPECT_TRUE(dyno.upgrades().tunings[static_cast<std::size_t>(c.part)]);
  EXPECT_EQ(LookOf(dyno, c.part), FittedLook(dyno));

  // The purchase frame only raises the charge as an AddMoneyEvent; the wallet takes it in the next
  // frame, so the balance is read after this one.
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, 0);
}

// Lower side of the same boundary: 359 for the engine on bike 2 must leave wallet, part, look and
// save as they were.
TEST_P(Charge, OneBelowThePriceBuysNothingAndTheRequestIsGone) {
  const ChargeCase& c = GetParam();
  DynoScene dyno(TuningGame(c.bike));
  dyno.store().SetInt("MONEY", c.price - 1);
  dyno.Frame();
  // A copy, not a reference: LookOf returns the renderer's own material, and comparing that with
  // itself after the frame would pass whatever happened.
  const Material worn = LookOf(dyno, c.part);
  dyno.AddRequest(Ecs::TuningEvent{.type = c.part, .isRust = false});
  dyno.Frame();

  EXPECT_EQ(dyno.Count<Ecs::TuningEvent>(), 0u) << "an unpaid request is consumed";
  EXPECT_EQ(dyno.Count<Ecs::AddMoneyEvent>(), 0u);
  EXPECT_EQ(dyno.Count<Ecs::FXEvent>(), 0u);
  EXPECT_EQ(dyno.Count<Ecs::UpgradeEvent>(), 0u);
  EXPECT_FALSE(dyno.upgrades().tunings[static_cast<std::size_t>(c.part)]);
  EXPECT_FALSE(GlobalManager::GetBikeInfo().tunings[static_cast<std::size_t>(c.part)]);
  EXPECT_EQ(LookOf(dyno, c.part), worn);
  // Gives a charge raised by mistake the frame it needs to reach the wallet before the balance is
  // checked.
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, c.price - 1);
}

// Each price is the part's own list entry: the button position's (one lower)
// would charge 250, 300, 100 and 500.
INSTANTIATE_TEST_SUITE_P(ShippedPrices, Charge,
                         ::testing::Values(ChargeCase{PartType::Engine, 0, 300},
                                           ChargeCase{PartType::Engine, 2, 360},  // 1.2f * 300 = 360.00001
                                           ChargeCase{PartType::FrontWheel, 1, 165},
                                           ChargeCase{PartType::Front, 5, 825}),
                         [](const auto& info) {
                           // Test names must be unique and may hold no spaces. The bike number
                           // separates the two engine cases, EngineOnBike0 and EngineOnBike2.
                           return NameOf(info.param.part) + "OnBike" + std::to_string(info.param.bike);
                         });

TEST(TuningPurchase, FrontWheelDressesBothWheelsAndNothingElse) {
  DynoScene dyno(TuningGame());
  dyno.Frame();
  const Material body = LookOf(dyno, PartType::Body);
  // Both wheels must start worn, or the equalities after the purchase would prove nothing.
  ASSERT_NE(LookOf(dyno, PartType::BackWheel), FittedLook(dyno));
  ASSERT_NE(LookOf(dyno, PartType::FrontWheel), FittedLook(dyno));

  dyno.AddRequest(Ecs::TuningEvent{.type = PartType::FrontWheel, .isRust = false});
  dyno.Frame();

  EXPECT_EQ(LookOf(dyno, PartType::FrontWheel), FittedLook(dyno));
  EXPECT_EQ(LookOf(dyno, PartType::BackWheel), FittedLook(dyno));
  EXPECT_EQ(LookOf(dyno, PartType::Body), body);
}

// Ties a part to the hidden upgrade that its purchase brings, or to none.
struct RewardCase {
  PartType part;
  std::optional<UpgradeType> silent;  // none: saved at once
};

void PrintTo(const RewardCase& c, std::ostream* out) {
  *out << NameOf(c.part);
}

class Reward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(Reward, APurchaseSparksAtThePartAndGivesItsSilentUpgradeOrSavesAtOnce) {
  const RewardCase& c = GetParam();
  const auto index = static_cast<std::size_t>(c.part);
  DynoScene dyno(TuningGame());
  dyno.Frame();
  // Stamina is only a filler that keeps the index in range for parts without a silent upgrade; the
  // value read with it is used in the c.silent branch alone.
  const auto silentIndex = static_cast<std::size_t>(c.silent.value_or(UpgradeType::Stamina));
  const int silentBefore = dyno.upgrades().upgrades[silentIndex];
  dyno.AddRequest(Ecs::TuningEvent{.type = c.part, .isRust = false});
  dyno.Frame();

  const auto sparks = dyno.FxRequests(GlobalManager::FXType::Sparks);
  ASSERT_EQ(sparks.size(), 1u);
  Transform& part = PartOf(dyno, c.part);
  // Compares addresses: the sparks must be bound to the part's own Transform, not merely to one at
  // the same place.
  EXPECT_EQ(sparks[0].transform.get(), &part);
  EXPECT_EQ(sparks[0].pos, part.position());
  EXPECT_EQ(sparks[0].timer, 1.0f);
  EXPECT_TRUE(dyno.upgrades().tunings[index]);

  // TuningGame adds the tuning system but no upgrade system to the driving ones, so the silent
  // upgrade's request is still in the world to be inspected.
  const auto upgrades = Requests<Ecs::UpgradeEvent>(dyno);
  if (c.silent) {
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].type, *c.silent);
    EXPECT_EQ(upgrades[0].state, 0) << "to be applied, not paid for again";
    // Saved in the purchase's own commit, as the upgrade system leaves it:
    // a game ended before the next frame keeps the part with its upgrade.
    const BikeInfo saved = GlobalManager::GetBikeInfo();
    EXPECT_TRUE(saved.tunings[index]) << "saved at once";
    // The saved level is already one higher although the request is still waiting: a part that
    // found level 0 is stored with level 1.
    EXPECT_EQ(saved.upgrades[silentIndex], silentBefore + 1) << "with the upgrade the part brings";
  } else {
    EXPECT_TRUE(upgrades.empty());
    EXPECT_TRUE(GlobalManager::GetBikeInfo().tunings[index]) << "saved at once";
  }
}

// BackWheel has no row because it is fitted together with FrontWheel.
INSTANTIATE_TEST_SUITE_P(
    EveryPartOnAButton, Reward,
    ::testing::Values(RewardCase{PartType::FrontWheel, std::nullopt}, RewardCase{PartType::Body, UpgradeType::SilentIncome},
                      RewardCase{PartType::Seat, std::nullopt}, RewardCase{PartType::Engine, UpgradeType::SilentPower},
                      RewardCase{PartType::Exhaust, UpgradeType::SilentPower},
                      RewardCase{PartType::Steering, std::nullopt},
                      RewardCase{PartType::Suspension, UpgradeType::SilentStamina},
                      RewardCase{PartType::Tank, UpgradeType::SilentStamina},
                      RewardCase{PartType::Front, UpgradeType::SilentPower}),
    [](const auto& info) { return NameOf(info.param.part); });

}  // namespace
}  // namespace redline::testing
