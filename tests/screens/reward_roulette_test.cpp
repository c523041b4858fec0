// The reward of a finished race on the game scene's result screens: the
// roulette's arrow swings over the dial and the advert collect shows the
// multiplied prize; the collects pay once per second at most, the plain one
// the prize (half after a loss), the advert one what it showed when pressed
// and only when the advert rewards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/scene_tweens.h"
#include "engine/ui/button.h"
#include "game/screens/ui_manager.h"
#include "tests/screens/result_stand.h"

namespace redline::testing {
namespace {

constexpr int kPrize = 901;  // odd, so half of it rounds down
using Paid = std::vector<int>;

std::string Claim(int multiplier) {
  return "CLAIM x" + std::to_string(multiplier);
}

// The scene's dividers are 240, 180 and 120 degrees. The arrow is held still
// (its swing killed) and turned by hand; the dial's own turn adds to the
// arrow's, as the roulette reads the arrow's angle in the world.
TEST(RewardRoulette, TheArrowsWorldAngleChoosesTheMultiplierAndADividerTheHigherOne) {
  struct Case {
    float arrow;  // local angle about z, degrees
    float dial;   // the dial's own turn
    int multiplier;
  };
  const Case cases[] = {
      {294.0f, 0.0f, 2}, {241.0f, 0.0f, 2}, {240.0f, 0.0f, 3}, {239.0f, 0.0f, 3}, {181.0f, 0.0f, 3},
      {180.0f, 0.0f, 4}, {179.0f, 0.0f, 4}, {121.0f, 0.0f, 4}, {120.0f, 0.0f, 5}, {119.0f, 0.0f, 5},
      {56.0f, 0.0f, 5},  {235.0f, 10.0f, 2},  // x3 by the local angle, x2 in the world
  };
  ResultStand stand(kPrize);
  EventManager& events = stand.events();
  ASSERT_EQ(events.arrowRotations, (std::vector<float>{240.0f, 180.0f, 120.0f})) << "the scene's dividers";
  stand.EndRace(true);
  Transform& arrow = stand.scene().object("RouletteArrow").transform();
  Transform& dial = *arrow.parent();
  ASSERT_EQ(DOKill(arrow), 1) << "the swing is one sequence on the arrow";

  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "arrow " << c.arrow << " dial " << c.dial);
    dial.SetLocalEulerAngles({0.0f, 0.0f, c.dial});
    arrow.SetLocalEulerAngles({0.0f, 0.0f, c.arrow});
    stand.scene().Frame();
    EXPECT_EQ(stand.Shown("MultiplierText"), Claim(c.multiplier));
    EXPECT_EQ(stand.Shown("RouletteCountText"), std::to_string(c.multiplier * kPrize));
    EXPECT_EQ(events.count, c.multiplier * kPrize);
  }
}

TEST(RewardRoulette, AfterAWinTheArrowSwingsFrom295To55AndBackEveryTwoSecondsEndlessly) {
  ResultStand stand(kPrize);
  stand.EndRace(true);
  EXPECT_NEAR(stand.ArrowAngle(), 295.0f, 1e-3f);
  EXPECT_EQ(stand.Shown("MultiplierText"), Claim(2)) << "shown at once";
  EXPECT_EQ(stand.Shown("RouletteCountText"), std::to_string(2 * kPrize));

  // At a constant speed: 240 degrees a second. One frame turns it by 4.
  struct Stop {
    int frames;  // after the previous stop
    float angle;
    int multiplier;
  };
  for (const Stop& stop : {Stop{30, 175.0f, 4}, Stop{15, 115.0f, 5}, Stop{15, 55.0f, 5}, Stop{45, 235.0f, 3},
                           Stop{15, 295.0f, 2}, Stop{10 * kFramesPerSecond + 30, 175.0f, 4}}) {
    stand.scene().Frame(stop.frames);
    EXPECT_NEAR(stand.ArrowAngle(), stop.angle, 4.01f);
    EXPECT_EQ(stand.Shown("MultiplierText"), Claim(stop.multiplier));
  }
}

TEST(RewardRoulette, AfterALossTheRouletteStaysStill) {
  ResultStand stand(kPrize);
  const float before = stand.ArrowAngle();
  const std::string caption = stand.Shown("MultiplierText");
  stand.EndRace(false);
  stand.scene().Frame(30);
  EXPECT_FLOAT_EQ(stand.ArrowAngle(), before);
  EXPECT_EQ(stand.Shown("MultiplierText"), caption);
  EXPECT_FALSE(stand.events().rouletteRotating);
}

TEST(RewardRoulette, ThePlainCollectPaysThePrizeAfterAWinAndHalfRoundedDownAfterALoss) {
  struct Case {
    bool isWin;
    const char* button;
    int paid;
  };
  for (const Case& c : {Case{true, "WinClaimButton", kPrize}, Case{false, "LoseClaimButton", kPrize / 2}}) {
    SCOPED_TRACE(c.button);
    ResultStand stand(kPrize);
    const int wallet = stand.Wallet();
    stand.EndRace(c.isWin);
    stand.WaitForButtons();
    stand.Tap(c.button);
    EXPECT_EQ(stand.Payouts(), Paid{c.paid});
    EXPECT_EQ(stand.Wallet(), wallet + c.paid);
    EXPECT_TRUE(stand.ads().shows.empty());
  }
}

TEST(RewardRoulette, CollectsWithinASecondOfAPaidOneAreIgnoredAndTheNextAfterItPays) {
  ResultStand stand(kPrize);
  EventManager& events = stand.events();
  // Each accepted collect completes the race once (the tutorial listens).
  auto completed = std::make_shared<int>(0);
  GlobalManager::OnRaceCompleted += [completed] { ++*completed; };
  stand.EndRace(true);
  stand.WaitForButtons();
  events.TakeMoney(false);
  events.TakeMoney(false);
  EXPECT_EQ(stand.Payouts(), Paid{kPrize});
  stand.scene().Frame(kFramesPerSecond - 6);
  events.TakeMoney(false);
  events.TakeMoney(true);
  EXPECT_EQ(stand.Payouts(), Paid{kPrize}) << "still within the second";
  EXPECT_TRUE(stand.ads().shows.empty());
  EXPECT_EQ(*completed, 1);

  stand.scene().Frame(6);
  events.TakeMoney(false);
  EXPECT_EQ(stand.Payouts(), (Paid{kPrize, kPrize}));
  EXPECT_EQ(*completed, 2);
}

TEST(RewardRoulette, TheAdvertCollectPaysTheAmountShownWhenPressedOnceTheAdvertRewards) {
  ResultStand stand(kPrize);
  stand.EndRace(true);
  stand.WaitForButtons();         // the arrow is back at 295 (x2)...
  stand.scene().Frame(30 - 1);    // ...and at 175 (x4) once the finger is down
  stand.PressDown("WinClaimAdButton");
  const std::string shown = stand.Shown("RouletteCountText");
  ASSERT_EQ(shown, std::to_string(4 * kPrize));
  stand.LiftUp();
  const int wallet = stand.Wallet();
  const float stoppedAt = stand.ArrowAngle();
  EXPECT_EQ(stand.ads().shows, (std::vector<std::pair<std::string, std::string>>{
                                   {"rewarded rewarded-unit", "roulette_money"}}));
  EXPECT_TRUE(stand.Payouts().empty()) << "nothing before the reward";

  // A turning roulette would show x5, then x2, by now.
  stand.scene().Frame(kFramesPerSecond / 2);
  EXPECT_FLOAT_EQ(stand.ArrowAngle(), stoppedAt);
  EXPECT_EQ(stand.Shown("RouletteCountText"), shown);

  stand.Reward();
  stand.Close();
  stand.scene().Frame();
  EXPECT_EQ(stand.Payouts(), Paid{4 * kPrize});
  EXPECT_EQ(stand.Wallet(), wallet + 4 * kPrize);
}

struct UnrewardedCase {
  const char* name;
  bool withToolkit;
  bool ready;                                 // a rewarded advert is ready when pressed
  std::vector<void (ResultStand::*)()> then;  // what the advert does afterwards
};

TEST(RewardRoulette, AnAdvertCollectWithoutTheRewardPaysNothingAndTheCollectsOpenAgain) {
  const UnrewardedCase cases[] = {
      {"closed early", true, true, {&ResultStand::Close, &ResultStand::Reward}},
      {"display failed", true, true, {&ResultStand::DisplayFails, &ResultStand::Reward}},
      {"nothing ready", true, false, {&ResultStand::Reward, &ResultStand::Close}},
      {"no ad manager", false, true, {}},
  };
  for (const UnrewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResultStand stand(kPrize, c.withToolkit);
    if (!c.ready) stand.ads().readyUnits.clear();
    const int wallet = stand.Wallet();
    stand.EndRace(true);
    stand.WaitForButtons();
    stand.Tap("WinClaimAdButton");
    for (auto happen : c.then) (stand.*happen)();
    stand.scene().Frame();
    EXPECT_TRUE(stand.Payouts().empty());
    EXPECT_EQ(stand.Wallet(), wallet);

    stand.scene().Frame(kFramesPerSecond);
    stand.events().TakeMoney(false);
    EXPECT_EQ(stand.Payouts(), Paid{kPrize}) << "the lock reopened";
  }
}

// Pacing that lets every interstitial through, so each request shows.
toolkit::AdsSettings EveryInterstitialShows() {
  toolkit::AdsSettings pacing;
  pacing.useMinLevels = false;
  pacing.minPlaytimeToShowAd = 0;
  pacing.interstitialCD_aInter = -1;
  pacing.interstitialCD_aRewarded = -1;
  return pacing;
}

int ShowsOf(ResultStand& stand, const std::string& placement) {
  int shown = 0;
  for (const auto& [kind, where] : stand.ads().shows) shown += where == placement;
  return shown;
}

bool Active(ResultStand& stand, const std::string& name) {
  return stand.scene().object(name).activeInHierarchy();
}

// A collect inside the lock is ignored as a whole: it does not lead back to
// the garage a second time, so a race started in between keeps its screen.
TEST(RewardRoulette, ACollectInsideTheLockDoesNothingAtAllSoARaceStartedMeanwhileKeepsItsScreen) {
  ResultStand stand(ReturningPlayer(), true, EveryInterstitialShows());
  stand.ads().readyUnits.insert("inter-unit");
  const int wallet = stand.Wallet();
  stand.EndRace(true);
  stand.WaitForButtons();
  stand.Tap("WinClaimButton");             // the click lands on the tap's second frame
  stand.scene().Frame(kFramesPerSecond / 2 - 2);
  stand.Tap("WinClaimButton");             // half a second later: inside the lock
  stand.scene().Frame(kFramesPerSecond * 6 / 10 - 2);
  ASSERT_TRUE(Active(stand, "MainScreen")) << "the garage a second after the first collect";
  stand.Tap("RaceButton");
  stand.scene().Frame(kFramesPerSecond);   // past where a second way back would land

  EXPECT_EQ(stand.scene().Count<Ecs::RaceEvent>(), 1u) << "the race runs";
  EXPECT_FALSE(Active(stand, "MainScreen"));
  EXPECT_FALSE(Active(stand, "UpgradesPanel"));
  EXPECT_EQ(ShowsOf(stand, "return_to_menu"), 1);
  EXPECT_EQ(stand.Wallet(), wallet + stand.events().moneyForWin) << "paid once";
}

// The advert collect says whether it can play: pressable exactly while a
// rewarded advert can be shown, dimmed otherwise.
TEST(RewardRoulette, TheAdvertCollectIsPressableOnlyWhileAnAdvertIsReady) {
  {
    ResultStand stand(kPrize);
    stand.EndRace(true);
    stand.WaitForButtons();
    Button& advert = *stand.scene().object("WinClaimAdButton").GetComponent<Button>();
    EXPECT_TRUE(advert.IsInteractable());
    stand.ads().readyUnits.clear();
    stand.scene().Frame();
    EXPECT_FALSE(advert.IsInteractable());
    EXPECT_TRUE(stand.scene().object("WinClaimButton").GetComponent<Button>()->IsInteractable());
    stand.ads().readyUnits.insert("rewarded-unit");
    stand.scene().Frame();
    EXPECT_TRUE(advert.IsInteractable());
  }
  ResultStand withoutAdverts(kPrize, /*withToolkit=*/false);
  withoutAdverts.EndRace(true);
  withoutAdverts.WaitForButtons();
  EXPECT_FALSE(withoutAdverts.scene().object("WinClaimAdButton").GetComponent<Button>()->IsInteractable());
}

// A press that reaches the advert collect when its advert cannot be shown
// (it went away in the frame of the press, or the advert layer refuses it)
// keeps the prize: the win screen stays, the roulette stops, and the plain
// collect pays at once.
TEST(RewardRoulette, AnAdvertCollectThatCannotBeShownLeavesTheWinScreenAndThePlainCollect) {
  struct Case {
    const char* name;
    bool withToolkit;
    void (*unready)(ResultStand&);
  };
  const Case cases[] = {
      {"nothing ready", true, [](ResultStand& s) { s.ads().readyUnits.clear(); }},
      {"ready, but the service is not started", true, [](ResultStand& s) { s.ads().initialized = false; }},
      {"no ad manager", false, [](ResultStand&) {}},
      // Ready, but the advert layer refuses it: a boost's advert is still open.
      {"another advert open", true,
       [](ResultStand& s) { s.scene().object("UIManager").GetComponent<UIManager>()->WatchRVBoost(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultStand stand(kPrize, c.withToolkit);
    const int wallet = stand.Wallet();
    auto completed = std::make_shared<int>(0);
    GlobalManager::OnRaceCompleted += [completed] { ++*completed; };
    stand.EndRace(true);
    stand.WaitForButtons();
    c.unready(stand);
    Button& advert = *stand.scene().object("WinClaimAdButton").GetComponent<Button>();
    advert.interactable = true;  // as the frame of the press found it
    advert.Click();
    const float stoppedAt = stand.ArrowAngle();
    stand.scene().Frame(2 * kFramesPerSecond);

    EXPECT_FALSE(stand.events().rouletteRotating);
    EXPECT_FLOAT_EQ(stand.ArrowAngle(), stoppedAt) << "the roulette stays stopped";
    EXPECT_TRUE(Active(stand, "WinScreen"));
    EXPECT_FALSE(Active(stand, "MainScreen"));
    EXPECT_TRUE(stand.Payouts().empty());
    EXPECT_EQ(*completed, 0) << "the race is not collected yet";
    EXPECT_LE(stand.ads().shows.size(), 1u) << "at most the boost's own advert";

    stand.Tap("WinClaimButton");
    EXPECT_EQ(stand.Payouts(), Paid{kPrize});
    EXPECT_EQ(stand.Wallet(), wallet + kPrize);
    EXPECT_EQ(*completed, 1);
    stand.scene().Frame(kFramesPerSecond);
    EXPECT_TRUE(Active(stand, "MainScreen")) << "and the plain collect leads back to the garage";
  }
}

}  // namespace
}  // namespace redline::testing
