/*
 * Checks when the subscription offer and the rating request appear as levels are finished, and in
 * what order a prompt's events and callback run. Wins and failures go through the shared event hub
 * to the two managers, which count levels and call the implementation they were given. Recording
 * implementations show which level brought up which prompt. The placeholder implementations are
 * run both without platform prompts and with local ones that wait for an answer. The hub, the
 * installed services and the offer period are shared by the whole process, so each fixture sets up
 * a sandbox.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "prompts/dummy_rate_us.h"
#include "prompts/dummy_subscription.h"
#include "prompts/offer_period.h"
#include "prompts/tolka_subscription.h"
#include "tests/toolkit/fakes/recording_implementations.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/prompts/rate_us_manager.h"
#include "toolkit/prompts/subscriptions_manager.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_platform_prompts.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {
namespace {

using testing::RecordingRateUs;
using testing::RecordingSubscription;
using testing::ToolkitSandbox;

TEST(OfferPeriodTest, MultipleTest) {
  struct Case {
    int count, period;
    bool multiple;
  };
  // A count of 0 is a multiple of any period but 0, a period of 0 matches nothing, and signs do
  // not matter. The INT_MIN rows guard the arithmetic: INT_MIN % -1 and -INT_MIN both overflow an
  // int, so neither a plain remainder nor a plain negation will do.
  const Case cases[] = {
      {5, 5, true},
      {10, 5, true},
      {6, 5, false},
      {0, 5, true},
      {1, 0, false},
      {5, 0, false},
      {0, 0, false},
      {10, -5, true},
      {7, -5, false},
      {-10, 5, true},
      {INT_MIN, -1, true},
      {INT_MIN, 2, true},
      {INT_MAX, INT_MIN, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsMultipleOfPeriod(c.count, c.period), c.multiple) << c.count << " of " << c.period;
}

class PromptsTest : public ::testing::Test {
 protected:
  PromptsTest() {
    // The returned action is what raises the event: calling it with a label and a value reaches
    // the managers registered on the hub.
    win_ = EventsObserver::Instance().AddEvent("Win");
    fail_ = EventsObserver::Instance().AddEvent("Fail");
  }

  // Builds both managers as start-up does (rate-us first) and finishes
  // `levels` levels, alternating wins and failures. Returns the levels on
  // which each prompt appeared.
  struct Shown {
    std::vector<int> offers, ratings;
  };
  Shown FinishLevels(int offerPeriod, int ratePeriod, int levels) {
    // The pointer is shared with the manager, so the test can read the counter while the manager
    // drives it.
    auto rateUs = std::make_shared<RecordingRateUs>();
    auto subscription = std::make_shared<RecordingSubscription>();
    RateUsSettings rate;
    rate.shouldShowRateUsEveryNLevels = ratePeriod;
    SubscriptionSettings offer;
    offer.showSubscriptionEvery = offerPeriod;
    // The managers are local, so they leave the hub on return and a second call would start with
    // new ones.
    RateUsManager rateUsManager(rateUs, rate);
    SubscriptionsManager subscriptionsManager(subscription, offer);

    Shown shown;
    for (int level = 1; level <= levels; ++level) {
      // The counters only grow, so comparing them before and after the event ties a prompt to the
      // level that caused it.
      const int offersBefore = subscription->shown, ratingsBefore = rateUs->shown;
      // Odd levels are won and even ones lost. An offer on level 5 or 10 therefore needs both
      // kinds of event to be counted.
      if (level % 2)
        win_("LevelComplete", std::to_string(level));
      else
        fail_("LevelFail", std::to_string(level));
      if (subscription->shown > offersBefore) shown.offers.push_back(level);
      if (rateUs->shown > ratingsBefore) shown.ratings.push_back(level);
    }
    return shown;
  }

  ToolkitSandbox sandbox_;
  HubAction win_, fail_;
};

// Level 30 is a multiple of both 5 and 6. The offer wins there, so the ratings end at 24.
TEST_F(PromptsTest, OfferEveryFifthAndRatingEverySixthExceptWhereTheOfferIsDue) {
  const Shown shown = FinishLevels(5, 6, 30);
  EXPECT_EQ(shown.offers, (std::vector<int>{5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(shown.ratings, (std::vector<int>{6, 12, 18, 24}));
}

TEST_F(PromptsTest, OfferPeriodZeroShowsNoOfferAndSuppressesNoRating) {
  const Shown shown = FinishLevels(0, 6, 30);
  EXPECT_TRUE(shown.offers.empty());
  // With no offers there is nothing to give way to, so level 30 gets its rating here.
  EXPECT_EQ(shown.ratings, (std::vector<int>{6, 12, 18, 24, 30}));
  // The managers are gone by now, yet the answer is still no, because the period is static and
  // keeps the last manager's value.
  EXPECT_FALSE(SubscriptionsManager::CanShowSubscription(5));
}

TEST_F(PromptsTest, RatingPeriodZeroNeverAsks) {
  const Shown shown = FinishLevels(5, 0, 30);
  EXPECT_TRUE(shown.ratings.empty());
  // Thirty levels at one offer in five make 6.
  EXPECT_EQ(shown.offers.size(), 6u);
}

TEST_F(PromptsTest, NegativePeriodsActLikeTheirAbsoluteValue) {
  // Within 12 levels the periods -5 and -6 give offers on 5 and 10 and ratings on 6 and 12, just
  // as 5 and 6 would.
  const Shown shown = FinishLevels(-5, -6, 12);
  EXPECT_EQ(shown.offers, (std::vector<int>{5, 10}));
  EXPECT_EQ(shown.ratings, (std::vector<int>{6, 12}));
}

TEST_F(PromptsTest, OfferPeriodIsFiveUntilAManagerIsBuilt) {
  EXPECT_EQ(SubscriptionsManager::SubscriptionEvery(), 5);
  EXPECT_TRUE(SubscriptionsManager::CanShowSubscription(10));
  SubscriptionSettings offer;
  offer.showSubscriptionEvery = 3;
  // Building the manager replaces the shared period with 3, so 9 is now due and 10, due a moment
  // ago, is not.
  SubscriptionsManager manager(std::make_shared<RecordingSubscription>(), offer);
  EXPECT_TRUE(SubscriptionsManager::CanShowSubscription(9));
  EXPECT_FALSE(SubscriptionsManager::CanShowSubscription(10));
}

TEST_F(PromptsTest, FirstSubscriptionGoesToTheImplementation) {
  auto subscription = std::make_shared<RecordingSubscription>();
  SubscriptionsManager manager(subscription, SubscriptionSettings{});
  int closed = 0;
  manager.FirstSubscription([&] { ++closed; });
  // The first offer has a counter of its own, separate from the periodic offers.
  EXPECT_EQ(subscription->firstShown, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(PromptsTest, ManagersLeaveTheHubWhenDestroyed) {
  {
    RateUsManager rateUs(std::make_shared<RecordingRateUs>(), RateUsSettings{});
    SubscriptionsManager subscriptions(std::make_shared<RecordingSubscription>(), SubscriptionSettings{});
    // Each manager registers one action on each of the two events, hence 2. An action left behind
    // would let the hub call into a destroyed manager.
    EXPECT_EQ(EventsObserver::Instance().ActionCount("Win"), 2);
    EXPECT_EQ(EventsObserver::Instance().ActionCount("Fail"), 2);
  }
  EXPECT_EQ(EventsObserver::Instance().ActionCount("Win"), 0);
  EXPECT_EQ(EventsObserver::Instance().ActionCount("Fail"), 0);
}

TEST(DummySubscriptionTest, ShowsAndClosesAtOnceAroundTheCallback) {
  ToolkitSandbox sandbox;
  DummySubscription subscription;
  std::vector<std::string> order;
  EventsObserver& hub = EventsObserver::Instance();
  // Registered after the subscription is built, because that is what adds these events to the hub.
  hub.RegisterAction("SubscriptionShow",
                     HubAction::Make(&order, "show", [&](const std::string& label, const EventValue& value) {
                       order.push_back("show " + label + " " + EventValueText(value));
                     }));
  hub.RegisterAction(
      "SubscriptionClosed",
      HubAction::Make(&order, "closed", [&](const std::string& label, const EventValue& value) {
        order.push_back("closed " + label + " " + EventValueText(value));
      }));
  CorvoGamesLoger::Capture capture;
  subscription.FirstSubscription([&] { order.push_back("callback"); });
  // The callback runs between the two events. The closing event also carries the label
  // SubscriptionShow, so handlers must tell the two apart by the event, not by the label.
  EXPECT_EQ(order,
            (std::vector<std::string>{"show SubscriptionShow 1", "callback", "closed SubscriptionShow 1"}));
  EXPECT_EQ(capture.Logs(), std::vector<std::string>{"[DummySubscription]Subscription shown"});

  subscription.ShowSubscription(nullptr);  // no callback: the events still fire
  // Three entries from the first offer plus the two events of this one. There is no callback
  // entry, as a null callback is skipped.
  EXPECT_EQ(order.size(), 5u);
}

// The placeholders with the local platform prompts installed, as in the
// window: the player answers the prompt.
class PromptsThroughThePlatformTest : public ::testing::Test {
 protected:
  PromptsThroughThePlatformTest() {
    // The sandbox's fakes fill the other four places, so that only the prompts are the local ones.
    // All members exist by the time this body runs.
    Services::Install({&sandbox_.adMediation, &sandbox_.gameAnalytics, &sandbox_.attribution,
                       &sandbox_.platformAnalytics, &prompts_});
  }
  // Runs before the members are destroyed, so the registry does not keep pointers to dead
  // services.
  ~PromptsThroughThePlatformTest() override { Services::Uninstall(); }

  // After the subscription added its events to the hub.
  void RecordOfferEvents() {
    EventsObserver& hub = EventsObserver::Instance();
    for (const char* name : {"SubscriptionShow", "SubscriptionClosed"})
      hub.RegisterAction(name,
                         HubAction::Make(this, name, [this, name](const std::string&, const EventValue&) {
                           order_.push_back(name);
                         }));
  }

  ToolkitSandbox sandbox_;
  local::EventLog events_;
  // With answersAtOnce off, a prompt stays open until the test calls Answer, which lets it look at
  // the state in between.
  local::LocalPlatformPrompts prompts_{{.answersAtOnce = false}, events_};
  std::vector<std::string> order_;
};

TEST_F(PromptsThroughThePlatformTest, OfferClosesOnlyOnceThePlayerAnswersTheSheet) {
  DummySubscription subscription;
  RecordOfferEvents();
  CorvoGamesLoger::Capture capture;
  subscription.ShowSubscription([this] { order_.push_back("callback"); });
  // Asserted because the next line dereferences the optional.
  ASSERT_TRUE(prompts_.Showing().has_value());
  EXPECT_EQ(prompts_.Showing()->kind, local::PromptKind::Subscription);
  EXPECT_EQ(order_, std::vector<std::string>{"SubscriptionShow"});

  // The answer completes the offer: the callback first, then the closing event, and the purchase
  // is logged.
  ASSERT_TRUE(prompts_.Answer(local::PromptAnswer::Buy()));
  EXPECT_EQ(order_, (std::vector<std::string>{"SubscriptionShow", "callback", "SubscriptionClosed"}));
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{"[DummySubscription]Subscription shown",
                                                      "[DummySubscription]Subscription bought"}));
}

TEST_F(PromptsThroughThePlatformTest, FirstOfferAtStartUpClosesAtOnceWithoutTheSheet) {
  DummySubscription subscription;
  RecordOfferEvents();
  subscription.FirstSubscription([this] { order_.push_back("callback"); });
  EXPECT_EQ(order_, (std::vector<std::string>{"SubscriptionShow", "callback", "SubscriptionClosed"}));
  // The first offer does not go through the platform prompts at all: no sheet is open and their
  // log is empty.
  EXPECT_FALSE(prompts_.Showing().has_value());
  EXPECT_TRUE(events_.Lines().empty());
}

TEST_F(PromptsThroughThePlatformTest, OfferAnsweredAfterTheToolkitIsGoneStillRunsItsCallback) {
  int closed = 0;
  {
    // The subscription is destroyed while its sheet is still open. The answer must reach the
    // caller's callback without using that object, or a caller waiting for the offer to close
    // would wait forever.
    DummySubscription subscription;
    subscription.ShowSubscription([&closed] { ++closed; });
  }
  ASSERT_TRUE(prompts_.Answer(local::PromptAnswer::Close()));
  EXPECT_EQ(closed, 1);
}

TEST_F(PromptsThroughThePlatformTest, RatingRequestOfTheCounterShowsTheRatingPrompt) {
  HubAction win = EventsObserver::Instance().AddEvent("Win");
  RateUsSettings rate;  // every 6th level, as shipped
  SubscriptionSettings offer;
  RateUsManager rateUsManager(std::make_shared<DummyRateUs>(), rate);
  SubscriptionsManager subscriptionsManager(std::make_shared<DummySubscription>(), offer);
  // The offer keeps its default period of 5, so the fifth win opens it and it stays open,
  // unanswered.
  for (int level = 1; level <= 5; ++level) win("LevelComplete", std::to_string(level));
  ASSERT_TRUE(prompts_.Showing().has_value());
  EXPECT_EQ(prompts_.Showing()->kind, local::PromptKind::Subscription) << "the offer on the 5th level";
  win("LevelComplete", "6");
  // Only one prompt is shown at a time. The rating is queued and not lost, and closing the offer
  // below brings it up.
  EXPECT_EQ(prompts_.Waiting(), 1u) << "the rating asked for on the 6th waits behind the unanswered offer";
  ASSERT_TRUE(prompts_.Answer(local::PromptAnswer::Close()));
  EXPECT_EQ(prompts_.Showing()->kind, local::PromptKind::RateUs);
}

TEST(PlaceholderPromptsTest, LogWhatTheyWouldShow) {
  CorvoGamesLoger::Capture capture;
  DummyRateUs().ShowRateUS();
  TolkaSubscription tolka;
  int closed = 0;
  tolka.FirstSubscription([&] { ++closed; });
  tolka.ShowSubscription([&] { ++closed; });
  EXPECT_EQ(closed, 0) << "Tolka never closes a window it has not shown";
  // Three calls leave two lines, since the two Tolka calls together log only one.
  EXPECT_EQ(capture.Logs(),
            (std::vector<std::string>{"Tried to show Rate us via dummy", "Tried to show subscription"}));
}

}  // namespace
}  // namespace redline::toolkit
