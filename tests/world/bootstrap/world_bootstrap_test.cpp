/*
 * Runs a real engine frame by frame and checks how the controller starts, runs and ends its entity
 * world. A test adds objects and a controller to an empty scene, hands the controller a factory
 * for its systems, and lets Frame do the start-up. The probe systems append to the shared log
 * `steps`, which the test then compares with the expected order of calls. That log and the global
 * events outlive a single test, so the fixture clears both before the next one begins.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/providers.h"
#include "game/world/scene_conversion_system.h"

namespace redline {
namespace {

// File-wide because the controller's factory hands the probes over, which leaves a test no handle
// on them. Clear it before the action under test when earlier entries would blur the comparison.
std::vector<std::string> steps;

// A stand-in game system that records its steps and what it can see.
class ProbeSystem : public IEcsSystem {
 public:
  ProbeSystem(std::string name, bool throwInRun = false) : name_(std::move(name)), throwInRun_(throwInRun) {}
  void PreInit() override { steps.push_back(name_ + ".PreInit"); }
  void Init() override {
    // Counting players inside Init is what proves the conversion order: the number is 1 only if
    // the marked object became an entity before this call.
    steps.push_back(name_ + ".Init players=" + std::to_string(world->Filter<Ecs::PlayerTag>().Count()));
  }
  void Run() override {
    // Logged before the throw, so a failing run still leaves its entry in the log.
    steps.push_back(name_ + ".Run");
    if (throwInRun_) throw std::out_of_range("index outside the bikes list");
  }
  void Destroy() override { steps.push_back(name_ + ".Destroy"); }

 private:
  std::string name_;
  bool throwInRun_;
};

// A system whose start-up step throws.
class FailingStartSystem : public IEcsSystem {
 public:
  explicit FailingStartSystem(const char* failingStep) : failingStep_(failingStep) {}
  void PreInit() override { Step("PreInit"); }
  void Init() override { Step("Init"); }
  void Run() override { steps.push_back("Failing.Run"); }

 private:
  // Both start-up steps come through here. The entry is written first, then the exception is
  // thrown if the name matches; a name other than "PreInit" or "Init" would make the system start
  // normally.
  void Step(const std::string& step) {
    steps.push_back("Failing." + step);
    if (step == failingStep_) throw std::out_of_range("no bike template 7");
  }
  // Held as std::string so that the comparison in Step looks at the text and not at pointers.
  std::string failingStep_;
};

class WorldBootstrap : public ::testing::Test {
 protected:
  void SetUp() override {
    steps.clear();
    GlobalManager::ResetEvents();
    engine_.LoadScene("Game", [](Scene&) {});
  }
  // Runs before engine_ is destroyed, so the listeners a test added are already gone when the
  // engine goes down.
  void TearDown() override { GlobalManager::ResetEvents(); }

  // Each pair gives a system's id and whether its Run throws. An empty list gives a controller
  // with no game systems, for tests that look only at conversion.
  ECSGameController& AddController(std::vector<std::pair<GameSystemId, bool>> probes) {
    auto& controller = engine_.scene().CreateObject("ECSGameController").AddComponent<ECSGameController>();
    // The list is captured by value because the factory is called during a later Frame, when this
    // function's parameter no longer exists.
    controller.makeSystems = [probes] {
      std::vector<ScheduledSystem> systems;
      for (auto [id, throws] : probes)
        systems.push_back({id, std::make_unique<ProbeSystem>(std::string(NameOf(id)), throws)});
      return systems;
    };
    return controller;
  }

  GameObject& AddPlayer(ConversionMode mode) {
    GameObject& player = engine_.scene().CreateObject("Player");
    player.AddComponent<ConvertToEntity>().mode = mode;
    player.AddComponent<PlayerTagProvider>().value.moneyEarning = 7;
    // Points the component back at the object's own transform, so a test can compare addresses
    // after conversion.
    player.AddComponent<TransformProvider>().value.transform = player.transform().ref();
    return player;
  }

  void Frame() { engine_.Frame(1.0f / 60); }

  Engine engine_;
};

TEST_F(WorldBootstrap, StartUpRunsInOrderAndConvertsBeforeAnyInit) {
  GameObject& player = AddPlayer(ConversionMode::ConvertAndInject);
  auto& controller =
      AddController({{GameSystemId::UpgradeSystem, false}, {GameSystemId::AccelerationSystem, false}});
  // Set on the controller before the first Frame. The listener below reads 1234 through
  // GlobalManager, so the settings must be published before OnWorldLoaded is raised.
  controller.gameSettings.startMoney = 1234;
  GlobalManager::OnWorldLoaded += [](EcsWorld& world) {
    steps.push_back("OnWorldLoaded settings=" + std::to_string(GlobalManager::gameSettings.startMoney) +
                    " entities=" + std::to_string(world.AliveCount()));
  };

  Frame();

  // One frame covers the whole start-up and the first run. The event sees 0 entities while the
  // first Init sees 1 player, so conversion falls between them, and both PreInit calls come before
  // either Init.
  const std::vector<std::string> expected{
      "OnWorldLoaded settings=1234 entities=0",
      "UpgradeSystem.PreInit",
      "AccelerationSystem.PreInit",
      "UpgradeSystem.Init players=1",
      "AccelerationSystem.Init players=1",
      "UpgradeSystem.Run",
      "AccelerationSystem.Run",
  };
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(engine_.time().targetFrameRate, 60);

  // Both providers ended on one entity and left the object.
  auto& filter = controller.world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>();
  // The filter asks for both components, so a count of 1 means they share an entity. ASSERT stops
  // the test here, because the lines below read index 0.
  ASSERT_EQ(filter.Count(), 1u);
  EXPECT_EQ(filter.Get<Ecs::PlayerTag>(0).moneyEarning, 7);
  EXPECT_EQ(filter.Get<Ecs::TransformComponent>(0).transform.get(), &player.transform());
  // The lookup goes by the common interface, so null rules out both providers at once.
  EXPECT_EQ(player.GetComponent<IEntityProvider>(), nullptr);
}

TEST_F(WorldBootstrap, ConversionModesDecideWhatHappensToTheObject) {
  struct Case {
    ConversionMode mode;
    bool objectStays;
    bool markerStays;
  };
  for (const Case& c : {Case{ConversionMode::ConvertAndInject, true, false},
                        Case{ConversionMode::ConvertAndDestroy, false, false},
                        Case{ConversionMode::ConvertAndSave, true, true}}) {
    SCOPED_TRACE(int(c.mode));
    // A fresh scene for each mode keeps the player count at 1 instead of adding up over the loop.
    engine_.LoadScene("Game", [](Scene&) {});
    // Held as a Ref because ConvertAndDestroy removes the object during Frame. The Ref then tests
    // false, where a plain reference would dangle.
    Ref<GameObject> player = AddPlayer(c.mode).ref();
    auto& controller = AddController({});
    Frame();
    EXPECT_EQ(controller.world->Filter<Ecs::PlayerTag>().Count(), 1u);
    EXPECT_EQ(bool(player), c.objectStays);
    if (player) {
      EXPECT_EQ(player->GetComponent<ConvertToEntity>() != nullptr, c.markerStays);
    }
  }
}

TEST_F(WorldBootstrap, MarkedObjectsAreConvertedActiveOrNotAndUnmarkedOnesNever) {
  GameObject& hidden = AddPlayer(ConversionMode::ConvertAndInject);
  hidden.SetActive(false);
  // Has a provider but no ConvertToEntity. If it were converted too, the count below would be 2.
  engine_.scene().CreateObject("unmarked").AddComponent<PlayerTagProvider>();
  auto& controller = AddController({});
  Frame();
  EXPECT_EQ(controller.world->Filter<Ecs::PlayerTag>().Count(), 1u);
  EXPECT_EQ(hidden.GetComponent<IEntityProvider>(), nullptr);
  EXPECT_NE(engine_.scene().Find("unmarked")->GetComponent<PlayerTagProvider>(), nullptr);
}

TEST_F(WorldBootstrap, AFailingSystemEndsTheRunAndTheNextFrameStartsOver) {
  AddController({{GameSystemId::PlayerControllerSystem, false},
                 {GameSystemId::UpgradeSystem, true},
                 {GameSystemId::FXSystem, false}});
  log::Capture capture;
  Frame();
  Frame();
  // The first frame logs 3 PreInit, 3 Init and 2 Run entries, the second 2 more Run entries, so
  // the last four are exactly the runs. FXSystem is missing because the exception ends the run
  // before its turn.
  const std::vector<std::string> runs(steps.end() - 4, steps.end());
  EXPECT_EQ(runs, (std::vector<std::string>{"PlayerControllerSystem.Run", "UpgradeSystem.Run",
                                            "PlayerControllerSystem.Run", "UpgradeSystem.Run"}));
  // One error per failed frame, unlike a failed start-up, which is reported a single time.
  EXPECT_EQ(capture.CountAt(log::Level::Error), 2);
  EXPECT_TRUE(capture.Contains("index outside the bikes list"));
}

// A throwing start-up step used to leave the other groups uninitialised, and
// their per-frame runs logged "Run before Init" every frame.
TEST_F(WorldBootstrap, AFailedStartUpIsReportedOnceAndOnlyThatSystemStaysStopped) {
  for (const char* failingStep : {"PreInit", "Init"}) {
    SCOPED_TRACE(failingStep);
    // Cleared before LoadScene, so on the second pass the Destroy entries of the first pass's
    // systems land in the log after this. That does no harm, as the checks in the loop count only
    // Run entries.
    steps.clear();
    engine_.LoadScene("Game", [](Scene&) {});
    auto& controller = engine_.scene().CreateObject("ECSGameController").AddComponent<ECSGameController>();
    controller.makeSystems = [failingStep] {
      std::vector<ScheduledSystem> systems;
      systems.push_back({GameSystemId::PlayerControllerSystem, std::make_unique<ProbeSystem>("Player")});
      // The probe logs as "Failing", but the error text is expected to name BikesSystem, so the
      // report has to take its name from the id given here.
      systems.push_back({GameSystemId::BikesSystem, std::make_unique<FailingStartSystem>(failingStep)});
      systems.push_back({GameSystemId::FXSystem, std::make_unique<ProbeSystem>("FX")});
      return systems;
    };
    log::Capture capture;
    constexpr int kFrames = 5;
    for (int frame = 0; frame < kFrames; ++frame) Frame();

    ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
    EXPECT_TRUE(capture.Contains(
        fmt::format("systems did not start fully, BikesSystem.{} threw: no bike template 7", failingStep)));
    EXPECT_TRUE(controller.lateSystems->IsInitialised());
    EXPECT_TRUE(controller.fixedSystems->IsInitialised());
    const auto count = [](const std::string& step) { return std::count(steps.begin(), steps.end(), step); };
    EXPECT_EQ(count("Failing.Run"), 0) << "the system that failed to start stays stopped";
    EXPECT_EQ(count("Player.Run"), kFrames);
    EXPECT_EQ(count("FX.Run"), kFrames);
  }
  // And the group still ends with the world.
  steps.clear();
  engine_.LoadScene("Other", [](Scene&) {});
  // FailingStartSystem does not override Destroy, so it could leave no entry here; the list shows
  // only that the two healthy systems are ended, in order.
  EXPECT_EQ(steps, (std::vector<std::string>{"Player.Destroy", "FX.Destroy"}));
}

TEST_F(WorldBootstrap, DestroySystemsThenUnloadEndsTheWorldOnce) {
  auto& controller = AddController({{GameSystemId::BoostSystem, false}});
  Frame();
  controller.DestroySystems();
  EXPECT_TRUE(controller.isSystemsStopped);
  EXPECT_EQ(controller.world, nullptr);
  // Drops what DestroySystems logged. An empty log at the end then means no further Run and no
  // second Destroy, neither from the frame nor from unloading the scene.
  steps.clear();
  Frame();  // the per-frame steps do nothing now
  engine_.LoadScene("Other", [](Scene&) {});
  EXPECT_TRUE(steps.empty());
}

TEST_F(WorldBootstrap, UnloadingTheSceneEndsARunningWorld) {
  AddController({{GameSystemId::BoostSystem, false}});
  Frame();
  steps.clear();
  engine_.LoadScene("Other", [](Scene&) {});
  EXPECT_EQ(steps, std::vector<std::string>{"BoostSystem.Destroy"});
}

TEST_F(WorldBootstrap, RunTimeConversionRequestsAreHandledInTheNextRun) {
  auto& controller = AddController({});
  // The start-up conversion happens in this frame, so the object created next can only be
  // converted through the request.
  Frame();
  GameObject& late = engine_.scene().CreateObject("late");
  late.AddComponent<ConvertToEntity>();
  late.AddComponent<PlayerTagProvider>();
  controller.conversion()->RequestConversion(late);
  // The request is merely queued: the count stays 0 until the next frame runs.
  EXPECT_EQ(controller.world->Filter<Ecs::PlayerTag>().Count(), 0u);
  Frame();
  EXPECT_EQ(controller.world->Filter<Ecs::PlayerTag>().Count(), 1u);
}

}  // namespace
}  // namespace redline
