// The local platform prompts: the preset answer of a run without a window,
// a prompt that waits for its answer in the window, prompts asked for while
// one is on screen, and what each step leaves in the event log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_platform_prompts.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit::local::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture collects subscription outcomes in the order they arrive. Ratings leave no entry
// here, since RequestRating takes no callback, and are followed through the event log instead.
class PlatformPromptsTest : public ::testing::Test {
 protected:
  // Turning off immediate answers stands for a run with a window, where a prompt stays until
  // Answer is called.
  static LocalPlatformPromptsConfig Waiting() { return {.answersAtOnce = false}; }

  // Offers the subscription, writing its outcomes down.
  void Offer(LocalPlatformPrompts& prompts) {
    // The callback keeps a pointer to the fixture. The tests hold their prompts in local
    // variables, which are gone before the fixture is.
    prompts.OfferSubscription([this](SubscriptionOutcome outcome) { outcomes.push_back(outcome); });
  }

  ManualToolkitClock clock;
  EventLog events;
  std::vector<SubscriptionOutcome> outcomes;
};

// A preset that does not fit the prompt closes it. Buy on a rating request gives "closed", and so
// does Rate(5) on a subscription, whose callback then receives Closed.
TEST_F(PlatformPromptsTest, WithoutAWindowEachPromptIsAnsweredWithThePresetAsItShows) {
  struct Case {
    PromptAnswer preset;
    PromptKind prompt;
    const char* outcomeLine;
    std::optional<SubscriptionOutcome> outcome;
  };
  const Case cases[] = {
      {PromptAnswer::Close(), PromptKind::RateUs, "prompts rate_us closed by=preset", std::nullopt},
      {PromptAnswer::Rate(3), PromptKind::RateUs, "prompts rate_us rated stars=3 by=preset", std::nullopt},
      {PromptAnswer::Buy(), PromptKind::RateUs, "prompts rate_us closed by=preset", std::nullopt},
      {PromptAnswer::Close(), PromptKind::Subscription, "prompts subscription closed by=preset",
       SubscriptionOutcome::Closed},
      {PromptAnswer::Buy(), PromptKind::Subscription, "prompts subscription bought by=preset",
       SubscriptionOutcome::Bought},
      {PromptAnswer::Rate(5), PromptKind::Subscription, "prompts subscription closed by=preset",
       SubscriptionOutcome::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset.Text() + " for " + NameOf(c.prompt));
    // Log and service are new for each case, so the two expected lines are the whole log. The
    // outcomes belong to the fixture and have to be cleared by hand.
    EventLog log;
    LocalPlatformPrompts prompts({.presetAnswer = c.preset}, log);
    outcomes.clear();
    if (c.prompt == PromptKind::RateUs)
      prompts.RequestRating();
    else
      Offer(prompts);
    EXPECT_FALSE(prompts.Showing().has_value());
    EXPECT_THAT(log.Lines(),
                ElementsAre(std::string("prompts ") + NameOf(c.prompt) + " shown", c.outcomeLine));
    if (c.outcome) {
      EXPECT_THAT(outcomes, ElementsAre(*c.outcome)) << "the outcome arrives inside the offer";
    }
  }
}

TEST_F(PlatformPromptsTest, InTheWindowThePromptStaysUntilAnAnswerThatFitsIt) {
  LocalPlatformPrompts prompts(Waiting(), events);
  Offer(prompts);
  // The time is noted before the clock moves, so the later comparison shows that "since" keeps the
  // moment of showing and does not follow the clock for the three minutes of waiting.
  const ToolkitClock::TimePoint shownAt = clock.now();
  clock.Advance(std::chrono::minutes(3));
  ASSERT_TRUE(prompts.Showing().has_value());
  EXPECT_EQ(prompts.Showing()->kind, PromptKind::Subscription);
  EXPECT_EQ(prompts.Showing()->since, shownAt);
  EXPECT_THAT(outcomes, IsEmpty());

  // A refused answer changes nothing: the sheet stays, its callback does not run, and the complete
  // log at the end of the test has no line for it.
  EXPECT_FALSE(prompts.Answer(PromptAnswer::Rate(4))) << "a subscription sheet takes no stars";
  ASSERT_TRUE(prompts.Showing().has_value());
  EXPECT_TRUE(prompts.Answer(PromptAnswer::Buy()));
  EXPECT_FALSE(prompts.Showing().has_value());
  EXPECT_THAT(outcomes, ElementsAre(SubscriptionOutcome::Bought));
  EXPECT_FALSE(prompts.Answer(PromptAnswer::Close())) << "nothing is on screen any more";

  prompts.RequestRating();
  EXPECT_FALSE(prompts.Answer(PromptAnswer::Buy())) << "a rating request sells nothing";
  EXPECT_TRUE(prompts.Answer(PromptAnswer::Rate(2)));
  EXPECT_THAT(outcomes, ElementsAre(SubscriptionOutcome::Bought)) << "the sheet's callback ran once";
  EXPECT_THAT(events.Lines(),
              ElementsAre("prompts subscription shown", "prompts subscription bought by=player",
                          "prompts rate_us shown", "prompts rate_us rated stars=2 by=player"));
}

// The setting is looked at when a prompt is shown, not while it is on screen. The first request
// therefore ends with by=player, and only the second, shown after the change, with by=preset.
TEST_F(PlatformPromptsTest, APresetSetWhileAPromptIsOnScreenLeavesItWaitingForThePlayer) {
  LocalPlatformPrompts prompts(Waiting(), events);
  prompts.RequestRating();
  prompts.SetAnswersAtOnce(true);
  ASSERT_TRUE(prompts.Showing().has_value());
  EXPECT_TRUE(prompts.Answer(PromptAnswer::Close()));
  prompts.RequestRating();
  EXPECT_FALSE(prompts.Showing().has_value());
  EXPECT_THAT(events.Lines(), ElementsAre("prompts rate_us shown", "prompts rate_us closed by=player",
                                          "prompts rate_us shown", "prompts rate_us closed by=preset"));
}

TEST_F(PlatformPromptsTest, PromptsAskedForWhileOneIsOnScreenWaitAndShowInTurn) {
  LocalPlatformPrompts prompts(Waiting(), events);
  prompts.RequestRating();
  Offer(prompts);
  prompts.RequestRating();
  // The prompt on screen is not counted as waiting: three were asked for, one shows and two wait.
  EXPECT_EQ(prompts.Waiting(), 2u);
  EXPECT_EQ(prompts.Showing()->kind, PromptKind::RateUs);

  clock.Advance(std::chrono::seconds(10));
  // Answer brings up the next waiting prompt before it returns, so no Update or other call is
  // needed between two prompts.
  ASSERT_TRUE(prompts.Answer(PromptAnswer::Close()));
  ASSERT_TRUE(prompts.Showing().has_value());
  EXPECT_EQ(prompts.Showing()->kind, PromptKind::Subscription);
  // Time spent in the queue does not count. The offer was asked for ten seconds earlier, but its
  // "since" is the moment it came on screen.
  EXPECT_EQ(prompts.Showing()->since, clock.now()) << "on screen since the one before it was answered";
  EXPECT_THAT(outcomes, IsEmpty()) << "the waiting offer is not closed by the answer to the rating";

  ASSERT_TRUE(prompts.Answer(PromptAnswer::Close()));
  EXPECT_THAT(outcomes, ElementsAre(SubscriptionOutcome::Closed));
  EXPECT_EQ(prompts.Showing()->kind, PromptKind::RateUs);
  ASSERT_TRUE(prompts.Answer(PromptAnswer::Rate(5)));
  EXPECT_FALSE(prompts.Showing().has_value());
  EXPECT_EQ(prompts.Waiting(), 0u);
  // Only a prompt that has to wait leaves a "queued" line, at the time of asking; its "shown" line
  // follows when its turn comes. The first rating request goes straight to "shown".
  EXPECT_THAT(events.Lines(),
              ElementsAre("prompts rate_us shown", "prompts subscription queued", "prompts rate_us queued",
                          "prompts rate_us closed by=player", "prompts subscription shown",
                          "prompts subscription closed by=player", "prompts rate_us shown",
                          "prompts rate_us rated stars=5 by=player"));
}

// The callback asks for a rating from inside Answer, when the first offer is already answered. The
// second offer was waiting before that, so it shows next and the rating joins the queue behind it,
// which makes one waiting.
TEST_F(PlatformPromptsTest, APromptAskedForByAnOffersCallbackComesAfterThoseAlreadyWaiting) {
  LocalPlatformPrompts prompts(Waiting(), events);
  prompts.OfferSubscription([&prompts](SubscriptionOutcome) { prompts.RequestRating(); });
  Offer(prompts);
  ASSERT_TRUE(prompts.Answer(PromptAnswer::Close()));
  EXPECT_EQ(prompts.Showing()->kind, PromptKind::Subscription) << "the offer that waited first shows first";
  EXPECT_EQ(prompts.Waiting(), 1u);
  ASSERT_TRUE(prompts.Answer(PromptAnswer::Buy()));
  EXPECT_EQ(prompts.Showing()->kind, PromptKind::RateUs);
}

// Here RequestRating is called while OfferSubscription is still running. The service has to cope
// with that re-entry and leave nothing on screen or in the queue. The offer's "closed" line is
// written before its callback runs, so the lines of the two prompts do not mix.
TEST_F(PlatformPromptsTest, PresetAnswersChainedByCallbacksStillCloseEveryPrompt) {
  LocalPlatformPrompts prompts({}, events);
  prompts.OfferSubscription([&prompts](SubscriptionOutcome) { prompts.RequestRating(); });
  EXPECT_FALSE(prompts.Showing().has_value());
  EXPECT_EQ(prompts.Waiting(), 0u);
  EXPECT_THAT(events.Lines(),
              ElementsAre("prompts subscription shown", "prompts subscription closed by=preset",
                          "prompts rate_us shown", "prompts rate_us closed by=preset"));
}

TEST_F(PlatformPromptsTest, StarRatingOutsideOneToFiveIsRefusedNamingTheCount) {
  // 0 and 6 are the nearest values outside the range; -1 checks that a negative count is refused
  // too and appears with its sign in the message.
  for (int stars : {0, 6, -1}) {
    try {
      PromptAnswer::Rate(stars);
      // Reached only when Rate did not throw; without this line a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << stars << " stars were taken";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), "a star rating is 1 to 5 stars, not " + std::to_string(stars));
    }
  }
  EXPECT_EQ(PromptAnswer::Rate(1).Text(), "rate 1");
}

// One offer is on screen and the other is waiting. Destroying the service drops both callbacks
// without reporting Closed, so code behind a callback cannot count on hearing from each offer it
// made.
TEST_F(PlatformPromptsTest, CallbacksOfPromptsStillOpenWhenTheServiceGoesNeverRun) {
  {
    LocalPlatformPrompts prompts(Waiting(), events);
    Offer(prompts);
    Offer(prompts);
  }
  EXPECT_THAT(outcomes, IsEmpty());
}

}  // namespace
}  // namespace redline::toolkit::local::testing
