#pragma once
// The dyno model of the garage. From whether the throttle is held (an earning
// state exists) and the bike's upgrade levels it works out, every frame, the
// stamina, speed, RPM, needle and gear, and shows them; it spins the wheels
// and rollers, leans the bike, raises exhaust fire at gear changes and keeps
// the top speed and acceleration texts. The arithmetic is StepDyno
// (dyno_model.h); what happens while a race runs comes from game/race.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/ecs.h"
#include "game/driving/dyno_model.h"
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

  // Needle value of the race countdown; only the countdown's scripted rev
  // writes it.
  float rpmAccel = 0.0f;
  const GearThresholds gearChangeSpeed = dyno::kGearChangeSpeed;
  const float gearSpeedOffset = dyno::kGearSpeedOffset;

 private:
  void RaceBegin();
  void Countdown();
  void DynoStep(Ecs::PlayerTag& player, Transform& root, const Ecs::UpgradesComponent& upgrades);
  // Shows a step's result: stamina bar, RPM, needle and arc, the bike's pose,
  // gear, wheels and speed; ends the garage runs a spent stamina cuts.
  void ShowDynoFrame(const DynoFrame& frame, Ecs::PlayerTag& player, Transform& bike);

  // Refilled every step; kept so a frame allocates nothing.
  DynoInputs inputs_;
  // The countdown's rev writes rpmAccel only while this token lives, so a rev
  // that outlives the system never touches it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace redline
