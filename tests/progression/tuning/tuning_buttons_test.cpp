// The tuning screen's part buttons and the garage's marker: what a refresh
// shows, what a purchase changes, and which buttons stay pressable.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>

#include "engine/ui/button.h"
#include "game/progression/tuning_parts.h"
#include "tests/progression/tuning/tuning_scene.h"

namespace redline::testing {
namespace {

using Flags = std::array<bool, GameSettings::kTuningPartCount>;

std::string ButtonName(int position) {
  return "TunePart" + std::to_string(position + 1) + "Button";
}

Button& PartButton(DynoScene& dyno, int position) {
  return *dyno.object(ButtonName(position)).GetComponent<Button>();
}

Image& PartBackground(DynoScene& dyno, int position) {
  return *dyno.object(ButtonName(position)).GetComponent<Image>();
}

std::string PriceLabel(DynoScene& dyno, int position) {
  return dyno.text("TunePart" + std::to_string(position + 1) + "Price").text;
}

void SaveFitted(const std::set<PartType>& parts) {
  Flags tunings{};
  for (PartType part : parts) tunings[static_cast<std::size_t>(part)] = true;
  GlobalManager::SaveBike({}, tunings);
}

// The bike system hides the buttons of parts the bike does not offer.
void Unoffer(DynoScene& dyno, PartType part) {
  dyno.object(ButtonName(ButtonOfPart(part))).SetActive(false);
}

TEST(TuningButtons, ARefreshShowsTheOfferedPartsForSaleAndTheFittedOnesBought) {
  DynoSceneOptions options = TuningGame(1);
  const auto saved = options.saved;
  options.saved = [saved] {
    saved();
    SaveFitted({PartType::Body});
  };
  DynoScene dyno(options);
  Unoffer(dyno, PartType::Exhaust);
  dyno.Frame();

  // Bike 1 (factor 1.1f) at each part's own list price: 150, 200 ... 550.
  const std::array<const char*, kTuningButtonCount> labels = {"165", "", "275", "330", "385",
                                                              "440", "495", "550", "605"};
  for (int p = 0; p < kTuningButtonCount; ++p) {
    const bool fitted = PartOnButton(p) == PartType::Body;
    EXPECT_EQ(PriceLabel(dyno, p), labels[static_cast<std::size_t>(p)]) << ButtonName(p);
    EXPECT_EQ(PartBackground(dyno, p).sprite.name, fitted ? "tune_bought" : "tune_sale") << ButtonName(p);
    EXPECT_EQ(PartButton(dyno, p).enabled(), !fitted) << ButtonName(p);
  }
  EXPECT_TRUE(dyno.image("TuningMarker").enabled());
}

struct MarkerCase {
  const char* name;
  std::set<PartType> fitted;
  std::set<PartType> unoffered;
  bool lit;
};

const std::set<PartType> kAllButExhaust = {PartType::FrontWheel, PartType::Body,     PartType::Seat,
                                           PartType::Engine,     PartType::Steering, PartType::Suspension,
                                           PartType::Tank,       PartType::Front};

void PrintTo(const MarkerCase& c, std::ostream* out) {
  *out << c.name;
}

class Marker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Marker, IsLitExactlyWhenAnOfferedPartIsUnbought) {
  const MarkerCase& c = GetParam();
  DynoSceneOptions options = TuningGame();
  options.saved = [&c] { SaveFitted(c.fitted); };
  DynoScene dyno(options);
  for (PartType part : c.unoffered) Unoffer(dyno, part);
  ASSERT_TRUE(dyno.image("TuningMarker").enabled()) << "the garage is built with the marker on";
  dyno.Frame();
  EXPECT_EQ(dyno.image("TuningMarker").enabled(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(
    Records, Marker,
    ::testing::Values(MarkerCase{"NothingFitted", {}, {}, true},
                      MarkerCase{"OnlyAnUnofferedPartLeft", kAllButExhaust, {PartType::Exhaust}, false},
                      MarkerCase{"OneOfferedPartLeft", kAllButExhaust, {}, true},
                      MarkerCase{"EverythingFitted",
                                 [] {
                                   auto all = kAllButExhaust;
                                   all.insert(PartType::Exhaust);
                                   return all;
                                 }(),
                                 {},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TuningButtons, APurchaseMarksItsButtonBoughtAndPutsTheMarkerOutWithPartsLeft) {
  DynoScene dyno(TuningGame());
  dyno.Frame();
  ASSERT_TRUE(dyno.image("TuningMarker").enabled());
  dyno.AddRequest(Ecs::TuningEvent{.type = PartType::Engine, .isRust = false});
  dyno.Frame();

  const int engine = ButtonOfPart(PartType::Engine);
  EXPECT_FALSE(dyno.image("TuningMarker").enabled()) << "off until the next refresh";
  EXPECT_EQ(PartBackground(dyno, engine).sprite.name, "tune_bought");
  EXPECT_EQ(PriceLabel(dyno, engine), "");
  // On the open screen the fitted part cannot be pressed; the others can.
  dyno.object("TuningScreen").SetActive(true);
  EXPECT_FALSE(PartButton(dyno, engine).IsInteractable());
  EXPECT_TRUE(PartButton(dyno, ButtonOfPart(PartType::Seat)).IsInteractable());
  PartButton(dyno, engine).Click();
  EXPECT_EQ(dyno.Count<Ecs::TuningEvent>(), 0u) << "a click on the fitted part raises nothing";
}

TEST(TuningButtons, WhatALabelSaysIsWhatThePartCosts) {
  for (int p = 0; p < kTuningButtonCount; ++p) {
    DynoScene dyno(TuningGame(2));
    dyno.Frame();
    const std::string label = PriceLabel(dyno, p);
    ASSERT_FALSE(label.empty()) << ButtonName(p);
    dyno.AddRequest(Ecs::TuningEvent{.type = PartOnButton(p), .isRust = false});
    dyno.Frame();
    const auto charges = Requests<Ecs::AddMoneyEvent>(dyno);
    ASSERT_EQ(charges.size(), 1u) << ButtonName(p);
    EXPECT_EQ(charges[0].count, -std::stoi(label)) << ButtonName(p);
  }
}

// After a purchase a button is pressable when the rest of the wallet covers
// the whole price it shows. 1.2f * 100 is 120.0000076 in single precision:
// the button shows (and charges) 120, so a wallet left at exactly 120 presses it.
TEST(TuningButtons, ThePressableTestAfterAPurchaseUsesTheShownWholePrice) {
  DynoSceneOptions options = TuningGame();
  options.settings.tuningCof[0] = 1.2f;  // bike 0's factor, for this case
  //                                 Back Front Body Seat Engine Exhaust Steer Susp Tank Front
  options.settings.tuningStartCost = {100, 100, 50, 100, 50, 100, 100, 100, 100, 500};
  options.saved = [] { SaveFitted({PartType::Front}); };
  ASSERT_GT(1.2f * 100.0f, 120.0f);
  DynoScene dyno(options);
  dyno.store().SetInt("MONEY", 60 + 120);  // Body costs floor(1.2f * 50) = 60
  dyno.Frame();
  ASSERT_EQ(PriceLabel(dyno, ButtonOfPart(PartType::Seat)), "120");
  // As a poorer wallet left them when the screen opened, but for the fitted
  // front, whose flag a disabled button keeps.
  for (int p = 0; p < kTuningButtonCount; ++p) PartButton(dyno, p).interactable = false;
  PartButton(dyno, ButtonOfPart(PartType::Front)).interactable = true;

  dyno.AddRequest(Ecs::TuningEvent{.type = PartType::Body, .isRust = false});
  dyno.Frame();
  EXPECT_TRUE(PartButton(dyno, ButtonOfPart(PartType::Engine)).interactable) << "60.0000038 <= 120";
  EXPECT_TRUE(PartButton(dyno, ButtonOfPart(PartType::Seat)).interactable) << "shows 120, 120 left";
  EXPECT_TRUE(PartButton(dyno, ButtonOfPart(PartType::Front)).interactable) << "disabled: left alone";
  EXPECT_FALSE(PartButton(dyno, ButtonOfPart(PartType::Front)).enabled());

  // The charge for the seat would be 120, exactly what is left.
  dyno.Frame();
  ASSERT_EQ(dyno.moneyManager().money, 120);
  dyno.AddRequest(Ecs::TuningEvent{.type = PartType::Seat, .isRust = false});
  dyno.Frame();
  const auto charges = Requests<Ecs::AddMoneyEvent>(dyno);
  ASSERT_EQ(charges.size(), 1u);
  EXPECT_EQ(charges[0].count, -120);
}

// The game as shipped: the tuning button opens the screen, a part button
// buys its part.
TEST(TuningButtons, ThePartButtonsOfTheShippedGameBuyTheirParts) {
  DynoScene dyno(ReturningPlayer(100000));  // money for every part
  dyno.store().SetInt("MONEY", 1000);
  dyno.Frame();
  dyno.object("TuningButton").GetComponent<Button>()->Click();
  const int seat = ButtonOfPart(PartType::Seat);
  const int price = GlobalManager::GetTuningCost(TuningPriceIndex(PartType::Seat));
  ASSERT_GT(price, 0);
  ASSERT_LE(price, 1000);
  EXPECT_EQ(PriceLabel(dyno, seat), std::to_string(price)) << "the charge is the price shown";
  ASSERT_TRUE(PartButton(dyno, seat).IsInteractable());
  PartButton(dyno, seat).Click();
  dyno.Frame(2);

  EXPECT_EQ(dyno.moneyManager().money, 1000 - price);
  EXPECT_EQ(PriceLabel(dyno, seat), "");
  EXPECT_EQ(LookOf(dyno, PartType::Seat), FittedLook(dyno));
  EXPECT_TRUE(GlobalManager::GetBikeInfo().tunings[static_cast<std::size_t>(PartType::Seat)]);
}

// The shipped game with bike 3 on the dyno and a part price factor of 1.3
// for it (fixed here, whatever the shipped balance): its Exhaust shows 454
// (1.3f x 350 is 454.99998), and every pressable test goes by that shown
// price, also while the wallet changes on the open screen.
class ShippedBikeThreeTuning : public ::testing::Test {
 protected:
  static DynoSceneOptions Options(int money) {
    DynoSceneOptions options = ReturningPlayer(money);
    options.settings.tuningCof[3] = 1.3f;
    options.saved = [] {
      PreferenceStore::Instance().SetInt("LEVEL", 3);
      GlobalManager::SetCurrentBike(3);
    };
    return options;
  }
  static int Price(PartType part) { return GlobalManager::GetTuningCost(TuningPriceIndex(part)); }
  static bool Pressable(DynoScene& dyno, PartType part) {
    return PartButton(dyno, ButtonOfPart(part)).IsInteractable();
  }
};

TEST_F(ShippedBikeThreeTuning, AWalletLeftWithTheShownPriceAfterAPurchasePressesIt) {
  DynoScene dyno(Options(0));
  dyno.Frame();
  ASSERT_EQ(PriceLabel(dyno, ButtonOfPart(PartType::Exhaust)), "454");
  ASSERT_GT(GlobalManager::MoneyForTun(TuningPriceIndex(PartType::Exhaust), 3), 454.0f);
  dyno.moneyManager().money = Price(PartType::Seat) + 454;
  dyno.Tap("TuningButton");
  dyno.Tap(ButtonName(ButtonOfPart(PartType::Seat)));
  EXPECT_TRUE(Pressable(dyno, PartType::Exhaust)) << "454 left, 454 shown";
  dyno.Frame();
  ASSERT_EQ(dyno.moneyManager().money, 454) << "the charge has landed";
  EXPECT_TRUE(Pressable(dyno, PartType::Exhaust));
  dyno.Tap(ButtonName(ButtonOfPart(PartType::Exhaust)));
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, 0);
  EXPECT_TRUE(GlobalManager::GetBikeInfo().tunings[static_cast<std::size_t>(PartType::Exhaust)]);
}

TEST_F(ShippedBikeThreeTuning, ThePartsFollowTheWalletWhileTheScreenShows) {
  DynoScene dyno(Options(453));
  dyno.Frame();
  dyno.Tap("TuningButton");
  EXPECT_FALSE(Pressable(dyno, PartType::Exhaust));
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1, .pos = {}});  // as a rev pays
  dyno.Frame();
  EXPECT_TRUE(Pressable(dyno, PartType::Exhaust)) << "454 in the wallet";
  EXPECT_FALSE(Pressable(dyno, PartType::Tank)) << Price(PartType::Tank) << " is more";
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = -1, .pos = {}});
  dyno.Frame();
  EXPECT_FALSE(Pressable(dyno, PartType::Exhaust));
}

}  // namespace
}  // namespace redline::testing
