#include "game/scenes/camera_rig.h"

#include <cmath>
#include <numbers>

#include "engine/runtime/engine.h"
#include "game/race/race_camera.h"

namespace redline {

void CameraOrbit::Update() {
  if (periodSeconds <= 0.0f) return;
  elapsed_ = std::fmod(elapsed_ + static_cast<double>(GameTime().unscaledDeltaTime), double(periodSeconds));
  if (auto* camera = gameObject().GetComponent<VirtualCamera>()) camera->followOffset = OffsetAt(elapsed_);
}

Vector3 CameraOrbit::OffsetAt(double seconds) const {
  const double phase = periodSeconds > 0.0f ? 2.0 * std::numbers::pi * seconds / periodSeconds : 0.0;
  const float angle = glm::radians(swingDegrees) * static_cast<float>(std::sin(phase));
  return glm::angleAxis(angle, Vector3(0.0f, 1.0f, 0.0f)) * baseOffset;
}

namespace {

VirtualCamera& BuildGarageCamera(Scene& scene, Transform& bike) {
  GameObject& garageObject = scene.CreateObject("GarageCamera");
  auto& garage = garageObject.AddComponent<VirtualCamera>();
  auto& orbit = garageObject.AddComponent<CameraOrbit>();
  garage.follow = bike.ref();
  garage.lookAt = bike.ref();
  garage.followOffset = orbit.baseOffset;
  garage.fieldOfView = 38.0f;
  garage.priority = 10;
  return garage;
}

// Closer and lower than the garage camera, three-quarters from the front,
// so the parts stand out above the tuning screen's buttons. It aims at a
// point of its own where the bike stands: paging swaps the bike's model,
// and a camera holding the old one would lose its aim.
VirtualCamera& BuildTuningCamera(Scene& scene, Transform& bike) {
  GameObject& target = scene.CreateObject("TuningCameraTarget");
  // Aimed below the bike, so the bike stands in the screen's upper half.
  target.transform().localPosition = bike.position() - Vector3(0.0f, 0.75f, 0.0f);
  GameObject& tuningObject = scene.CreateObject("TuningCamera");
  auto& tuning = tuningObject.AddComponent<VirtualCamera>();
  tuning.follow = target.transform().ref();
  tuning.lookAt = target.transform().ref();
  tuning.followOffset = {-4.8f, 1.9f, 2.6f};
  tuning.fieldOfView = 40.0f;
  tuning.priority = 10;
  tuningObject.SetActive(false);
  return tuning;
}

}  // namespace

CameraRig BuildCameraRig(Scene& scene, Transform& bike) {
  VirtualCamera& garage = BuildGarageCamera(scene, bike);
  VirtualCamera& race = BuildRaceCamera(scene, bike);
  VirtualCamera& tuning = BuildTuningCamera(scene, bike);
  return {garage, race, tuning};
}

}  // namespace redline
