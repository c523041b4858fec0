// The ad manager's rewarded path over the ad network adapter: whatever
// happens to the advert, the game's request ends exactly once with its close
// callback, the reward comes at most once, and a closed advert restarts the
// pacing cooldown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "adapters/apploving_ads.h"
#include "adapters/apploving_init.h"
#include "ads/ads_limiter.h"
#include "hub/events_observer.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/ads/remote_configs_handler.h"

namespace redline::toolkit {
namespace {

using namespace std::chrono_literals;
using testing::ToolkitSandbox;
using AdEvent = IAdMediationService::AdEvent;

// Pacing whose rewarded path can be closed, as a subclass may.
class SwitchableLimiter : public AdsLimiter {
 public:
  using AdsLimiter::AdsLimiter;
  // Answers from the flag alone, so the rewarded cases can be refused at will, while CanShowInter
  // stays the real rule that the cooldown test below measures.
  bool CanShowRW() override { return allowRewarded; }
  bool allowRewarded = true;
};

// Joins the real adapter, limiter and manager over the fake ad service, so a test drives the
// service and sees what the game's two callbacks get. Members are destroyed in reverse order: the
// manager goes first, and the sandbox they all run on goes last.
class AdManagerRewardedTest : public ::testing::Test {
 protected:
  // The order matters. Settings are installed before Initilize, and the limiter subscribes to hub
  // events while it is built, so Start is added by hand and the adapter is built before it.
  AdManagerRewardedTest() {
    ToolkitSandbox::InstallSettings(AdsSettings{}, {}, {},
                                    ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
    EventsObserver::Instance().AddEvent("Start");
    init_.Initilize();
    adapter_ = std::make_shared<ApplovingAds>();
    limiter_ = std::make_shared<SwitchableLimiter>(remote_, AdsSettings{});
    manager_ = std::make_unique<AdManager>(adapter_, adapter_, limiter_, AdsSettings{});
    service().initialized = true;
    // A request is shown only if its unit is in this set; with the set empty it ends at once with
    // the close callback.
    service().readyUnits.insert("rewarded-unit");
  }

  testing::FakeAdMediationService& service() { return sandbox_.adMediation; }
  // The callbacks hold references to the two counters, so these must outlive whatever service
  // events the test fires afterwards.
  void Request(const std::string& placement, int& completed, int& closed) {
    manager_->ShowRewardedAd(
        placement, [&completed] { ++completed; }, [&closed] { ++closed; });
  }
  // Turns a table word into an act: reward, close and failed are reports from the service, unready
  // and refused change what the next request meets. A word without a branch does nothing, so a new
  // word needs one here.
  void Happen(const std::string& event) {
    if (event == "reward") service().FireRewardReceived("rewarded-unit");
    if (event == "close") service().Fire(AdEvent::RewardedHidden, "rewarded-unit");
    if (event == "failed") service().FireRewardedDisplayFailed("rewarded-unit");
    if (event == "unready") service().readyUnits.clear();
    if (event == "refused") limiter_->allowRewarded = false;
  }

  ToolkitSandbox sandbox_;
  RemoteConfigsHandler remote_;
  ApplovingInit init_;
  std::shared_ptr<ApplovingAds> adapter_;
  std::shared_ptr<SwitchableLimiter> limiter_;
  std::unique_ptr<AdManager> manager_;
};

// One way a request can go. The close count has no field because it must be 1 in each case.
struct Ending {
  const char* name;
  std::vector<const char*> before;  // what holds when the request is made
  std::vector<const char*> after;   // what the service reports afterwards
  int completed;
};

TEST_F(AdManagerRewardedTest, EveryRequestEndsOnceWithItsCloseCallback) {
  // Events that come after the end must change nothing. In "display failed" the failure closes the
  // request, and the reward and close that follow leave the counts at 0 completed and 1 closed.
  const Ending cases[] = {
      {"rewarded", {}, {"reward", "close"}, 1},
      {"closed early", {}, {"close"}, 0},
      {"nothing ready", {"unready"}, {"reward", "close"}, 0},
      {"display failed", {}, {"failed", "reward", "close"}, 0},
      {"refused by the pacing rules", {"refused"}, {"reward", "close"}, 0},
  };
  for (const Ending& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so what an earlier case cleared or refused is put back first.
    service().readyUnits = {"rewarded-unit"};
    limiter_->allowRewarded = true;
    for (const std::string event : c.before) Happen(event);
    int completed = 0;
    int closed = 0;
    Request("free_upgrade_rv", completed, closed);
    for (const std::string event : c.after) Happen(event);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(completed, c.completed);
  }
}

// The second request is closed without a reward while the first is still up. The service events
// that follow belong to the first, which ends at 1 and 1 while the second stays at 0 and 1.
TEST_F(AdManagerRewardedTest, RequestWhileAnotherIsOnScreenEndsAtOnceAndTheFirstKeepsItsReward) {
  int firstCompleted = 0, firstClosed = 0, secondCompleted = 0, secondClosed = 0;
  Request("roulette_money", firstCompleted, firstClosed);
  Request("free_upgrade_rv", secondCompleted, secondClosed);
  EXPECT_EQ(secondClosed, 1);
  Happen("reward");
  Happen("close");
  EXPECT_EQ(firstCompleted, 1);
  EXPECT_EQ(firstClosed, 1);
  EXPECT_EQ(secondCompleted, 0);
  EXPECT_EQ(secondClosed, 1);
}

TEST_F(AdManagerRewardedTest, AThrowingCloseCallbackStillRestartsTheCooldown) {
  AdsSettings settings;
  settings.minLevelToShowAd = 0;
  settings.interstitialCD_aInter = 0;
  settings.interstitialCD_aRewarded = 30;
  // The old manager shares the old limiter, so both are let go before the new pair is built;
  // otherwise the old limiter would still be subscribed to the hub.
  limiter_.reset();
  manager_.reset();
  limiter_ = std::make_shared<SwitchableLimiter>(remote_, settings);
  manager_ = std::make_unique<AdManager>(adapter_, adapter_, limiter_, settings);
  // Start-up counts as 30 s since an interstitial, so 35 s have passed against a cooldown of 0 and
  // interstitials are open before the rewarded advert.
  sandbox_.clock.Advance(5s);
  ASSERT_TRUE(limiter_->CanShowInter());
  manager_->ShowRewardedAd("rv_boost", nullptr, [] { throw std::runtime_error("game broke"); });
  // Nothing here catches the exception, so it must not escape from the service's event. After the
  // close 0 s have passed, which is not more than the rewarded cooldown of 30.
  Happen("close");
  EXPECT_FALSE(limiter_->CanShowInter()) << "the rewarded close did not restart the cooldown";
}

}  // namespace
}  // namespace redline::toolkit
