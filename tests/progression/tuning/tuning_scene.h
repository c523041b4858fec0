#pragma once
// The game scene with the dyno's systems and the tuning system, and a few
// readers of the bike model's looks.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphics/mesh_renderer.h"
#include "game/progression/tuning_system.h"
#include "game/scenes/bike_catalogue.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {

using PartType = GlobalManager::PartType;
using UpgradeType = GlobalManager::UpgradeType;

inline std::vector<ScheduledSystem> DrivingAndTuning() {
  std::vector<ScheduledSystem> systems = DrivingSystems();
  systems.push_back({GameSystemId::TuningSystem, std::make_unique<TuningSystem>()});
  return systems;
}

// `bike` is on the dyno (unlocked through the saved level).
inline DynoSceneOptions TuningGame(int bike = 0) {
  DynoSceneOptions options;
  options.makeSystems = DrivingAndTuning;
  // The built-in record (a start money of 100000, a first race demanding 11
  // upgrades, ...), whose numbers these tests name; the shipped designer
  // values are played through by the demo player's and the tutorial's tests.
  options.settings = GameSettings{};
  if (bike > 0) {
    options.saved = [bike] {
      PreferenceStore::Instance().SetInt("LEVEL", bike);
      GlobalManager::SetCurrentBike(bike);
    };
  }
  return options;
}

inline Transform& PartOf(DynoScene& dyno, PartType part) {
  return dyno.bikeModel().GetChild(static_cast<int>(part));
}

inline const Material& LookOf(DynoScene& dyno, PartType part) {
  auto* renderer = PartOf(dyno, part).gameObject().GetComponent<MeshRenderer>();
  if (renderer == nullptr) throw std::logic_error("the part has no MeshRenderer");
  return renderer->material;
}

inline Ecs::GameComponent& Game(DynoScene& dyno) {
  return dyno.world().Filter<Ecs::GameComponent>().Get<Ecs::GameComponent>(0);
}

// The current bike's fitted look.
inline const Material& FittedLook(DynoScene& dyno) {
  return *Game(dyno).goodMaterials.at(static_cast<std::size_t>(GlobalManager::GetCurrentBike()));
}

inline std::string NameOf(PartType part) {
  return kPartNames.at(static_cast<std::size_t>(part));
}

template <class T>
std::vector<T> Requests(DynoScene& dyno) {
  std::vector<T> found;
  for (auto entry : dyno.world().Filter<T>()) found.push_back(entry.template Get<T>());
  return found;
}

}  // namespace redline::testing
