#include "game/world/ecs_game_controller.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/log.h"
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
  systemNames_ = {"SceneConversionSystem"};
  AddSystems();

  StartGroup(*systems, "systems");
  StartGroup(*lateSystems, "lateSystems");
  StartGroup(*fixedSystems, "fixedSystems");
}

void ECSGameController::StartGroup(EcsSystems& group, const char* name) {
  try {
    group.Init();
  } catch (const std::exception& error) {
    failedGroups_.push_back(&group);
    const auto& failure = group.FailedInit();
    const std::string where = failure
                                  ? fmt::format("{}.{}", MemberName(group, failure->member), failure->step)
                                  : std::string("its start-up");
    log::Error("ECSGameController: {} did not start, {} threw: {}; the group stays stopped", name, where,
               error.what());
  }
}

std::string ECSGameController::MemberName(const EcsSystems& group, std::size_t member) const {
  if (&group == systems.get() && member < systemNames_.size()) return systemNames_[member];
  // Not one the controller named: the class name, without its namespaces.
  const char* mangled = typeid(*group.Members().at(member)).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool ECSGameController::IsRunning(const EcsSystems* group) const {
  return group != nullptr &&
         std::find(failedGroups_.begin(), failedGroups_.end(), group) == failedGroups_.end();
}

void ECSGameController::AddSystems() {
  auto scheduled = makeSystems ? makeSystems() : std::vector<ScheduledSystem>{};
  OrderBySchedule(scheduled);
  for (auto& entry : scheduled) {
    systemNames_.emplace_back(NameOf(entry.id));
    systems->Add(std::move(entry.system));
  }
}

void ECSGameController::Update() {
  if (!isSystemsStopped && IsRunning(systems.get())) systems->Run();
}

void ECSGameController::LateUpdate() {
  if (!isSystemsStopped && IsRunning(lateSystems.get())) lateSystems->Run();
}

void ECSGameController::FixedUpdate() {
  if (!isSystemsStopped && IsRunning(fixedSystems.get())) fixedSystems->Run();
}

void ECSGameController::EndWorld() {
  failedGroups_.clear();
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
