#pragma once
// The dyno model of the garage. From whether the throttle is held (an earning
// state exists) and the bike's upgrade levels it works out, every frame, the
// stamina, speed, RPM, needle and gear, and shows them; it spins the wheels
// and rollers, leans the bike, raises exhaust fire at gear changes and keeps
// the top speed and acceleration texts. During a race it plays the scripted
// countdown rev and spins both race bikes' wheels.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/ecs.h"
#include "game/driving/gear_windows.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class Text;
class TextMesh;
class Transform;

class AccelerationSystem : public IEcsSystem {
 public:
  void Init() override;
  void Run() override;

  // Shows `gear` (0-based) and asks for exhaust fire at every offset.
  void SetGear(int gear, Text& text, const std::vector<Vector3>& offsets, Transform& bikeTransform);
  static float GetGearCof(int curGear);
  void SetTopSpeed(float speed, TextMesh& topSpeedText);
  void SetAccelerationTime(const std::vector<Ref<TextMesh>>& topAccelerationText);

  // Needle value of the race countdown; only the countdown tween writes it.
  float rpmAccel = 0.0f;
  const GearThresholds gearChangeSpeed{0.1f, 0.42f, 0.85f, 1.2f, 1.7f, 2.0f};
  const float gearSpeedOffset = 0.08f;

 private:
  // Filters are bound at the first step that needs them, so a run step still
  // works when another system's init failed before this one's.
  void BindFilters();
  void RaceBegin();
  void Countdown();
  void DynoStep(Ecs::PlayerTag& player, Transform& root, const Ecs::UpgradesComponent& upgrades);

  EcsFilter<Ecs::PlayerTag, Ecs::TransformComponent>* playerFilter = nullptr;
  EcsFilter<Ecs::EarningMoneyState>* earnFilter = nullptr;
  EcsFilter<Ecs::RaceEvent>* raceEventFilter = nullptr;
  EcsFilter<Ecs::BoostUnlimitedStaminaState>* staminaFilter = nullptr;
  EcsFilter<Ecs::UpgradesComponent>* upgradesFilter = nullptr;
  EcsWorld* _world = nullptr;
  // The countdown tween writes rpmAccel through this token, so a tween that
  // outlives the system never touches it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace redline
