// The wallet: money requests, the price labels, the income boost and saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/core/log.h"
#include "game/world/amount_text.h"
#include "game/world/providers.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

// A fresh save whose start money is `money`: the shipped start money is 0,
// and the balances these tests follow start from a known amount instead.
DynoSceneOptions StartingWith(int money) {
  DynoSceneOptions options;
  options.settings.startMoney = money;
  return options;
}

using FXType = GlobalManager::FXType;

// The game scene leaves the upgrade prices and the income per tick at 0 (the
// upgrade system that sets them lands later); the tests below that need
// them set their own.

int SavedMoney(const std::filesystem::path& saveFile) {
  // A second connection sees only what was committed, as a restarted game would.
  auto reopened = PreferenceStore::Open(saveFile);
  // The fallback of -1 keeps a missing key apart from a saved balance of 0.
  return reopened->GetInt("MONEY", -1);
}

// The balance goes into the store after the scene is built but before its first frame, because the
// wallet reads the store during that frame. Setting it later would leave the loaded amount
// unchanged.
TEST(Wallet, LoadsTheSavedBalanceAtStart) {
  DynoScene dyno;
  dyno.store().SetInt("MONEY", 1234);
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, 1234);
  EXPECT_EQ(dyno.text("MoneyText").text, "1234");
}

// Thirty idle frames must leave the key absent: loading the start money is not a change, so it
// does not count as something to save.
TEST(Wallet, FreshInstallStartsWithStartMoneyAndWritesNothingUntilItChanges) {
  DynoScene dyno(StartingWith(100000));
  dyno.Frame(30);
  EXPECT_EQ(dyno.moneyManager().money, 100000);
  EXPECT_FALSE(dyno.store().HasKey("MONEY"));
}

// One balance and price pair, with the cost text and the icon sprite that all three upgrade
// buttons must then show.
struct PriceCase {
  int balance;
  int price;
  const char* label;
  const char* sprite;
};

class PriceLabels : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceLabels, ShowThePriceWhenAffordableElseTheFreeOffer) {
  const PriceCase& c = GetParam();
  DynoSceneOptions options;
  // The first three values are the stamina, power and income prices, set equal here so that one
  // expected label fits every button.
  options.upgradesCurrentCost = UpgradeValues{c.price, c.price, c.price, 0, 0, 0};
  DynoScene dyno(options);
  // Saved 40 too high and then spent down, so the labels under test are drawn by a balance change
  // and not by the start. It is also how the -5 case gets its debt: 35 is loaded and 40 is taken
  // off, whereas a saved -5 would be reset to 0 on loading.
  dyno.store().SetInt("MONEY", c.balance + 40);
  dyno.Frame();
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = -40, .pos = {}});
  dyno.Frame();
  ASSERT_EQ(dyno.moneyManager().money, c.balance);
  for (const char* kind : {"Stamina", "Power", "Income"}) {
    EXPECT_EQ(dyno.text(std::string(kind) + "CostText").text, c.label) << kind;
    EXPECT_EQ(dyno.image(std::string(kind) + "AdImage").sprite.name, c.sprite) << kind;
  }
}

// The offer turns to FREE as soon as the price exceeds the balance: 151 against 150 does, 150
// against 150 does not. A price of 0 is still out of reach for a balance of -5.
INSTANTIATE_TEST_SUITE_P(Balances, PriceLabels,
                         ::testing::Values(PriceCase{150, 150, "150", "coin"},  // equal is affordable
                                           PriceCase{150, 151, "FREE", "rewarded_ad"},
                                           PriceCase{150, 0, "0", "coin"},
                                           PriceCase{-5, 0, "FREE", "rewarded_ad"}));

// No money request is made, so these labels can only come from the start itself. With 500 in the
// wallet, 100 and 200 are affordable and 1000 is not.
TEST(Wallet, PriceLabelsAreDrawnAtStart) {
  DynoSceneOptions options;
  options.upgradesCurrentCost = UpgradeValues{100, 1000, 200, 0, 0, 0};
  DynoScene dyno(options);
  dyno.store().SetInt("MONEY", 500);
  dyno.Frame();
  EXPECT_EQ(dyno.text("StaminaCostText").text, "100");
  EXPECT_EQ(dyno.text("PowerCostText").text, "FREE");
  EXPECT_EQ(dyno.text("IncomeCostText").text, "200");
}

TEST(Wallet, AZeroRequestOnlyRedraws) {
  DynoSceneOptions options = StartingWith(100000);
  options.upgradesCurrentCost = UpgradeValues{100, 150, 200, 0, 0, 0};
  DynoScene dyno(options);
  dyno.Frame();
  // The start has already drawn the right texts, so they are spoiled here; otherwise the checks
  // below would pass without any redraw.
  dyno.text("MoneyText").text = "stale";
  dyno.text("StaminaCostText").text = "stale";
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 0, .pos = {1.0f, 2.0f, 3.0f}});
  dyno.Frame();
  EXPECT_EQ(dyno.text("MoneyText").text, "100000");
  EXPECT_EQ(dyno.text("StaminaCostText").text, "100");
  EXPECT_EQ(dyno.Count<Ecs::AddMoneyEvent>(), 0u) << "the request is consumed";
  ASSERT_EQ(dyno.FxRequests(FXType::AddMoney).size(), 1u) << "a position alone asks for the floating text";
}

TEST(Wallet, RequestsWithoutAPositionRaiseNoFloatingAmount) {
  DynoScene dyno(StartingWith(100000));
  dyno.Frame();
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1500, .pos = {}});
  // The position counts as absent when its squared length is tiny, not just when it is exactly
  // zero. Both requests still pay: 100000 + 2 x 1500 = 103000.
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1500, .pos = {0.0f, 0.0f, 1e-6f}});  // squared 1e-12: none
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, 103000);
  EXPECT_TRUE(dyno.FxRequests(FXType::AddMoney).empty());

  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1500, .pos = {0.0f, 2.0f, 0.0f}});
  dyno.Frame();
  const auto floating = dyno.FxRequests(FXType::AddMoney);
  ASSERT_EQ(floating.size(), 1u);
  EXPECT_EQ(floating[0].count, 1500);
  EXPECT_EQ(floating[0].timer, 2.0f);
  EXPECT_EQ(floating[0].pos, Vector3(0.0f, 2.0f, 0.0f));
}

TEST(Wallet, SpendingBeyondTheBalanceGoesNegative) {
  DynoScene dyno;
  dyno.store().SetInt("MONEY", 100);
  dyno.Frame();
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = -161, .pos = {}});
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, -61);
  EXPECT_EQ(dyno.text("MoneyText").text, "-61");
}

// A requested amount and what the wallet must gain from it while the income boost runs.
struct BoostCase {
  int count;
  int added;
};

class IncomeBoost : public ::testing::TestWithParam<BoostCase> {};

TEST_P(IncomeBoost, DoublesGainsOnly) {
  const BoostCase& c = GetParam();
  DynoScene dyno;
  dyno.store().SetInt("MONEY", 1000);
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  // The position is there so that a floating amount is raised in every case, even for a count of
  // 0.
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = c.count, .pos = {0.0f, 1.0f, 0.0f}});
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, 1000 + c.added);
  const auto floating = dyno.FxRequests(FXType::AddMoney);
  ASSERT_EQ(floating.size(), 1u);
  EXPECT_EQ(floating[0].count, c.added) << "the floating amount shows what was paid";
}

INSTANTIATE_TEST_SUITE_P(Amounts, IncomeBoost,
                         ::testing::Values(BoostCase{500, 1000}, BoostCase{1, 2}, BoostCase{-150, -150},
                                           BoostCase{0, 0}));

// The boost is a yes or no question, not a factor per state: 100 pays 200, not 300 or 400.
TEST(Wallet, TwoIncomeBoostsStillDoubleOnce) {
  DynoScene dyno;
  dyno.store().SetInt("MONEY", 0);
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 10.0f});
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 100, .pos = {}});
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, 200);
}

struct SaturationCase {
  int balance;
  int count;
  bool boosted;
  int expected;
};

class Saturation : public ::testing::TestWithParam<SaturationCase> {};

// Sums are held at the int limits instead of wrapping round, and the clamped value is also what
// reaches the save file.
TEST_P(Saturation, MoneyStopsAtTheIntegerLimits) {
  const SaturationCase& c = GetParam();
  DynoScene dyno;
  dyno.store().SetInt("MONEY", c.balance);
  dyno.Frame();
  if (c.boosted) dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = c.count, .pos = {}});
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money, c.expected);
  EXPECT_EQ(dyno.text("MoneyText").text, AmountText(c.expected, kWalletDigits)) << "shortened when too long";
  EXPECT_EQ(SavedMoney(dyno.saveFile()), c.expected);
}

// Doubling 1,500,000,000 gives 3,000,000,000, already past INT_MAX before any balance is added.
// The case starting from 10 checks that adding a balance to that gain does not wrap either.
INSTANTIATE_TEST_SUITE_P(Limits, Saturation,
                         ::testing::Values(SaturationCase{INT_MAX - 5, 100, false, INT_MAX},
                                           SaturationCase{0, 1'500'000'000, true, INT_MAX},
                                           SaturationCase{10, 1'500'000'000, true, INT_MAX},
                                           // A negative saved balance is repaired to 0 first.
                                           SaturationCase{INT_MIN + 3, 100, false, 100}));

TEST(WalletSave, AChangeIsSavedInItsFrameWithoutARelease) {
  DynoScene dyno(StartingWith(100000));
  dyno.Frame();
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 500, .pos = {}});  // a race prize
  dyno.Frame();
  EXPECT_EQ(SavedMoney(dyno.saveFile()), 100500);
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 400, .pos = {}});  // the start bonus, doubled
  dyno.Frame();
  // 100500 plus twice 400 is 101300, so the boosted amount is what gets saved.
  EXPECT_EQ(SavedMoney(dyno.saveFile()), 101300);
}

TEST(WalletSave, AReleaseSavesTheBalance) {
  DynoScene dyno(StartingWith(100000));
  dyno.Press();
  dyno.Frame(5);
  // Five frames are too short for the first income tick, so nothing has been written yet and the
  // key found below must come from the release.
  ASSERT_FALSE(dyno.store().HasKey("MONEY"));
  dyno.Release();
  dyno.Frame();
  EXPECT_EQ(dyno.store().GetInt("MONEY"), 100000);
}

// Without the wallet system the saved 777 is never read into memory. A release must then skip its
// save, or it would replace the player's balance with an unloaded one.
TEST(WalletSave, AWalletThatWasNeverLoadedIsNeverSaved) {
  DynoSceneOptions options;
  options.makeSystems = [] {
    std::vector<ScheduledSystem> systems;
    for (auto& entry : DrivingSystems())
      if (entry.id != GameSystemId::AddMoneySystem) systems.push_back(std::move(entry));
    return systems;
  };
  DynoScene dyno(options);
  dyno.store().SetInt("MONEY", 777);
  dyno.Press();
  dyno.Frame(3);
  dyno.Release();
  dyno.Frame();
  EXPECT_EQ(dyno.store().GetInt("MONEY"), 777);
}

// The dyno model's start-up fails on a label the scene forgot, so the wallet
// is never loaded: the later systems still run without crashing, and the
// saved balance is left alone.
TEST(WalletSave, AFailedStartNeitherCrashesNorOverwritesTheSavedBalance) {
  DynoScene dyno;
  dyno.object("Player").GetComponent<PlayerTagProvider>()->value.topSpeedText = {};
  dyno.store().SetInt("MONEY", 777);
  // The capture has to exist before the first frame, since that is when the start-up fails and
  // logs its message.
  log::Capture capture;
  log::SetConsole(false);
  dyno.Frame();
  EXPECT_TRUE(capture.Contains("destroyed or was never set"));
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 5, .pos = {}});
  dyno.Press();
  dyno.Frame(3);
  dyno.Release();
  dyno.Frame();
  EXPECT_EQ(dyno.Count<Ecs::AddMoneyEvent>(), 0u) << "the wallet system still runs";
  EXPECT_EQ(dyno.store().GetInt("MONEY"), 777);
  log::SetConsole(true);
}

// The child process earns one tick and kills itself; the parent then reads the save file. This
// shows that the tick was committed in its own frame and does not depend on a release or on
// destructors.
TEST(WalletSave, AnIncomeTickSurvivesTheProcessBeingKilled) {
  TempDir dir("redline-kill");
  const std::filesystem::path saveFile = dir.File("save.db");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    DynoSceneOptions options = StartingWith(100000);
    options.saveFile = saveFile;
    options.moneyEarning = 25;  // not set by the game scene yet
    DynoScene dyno(options);
    dyno.Press();
    dyno.Frame(31);  // the first tick lands in the last of these frames
    const bool ticked = dyno.moneyManager().money == 100025;
    // SIGKILL cannot be caught, so no cleanup code can write the balance late. SIGTERM stands for
    // a missing tick, which lets the parent tell the two outcomes apart by the signal.
    raise(ticked ? SIGKILL : SIGTERM);  // no release, no clean exit
    // Reached only if the signal did not end the child. Leaving here keeps the child from
    // returning into the test runner and running the remaining tests a second time.
    _exit(3);
  }
  int status = 0;
  // Waits for the child to be gone before the file is opened, so the balance read below is what
  // the killed process left behind.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child never saw its tick";
  EXPECT_EQ(SavedMoney(saveFile), 100025);
}

}  // namespace
}  // namespace redline::testing
