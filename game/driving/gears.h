#pragma once
// A stand-alone gearbox for scene objects that want gear steps without the
// dyno model: each frame it picks the gear from `speed` by the same kind of
// windows the dyno uses, narrower and lower. No system reads or writes it.
#include "engine/scene/behaviour.h"
#include "game/driving/gear_windows.h"

namespace redline {

class Gears : public BehaviourOf<Gears> {
 public:
  float speed = 0.0f;
  int currentGear = 0;
  bool isGas = false;
  const GearThresholds gearChangeSpeed{0.1f, 0.26f, 0.66f, 0.96f, 1.26f, 1.56f};
  const float gearSpeedOffset = 0.04f;

  void Update() override;
  void SetGear(int gear);
};

}  // namespace redline
