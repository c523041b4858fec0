// The five global game events: raisers reach the listeners, in the order added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/global_manager.h"

namespace redline {
namespace {

using GM = GlobalManager;

// The events are static, while the listeners capture the fixture. Resetting in TearDown keeps a
// later raise from calling into a destroyed test object.
class GlobalEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { GM::ResetEvents(); }
  void TearDown() override { GM::ResetEvents(); }
  std::vector<std::string> calls_;
};

TEST_F(GlobalEventsTest, EachRaiserCallsItsListenersInOrderWithItsArgument) {
  // Only the address of the world is passed along; nothing is read through it.
  alignas(std::max_align_t) unsigned char worldStorage[16] = {};
  EcsWorld& world = *reinterpret_cast<EcsWorld*>(worldStorage);

  // Adds A's listeners to all five events before B's, so A must come first in each pair of the
  // expected list.
  for (const char* who : {"A", "B"}) {
    const std::string tag = who;
    // Compares addresses, so the entry reads "world" only if the listener got the very object
    // passed to LoadWorld.
    GM::OnWorldLoaded +=
        [this, tag, &world](EcsWorld& w) { calls_.push_back(tag + (&w == &world ? "world" : "?")); };
    GM::OnRaceEnded += [this, tag](bool isWin) { calls_.push_back(tag + (isWin ? "win" : "lose")); };
    GM::OnBoostActivated += [this, tag](GM::BoostType type) {
      calls_.push_back(tag + "boost" + std::to_string(static_cast<int>(type)));
    };
    GM::OnUpgradeBought += [this, tag](GM::UpgradeType type) {
      calls_.push_back(tag + "upgrade" + std::to_string(static_cast<int>(type)));
    };
    GM::OnRaceCompleted += [this, tag] { calls_.push_back(tag + "completed"); };
  }

  GM::LoadWorld(world);
  // Raised with both values to show that the flag is passed through and is not a constant.
  GM::WinLose(true);
  GM::WinLose(false);
  GM::ActivateBoost(GM::BoostType::MoreIncome);
  GM::BuyUpgrade(GM::UpgradeType::Income);
  GM::CompleteRace();
  // Adds nothing to the expected list, so it must not raise any of the five events.
  GM::RvClosed();

  // Six raises with two listeners each make twelve entries. The digits are the enum values: 1 for
  // MoreIncome and 2 for Income.
  const std::vector<std::string> expected{"Aworld",    "Bworld",    "Awin",       "Bwin",
                                          "Alose",     "Blose",     "Aboost1",    "Bboost1",
                                          "Aupgrade2", "Bupgrade2", "Acompleted", "Bcompleted"};
  EXPECT_EQ(calls_, expected);
}

TEST_F(GlobalEventsTest, ResetEventsRemovesEveryListener) {
  GM::OnWorldLoaded += [this](EcsWorld&) { calls_.push_back("world"); };
  GM::OnRaceEnded += [this](bool) { calls_.push_back("ended"); };
  GM::OnBoostActivated += [this](GM::BoostType) { calls_.push_back("boost"); };
  GM::OnUpgradeBought += [this](GM::UpgradeType) { calls_.push_back("upgrade"); };
  GM::OnRaceCompleted += [this] { calls_.push_back("completed"); };
  GM::ResetEvents();
  // The counts are added up, so a single leftover listener on one of the events is enough to fail.
  EXPECT_EQ(GM::OnWorldLoaded.Count() + GM::OnRaceEnded.Count() + GM::OnBoostActivated.Count() +
                GM::OnUpgradeBought.Count() + GM::OnRaceCompleted.Count(),
            0u);
  // Raising with no listeners must also be harmless. OnWorldLoaded is not raised here, so it is
  // covered by the count alone.
  GM::WinLose(true);
  GM::ActivateBoost(GM::BoostType::UnlimitedStamina);
  GM::BuyUpgrade(GM::UpgradeType::Stamina);
  GM::CompleteRace();
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace redline
