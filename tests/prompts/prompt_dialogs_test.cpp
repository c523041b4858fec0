// The prompt dialogs through real engine frames on a bare scene: which
// dialog shows for the prompt on screen, taps on its buttons turned into
// the player's answer, and a press anywhere on it kept from the game below.
#include "app/prompts/prompt_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_find.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::app::testing {
namespace {

using ::testing::ElementsAre;
using toolkit::SubscriptionOutcome;
using toolkit::local::LocalPlatformPrompts;
using toolkit::local::PromptKind;

// Each test works on the same three parts: the prompt service holds what is asked, the dialogs
// built on scene load follow it, and the full-screen game button counts any press they let
// through.
class PromptDialogsTest : public ::testing::Test {
 protected:
  // With answersAtOnce off a prompt stays up until a button is tapped. The scene handler must be
  // registered before LoadScene, since it builds the dialogs as the scene loads; later scenes get
  // theirs the same way.
  PromptDialogsTest() : prompts({.answersAtOnce = false}, events) {
    EventSystem::Install(engine);
    engine.input().screenSize = {540.0f, 960.0f};
    engine.sceneLoaded.push_back([this](Scene& scene) { BuildPromptDialogs(scene, prompts); });
    engine.LoadScene("game", {});
    // A full-screen button of the game under the dialogs.
    GameObject& canvas = ui::AddCanvas(engine.scene(), "GameCanvas");
    ui::AddButton(canvas, "GameButton", ui::Filling(), "").onClick += [this] { ++gameClicks; };
  }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  // Press and release each get a frame of their own, so one tap advances the engine by two frames.
  void Tap(Vector2 at) {
    engine.input().QueuePointerDown(at);
    Frame();
    engine.input().QueuePointerUp(at);
    Frame();
  }
  void TapOn(const std::string& name) { Tap(ScreenCenter(*engine.scene().Find(name))); }
  // The name must exist in the scene, because the result of Find is used unchecked; the dialogs
  // are found this way even while they are switched off.
  bool Active(const std::string& name) { return engine.scene().Find(name)->activeInHierarchy(); }

  void Offer() {
    prompts.OfferSubscription([this](SubscriptionOutcome outcome) { outcomes.push_back(outcome); });
  }

  // Construction follows this order: prompts is given events, so the log has to be declared before
  // it.
  toolkit::ManualToolkitClock clock;
  toolkit::local::EventLog events;
  LocalPlatformPrompts prompts;
  Engine engine;
  int gameClicks = 0;
  std::vector<SubscriptionOutcome> outcomes;
};

TEST_F(PromptDialogsTest, EachButtonGivesItsAnswerAndTheDialogGoes) {
  struct Case {
    PromptKind prompt;
    const char* button;
    const char* outcomeLine;
  };
  const Case cases[] = {
      {PromptKind::RateUs, "RateUsStar1", "prompts rate_us rated stars=1 by=player"},
      {PromptKind::RateUs, "RateUsStar3", "prompts rate_us rated stars=3 by=player"},
      {PromptKind::RateUs, "RateUsStar5", "prompts rate_us rated stars=5 by=player"},
      {PromptKind::RateUs, "RateUsCloseButton", "prompts rate_us closed by=player"},
      {PromptKind::Subscription, "SubscriptionBuyButton", "prompts subscription bought by=player"},
      {PromptKind::Subscription, "SubscriptionCloseButton", "prompts subscription closed by=player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const bool rateUs = c.prompt == PromptKind::RateUs;
    if (rateUs)
      prompts.RequestRating();
    else
      Offer();
    // The request alone is not looked at; the dialogs are checked once a frame has passed.
    Frame();
    EXPECT_EQ(Active("RateUsDialog"), rateUs);
    EXPECT_EQ(Active("SubscriptionDialog"), !rateUs);
    TapOn(c.button);
    EXPECT_FALSE(prompts.Showing().has_value());
    EXPECT_FALSE(Active("RateUsDialog"));
    EXPECT_FALSE(Active("SubscriptionDialog"));
    // The log grows over the whole table, so only its newest line belongs to this case.
    EXPECT_EQ(events.Lines().back(), c.outcomeLine);
  }
  // The four rating cases add nothing here; the two offers leave Bought and then Closed, in table
  // order.
  EXPECT_THAT(outcomes, ElementsAre(SubscriptionOutcome::Bought, SubscriptionOutcome::Closed));
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(PromptDialogsTest, TheDialogTakesEveryPressUntilItIsAnswered) {
  prompts.RequestRating();
  Frame();
  const Vector2 points[] = {{1.0f, 1.0f}, {539.0f, 959.0f}, {270.0f, 80.0f}, {270.0f, 880.0f}};
  for (Vector2 at : points) {
    Tap(at);
    EXPECT_TRUE(engine.input().IsPointerOverUIAt(at)) << at.x << ", " << at.y;
  }
  EXPECT_EQ(gameClicks, 0) << "a press went through the dialog to the game";
  EXPECT_TRUE(prompts.Showing().has_value()) << "a press beside the buttons answers nothing";

  TapOn("RateUsCloseButton");
  // The dialog swallowed this very point above, so a count of exactly 1 comes from this tap alone.
  Tap(points[2]);
  EXPECT_EQ(gameClicks, 1) << "the game takes presses again once the dialog closed";
}

TEST_F(PromptDialogsTest, TheNextWaitingPromptShowsAsTheFirstIsAnswered) {
  prompts.RequestRating();
  Offer();
  // Both prompts are waiting before the first frame, and the rating, asked for first, is the one
  // shown.
  Frame();
  TapOn("RateUsStar4");
  EXPECT_TRUE(Active("SubscriptionDialog")) << "in step with the service in the same frame";
  EXPECT_FALSE(Active("RateUsDialog"));
  TapOn("SubscriptionCloseButton");
  EXPECT_THAT(outcomes, ElementsAre(SubscriptionOutcome::Closed));
}

TEST_F(PromptDialogsTest, ANewSceneShowsThePromptOnScreenAtOnce) {
  Offer();
  engine.LoadScene("next", {});
  // No frame runs between the load and this check, so the new dialogs must pick up the waiting
  // prompt while they are built.
  EXPECT_TRUE(Active("SubscriptionDialog"));
  TapOn("SubscriptionBuyButton");
  EXPECT_THAT(outcomes, ElementsAre(SubscriptionOutcome::Bought));
}

}  // namespace
}  // namespace redline::app::testing
