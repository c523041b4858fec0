/*
 * Drives one entity world from the scene's behaviour callbacks. Start installs the settings and
 * settles an owed prize, then builds the world, the groups on top of it and the systems inside
 * them, and only then starts each group. The update callbacks do no more than run their group.
 * EndWorld is the one teardown path, shared by DestroySystems and OnDestroy, and leaves each
 * pointer null so a repeated pass finds nothing to destroy.
 */
#include "game/world/ecs_game_controller.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "game/world/global_manager.h"
#include "game/world/scene_conversion_system.h"

namespace redline {

// The world, groups, names and stop flag keep their defaults here, so copying a stopped controller
// gives one that can start.
ECSGameController::ECSGameController(const ECSGameController& other)
    : BehaviourOf<ECSGameController>(other),
      gameSettings(other.gameSettings),
      makeSystems(other.makeSystems) {}

void ECSGameController::Start() {
  // Must precede the payout below: GetMoney passes gameSettings.startMoney as its default.
  GlobalManager::gameSettings = gameSettings;
  Engine::Instance().time().targetFrameRate = 60;
  // A payout the last game left uncollected, before the wallet loads.
  if (PreferenceStore::HasInstance()) GlobalManager::PayUnclaimedPrize();

  world = std::make_unique<EcsWorld>();
  systems = std::make_unique<EcsSystems>(*world);
  lateSystems = std::make_unique<EcsSystems>(*world);
  fixedSystems = std::make_unique<EcsSystems>(*world);

  // Before any system exists, so every request a button makes goes into this world.
  GlobalManager::LoadWorld(*world);

  auto conversion = std::make_unique<SceneConversionSystem>(gameObject().scene());
  // Taken before the move hands ownership to the group; EndWorld clears it together with
  // `systems`.
  conversion_ = conversion.get();
  systems->Add(std::move(conversion));
  systemNames_ = {"SceneConversionSystem"};
  AddSystems();

  StartGroup(*systems, "systems");
  StartGroup(*lateSystems, "lateSystems");
  StartGroup(*fixedSystems, "fixedSystems");
}

// Catching here lets Start go on to the next group.
void ECSGameController::StartGroup(EcsSystems& group, const char* name) {
  try {
    group.Init();
  } catch (const std::exception& error) {
    const auto& failure = group.FailedInit();
    const std::string where = failure
                                  ? fmt::format("{}.{}", MemberName(group, failure->member), failure->step)
                                  : std::string("its start-up");
    log::Error("ECSGameController: {} did not start fully, {} threw: {}; that system stays stopped", name,
               where, error.what());
  }
}

std::string ECSGameController::MemberName(const EcsSystems& group, std::size_t member) const {
  if (&group == systems.get() && member < systemNames_.size()) return systemNames_[member];
  return fmt::format("member {}", member);  // the late and fixed groups hold no named systems
}

void ECSGameController::AddSystems() {
  auto scheduled = makeSystems ? makeSystems() : std::vector<ScheduledSystem>{};
  OrderBySchedule(scheduled);
  // Name and system are added in the same pass, so an index in systemNames_ matches the member's
  // index in the group.
  for (auto& entry : scheduled) {
    systemNames_.emplace_back(NameOf(entry.id));
    systems->Add(std::move(entry.system));
  }
}

void ECSGameController::Update() {
  // The pointer test covers a call before Start or after EndWorld.
  if (!isSystemsStopped && systems) systems->Run();
}

void ECSGameController::LateUpdate() {
  if (!isSystemsStopped && lateSystems) lateSystems->Run();
}

void ECSGameController::FixedUpdate() {
  if (!isSystemsStopped && fixedSystems) fixedSystems->Run();
}

// The groups go before the world they were built on.
void ECSGameController::EndWorld() {
  if (systems) {
    systems->Destroy();
    systems.reset();
    conversion_ = nullptr;
  }
  if (lateSystems) {
    lateSystems->Destroy();
    lateSystems.reset();
  }
  if (fixedSystems) {
    fixedSystems->Destroy();
    fixedSystems.reset();
  }
  if (world) {
    world->Destroy();
    world.reset();
  }
}

void ECSGameController::DestroySystems() {
  EndWorld();
  isSystemsStopped = true;
}

void ECSGameController::OnDestroy() {
  if (!isSystemsStopped) EndWorld();
}

}  // namespace redline
