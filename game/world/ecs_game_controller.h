#pragma once
// Owns the game's entity world and its three system groups. At its start it
// installs the designer's settings, creates the world, announces it, turns
// the provider objects into entities, adds the game systems in their fixed
// order and initialises the groups; then it runs `systems` every frame,
// `lateSystems` after the frame's updates and `fixedSystems` at each fixed
// step, until DestroySystems() or its object's destruction.
//
// A system whose start-up step (PreInit or Init) throws is reported once,
// with its name and the cause, and stays stopped (EcsSystems::Run leaves it
// out); the rest of its group runs on, and the other groups still start and
// run as usual.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/ecs.h"
#include "engine/scene/behaviour.h"
#include "game/world/game_settings.h"
#include "game/world/system_schedule.h"

namespace redline {

class SceneConversionSystem;

class ECSGameController : public BehaviourOf<ECSGameController> {
 public:
  GameSettings gameSettings;

  std::unique_ptr<EcsWorld> world;
  std::unique_ptr<EcsSystems> systems;
  std::unique_ptr<EcsSystems> lateSystems;
  std::unique_ptr<EcsSystems> fixedSystems;
  bool isSystemsStopped = false;

  // Where AddSystems() takes the game systems from: the game scene puts the
  // full schedule here, tests their own. Empty adds only the conversion.
  std::function<std::vector<ScheduledSystem>()> makeSystems;

  ECSGameController() = default;
  // A copy of a controller is a fresh controller with the same settings.
  ECSGameController(const ECSGameController& other);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Ends the world: destroys the three groups, then the world, and stops the
  // per-frame steps. Nothing in the game calls it.
  void DestroySystems();

  void AddSystems();
  // Kept for the shape of the controller; they add nothing and are not called.
  void AddLateSystems() {}
  void AddFixedSystems() {}
  void AddOneFrames() {}

  SceneConversionSystem* conversion() const { return conversion_; }

 private:
  void EndWorld();
  void StartGroup(EcsSystems& group, const char* name);
  std::string MemberName(const EcsSystems& group, std::size_t member) const;

  SceneConversionSystem* conversion_ = nullptr;
  // The members of `systems` by name, in the order they were added.
  std::vector<std::string> systemNames_;
};

}  // namespace redline
