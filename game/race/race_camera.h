#pragma once
// The race camera ("RaceCamera"): made with the garage and left with its
// object inactive until a race switches to it. Until then it follows and
// looks at the bike on the dyno.
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/scene.h"

namespace redline {

VirtualCamera& BuildRaceCamera(Scene& scene, Transform& bike);

}  // namespace redline
