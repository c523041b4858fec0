/*
 * Drives a group of systems through one life: Add, Init, any number of Run calls, then Destroy,
 * with members stepped in insertion order. Two flags enforce that sequence, and a breach throws
 * std::logic_error naming the group.
 */
#include "engine/ecs/ecs_systems.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace redline {

EcsSystems::EcsSystems(EcsWorld& world, std::string name) : world_(world), name_(std::move(name)) {}

void EcsSystems::ThrowMisuse(const std::string& misuse) const {
  const std::string group =
      name_.empty() ? std::string("unnamed system group") : fmt::format("system group '{}'", name_);
  throw std::logic_error(fmt::format("EcsSystems: {}: {}", group, misuse));
}

EcsSystems& EcsSystems::Add(std::unique_ptr<IEcsSystem> system) {
  if (destroyed_) ThrowMisuse("Add after Destroy");
  if (initialised_) ThrowMisuse("Add after Init");
  if (system == nullptr) ThrowMisuse("Add of a null system");
  members_.push_back(std::move(system));
  return *this;
}

void EcsSystems::Init() {
  if (destroyed_) ThrowMisuse("Init after Destroy");
  if (initialised_) ThrowMisuse("Init called twice");
  // Set before any step runs, so a throwing step still leaves Init unrepeatable and lets Destroy
  // reach the members.
  initialised_ = true;
  for (const auto& system : members_) system->world = &world_;
  const auto stepAll = [this](const char* step, void (IEcsSystem::*member)()) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      try {
        (members_[i].get()->*member)();
      } catch (...) {
        // If member 2 throws in PreInit, {2, "PreInit"} is kept, later members get no PreInit and
        // no member gets Init.
        failedInit_ = InitFailure{i, step};
        throw;
      }
    }
  };
  stepAll("PreInit", &IEcsSystem::PreInit);
  stepAll("Init", &IEcsSystem::Init);
}

void EcsSystems::Run() {
  if (destroyed_) ThrowMisuse("Run after Destroy");
  if (!initialised_) ThrowMisuse("Run before Init");
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (failedInit_ && failedInit_->member == i) continue;
    members_[i]->Run();
  }
}

void EcsSystems::Destroy() {
  if (destroyed_) ThrowMisuse("Destroy called twice");
  destroyed_ = true;
  if (initialised_) {
    // Each member's Destroy finishes before the first PostDestroy, and world is cleared after both
    // passes, so either may still use it.
    for (const auto& system : members_) system->Destroy();
    for (const auto& system : members_) system->PostDestroy();
  }
  for (const auto& system : members_) system->world = nullptr;
}

}  // namespace redline
