#pragma once
// The garage's cameras: the orbiting camera aimed at the bike on the dyno
// ("GarageCamera", live), made here, the race camera ("RaceCamera", its
// object inactive until a race switches to it), made by game/race, and the
// tuning screen's closer view ("TuningCamera", inactive until the screen
// flow switches to it).
#include "engine/core/math.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace redline {

// Swings a virtual camera's follow offset slowly to and fro about the
// vertical axis: swingDegrees either side of baseOffset over periodSeconds
// of unscaled time, so pausing the game does not freeze the garage.
class CameraOrbit : public BehaviourOf<CameraOrbit> {
 public:
  Vector3 baseOffset{-4.4f, 1.5f, 3.6f};
  float swingDegrees = 25.0f;
  float periodSeconds = 20.0f;

  void Update() override;
  // The offset `seconds` into the swing.
  Vector3 OffsetAt(double seconds) const;

 private:
  double elapsed_ = 0.0;  // kept within one period, so a long session stays smooth
};

struct CameraRig {
  VirtualCamera& garage;
  VirtualCamera& race;
  VirtualCamera& tuning;
};

// Makes the garage camera, the race camera (game/race/) and the tuning camera. Both follow
// and look at `bike`; the bike's origin, in the middle of its height, lands
// in the middle of a portrait screen with the whole bike above the dyno gauge.
CameraRig BuildCameraRig(Scene& scene, Transform& bike);

}  // namespace redline
