// The prompt dialogs on the game as the app runs it in the window: the
// loader starts the toolkit on the local services, whose level counter
// offers the subscription on the 5th finished level and asks for a rating
// on the 6th; each dialog waits over the garage for the player's answer,
// takes every press meanwhile and lies under an advert the game asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/adverts/ad_overlay.h"
#include "app/prompts/prompt_dialogs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"
#include "game/scenes/loader_scene.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "hub/events_observer.h"
#include "tests/support/reset_toolkit.h"
#include "tests/support/temp_store.h"
#include "toolkit/adapters/analytycs_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::app::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

void ResetToolkit() {
  redline::testing::ResetToolkit();
  GlobalManager::ResetEvents();
}

class PromptDialogsGameTest : public ::testing::Test {
 protected:
  PromptDialogsGameTest() {
    ResetToolkit();
    services.Install();
    // The window: adverts wait for their close button, prompts for an answer.
    services.AdNetwork().SetAdvertsCloseByThemselves(false);
    services.PlatformPrompts().SetAnswersAtOnce(false);
    toolkit::ToolkitClock::SetSource([this] {
      return toolkit::ToolkitClock::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) +
             std::chrono::duration_cast<toolkit::ToolkitClock::TimePoint::duration>(
                 std::chrono::duration<double>(engine.unscaledClock()));
    });
    engine.serviceUpdates.push_back([this] { services.Update(); });
    EventSystem::Install(engine);
    engine.sceneLoaded.push_back(
        [this](Scene& scene) { BuildPromptDialogs(scene, services.PlatformPrompts()); });
    engine.sceneLoaded.push_back([this](Scene& scene) { BuildAdOverlay(scene, services.AdNetwork(), {}); });
    engine.LoadScene(kLoaderSceneName,
                     [](Scene& scene) { BuildLoaderScene(scene, LoadGameSettingsAsset()); });
    Frames(1);
  }
  ~PromptDialogsGameTest() override {
    toolkit::ToolkitClock::SetSource({});
    ResetToolkit();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  }
  bool Active(const char* name) { return engine.scene().Find(name)->activeInHierarchy(); }
  void Tap(Vector2 at) {
    engine.input().QueuePointerDown(at);
    Frames(1);
    engine.input().QueuePointerUp(at);
    Frames(1);
  }
  void TapOn(const char* name) { Tap(ScreenCenter(*engine.scene().Find(name))); }
  int Money() { return engine.scene().FindComponent<MoneyManager>(true)->money; }

  // Ends a level the way a finished race reports it, and lets a frame pass.
  void FinishLevel(bool won) {
    toolkit::AnalytycsManager* analytics = toolkit::CorvoToolKit::Instance().analyticsManager();
    ASSERT_NE(analytics, nullptr);
    if (won)
      analytics->SendLevelCompleted();
    else
      analytics->SendLevelFailed();
    Frames(1);
  }
  std::vector<std::string> PromptEvents() {
    std::vector<std::string> lines;
    for (const std::string& line : services.Events().Lines())
      if (line.starts_with("prompts ")) lines.push_back(line);
    return lines;
  }
  // The toolkit's own word on the offer: its hub events, in order.
  void RecordOfferEvents() {
    for (const char* name : {"SubscriptionShow", "SubscriptionClosed"})
      toolkit::EventsObserver::Instance().RegisterAction(
          name,
          toolkit::HubAction::Make(this, name, [this, name](const std::string&, const toolkit::EventValue&) {
            offerEvents.push_back(name);
          }));
  }

  redline::testing::TempStore save;
  toolkit::local::LocalServices services{{save.dir().path(), {}, toolkit::DependencyStatus::Available}};
  Engine engine;
  std::vector<std::string> offerEvents;
};

TEST_F(PromptDialogsGameTest, StartUpOfferShowsNoDialogAndTheCountersShowTheirsOnTheFifthAndSixthLevel) {
  ASSERT_EQ(engine.scene().name(), kGameSceneName);
  EXPECT_THAT(PromptEvents(), IsEmpty()) << "the first offer at start-up closes without a dialog";
  EXPECT_FALSE(Active("SubscriptionDialog"));
  RecordOfferEvents();

  for (int level = 1; level <= 4; ++level) FinishLevel(level % 2 == 0);
  EXPECT_THAT(PromptEvents(), IsEmpty());
  FinishLevel(false);
  EXPECT_TRUE(Active("SubscriptionDialog"));
  EXPECT_FALSE(Active("RateUsDialog"));
  Frames(120);
  EXPECT_TRUE(Active("SubscriptionDialog")) << "the offer waits for the player";
  EXPECT_THAT(offerEvents, ElementsAre("SubscriptionShow")) << "not closed before the player answers";

  TapOn("SubscriptionCloseButton");
  EXPECT_FALSE(Active("SubscriptionDialog"));
  EXPECT_THAT(offerEvents, ElementsAre("SubscriptionShow", "SubscriptionClosed"));

  FinishLevel(true);
  EXPECT_TRUE(Active("RateUsDialog"));
  TapOn("RateUsStar5");
  EXPECT_FALSE(Active("RateUsDialog"));
  EXPECT_THAT(PromptEvents(),
              ElementsAre("prompts subscription shown", "prompts subscription closed by=player",
                          "prompts rate_us shown", "prompts rate_us rated stars=5 by=player"));
}

TEST_F(PromptDialogsGameTest, ADialogOverTheGarageKeepsItsPressesFromTheBikeAndTheRaceButton) {
  // Above the bike, on the dialog's backdrop beside its card.
  const Vector2 dyno{270.0f, 800.0f};
  ASSERT_FALSE(engine.input().IsPointerOverUIAt(dyno)) << "a press here revs the bike without a dialog";
  // Asked for directly rather than after six levels: the same dialog.
  services.PlatformPrompts().RequestRating();
  Frames(1);
  ASSERT_TRUE(Active("RateUsDialog"));

  const int money = Money();
  engine.input().QueuePointerDown(dyno);
  Frames(90);
  engine.input().QueuePointerUp(dyno);
  Frames(1);
  EXPECT_EQ(Money(), money) << "the bike revved under the dialog";
  ASSERT_TRUE(Active("MainScreen"));
  TapOn("RaceButton");
  EXPECT_TRUE(Active("MainScreen")) << "the race button under the dialog started a race";
  EXPECT_TRUE(Active("RateUsDialog"));

  TapOn("RateUsCloseButton");
  engine.input().QueuePointerDown(dyno);
  Frames(90);
  engine.input().QueuePointerUp(dyno);
  Frames(1);
  EXPECT_GT(Money(), money) << "the same hold revs once the dialog is gone";
}

TEST_F(PromptDialogsGameTest, AnAdvertTheGameAsksForCoversTheDialog) {
  Frames(120);  // the ad network initialises and loads its adverts
  services.PlatformPrompts().RequestRating();
  toolkit::CorvoToolKit::Instance().adManager()->ShowRewardedAd(
      "free_upgrade_rv", [] {}, [] {});
  Frames(1);
  ASSERT_TRUE(Active("RateUsDialog"));
  ASSERT_TRUE(Active("AdOverlay"));
  Graphic* hit = RaycastTopmost(engine.scene(), {270.0f, 480.0f});
  ASSERT_NE(hit, nullptr);
  Transform* root = &hit->gameObject().transform();
  while (root->parent() != nullptr) root = root->parent();
  EXPECT_EQ(root->gameObject().name(), "AdCanvas");
}

}  // namespace
}  // namespace redline::app::testing
