/*
 * Fills each template under a root that is switched off first, so its lights and meshes stay
 * inactive in the scene and serve only as a source for copies.
 */
#include "game/scenes/race_environments.h"

#include <string>

#include "game/scenes/race_scenery.h"

namespace redline {

std::array<Ref<GameObject>, kRaceEnvironmentCount> BuildRaceEnvironments(Scene& scene) {
  GameObject& root = scene.CreateObject("RaceEnvironmentTemplates");
  root.SetActive(false);
  using Builder = void (*)(GameObject&);
  // The position here is the environment's index, in its name and in the returned array.
  constexpr Builder kBuilders[kRaceEnvironmentCount] = {BuildDesertHighway, BuildCityAtDusk, BuildNightTrack};
  std::array<Ref<GameObject>, kRaceEnvironmentCount> environments;
  for (int i = 0; i < kRaceEnvironmentCount; ++i) {
    GameObject& environment = root.CreateChild("RaceEnvironment" + std::to_string(i));
    kBuilders[i](environment);
    environments[std::size_t(i)] = environment.ref();
  }
  return environments;
}

}  // namespace redline
