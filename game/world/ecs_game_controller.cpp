#include "game/world/ecs_game_controller.h"

#include "engine/runtime/engine.h"
#include "game/world/global_manager.h"
#include "game/world/scene_conversion_system.h"

namespace redline {

ECSGameController::ECSGameController(const ECSGameController& other)
    : BehaviourOf<ECSGameController>(other),
      gameSettings(other.gameSettings),
      makeSystems(other.makeSystems) {}

void ECSGameController::Start() {
  GlobalManager::gameSettings = gameSettings;
  Engine::Instance().time().targetFrameRate = 60;

  world = std::make_unique<EcsWorld>();
  systems = std::make_unique<EcsSystems>(*world);
  lateSystems = std::make_unique<EcsSystems>(*world);
  fixedSystems = std::make_unique<EcsSystems>(*world);

  // Before any system exists, so every request a button makes goes into this world.
  GlobalManager::LoadWorld(*world);

  auto conversion = std::make_unique<SceneConversionSystem>(gameObject().scene());
  conversion_ = conversion.get();
  systems->Add(std::move(conversion));
  AddSystems();

  systems->Init();
  lateSystems->Init();
  fixedSystems->Init();
}

void ECSGameController::AddSystems() {
  auto scheduled = makeSystems ? makeSystems() : std::vector<ScheduledSystem>{};
  OrderBySchedule(scheduled);
  for (auto& entry : scheduled) systems->Add(std::move(entry.system));
}

void ECSGameController::Update() {
  if (!isSystemsStopped && systems) systems->Run();
}

void ECSGameController::LateUpdate() {
  if (!isSystemsStopped && lateSystems) lateSystems->Run();
}

void ECSGameController::FixedUpdate() {
  if (!isSystemsStopped && fixedSystems) fixedSystems->Run();
}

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
