#include "game/race/race_camera.h"

namespace redline {

VirtualCamera& BuildRaceCamera(Scene& scene, Transform& bike) {
  // Switched on by activating its object; a higher priority than the garage
  // camera makes it live even where that one is left on.
  GameObject& raceObject = scene.CreateObject("RaceCamera");
  auto& race = raceObject.AddComponent<VirtualCamera>();
  race.follow = bike.ref();
  race.lookAt = bike.ref();
  race.followOffset = {-3.2f, 1.2f, 2.4f};
  race.fieldOfView = 50.0f;
  race.priority = 20;
  raceObject.SetActive(false);
  return race;
}

}  // namespace redline
