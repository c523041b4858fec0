#include "game/driving/gears.h"

#include "engine/core/log.h"

namespace redline {

void Gears::Update() {
  if (speed < gearChangeSpeed[0]) {
    if (currentGear != 0) {
      currentGear = 0;
      SetGear(0);
    }
    return;
  }
  if (const int window = FindGearWindow(gearChangeSpeed, gearSpeedOffset, speed); window != 0) {
    if (currentGear != window) {
      currentGear = window;
      SetGear(window);
    }
    if (isGas) speed = gearChangeSpeed[window];
    return;
  }
  // Outside every window the stored speed sinks each frame by the gear's cost.
  if (currentGear != 0) speed = speed - gearSpeedOffset * static_cast<float>(currentGear);
}

void Gears::SetGear(int gear) {
  log::Info("Gear changed to {}", gear + 1);
}

}  // namespace redline
