#pragma once
// The garage's 3D set under "Garage": floor, walls, lamps and lights, the
// props, the dyno with its rollers, and the hanging board that carries the
// three record texts. About fifty meshes, lit by one shadow-casting key
// light, two warm lamps and the ambient light.
#include "engine/core/math.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene.h"

namespace redline {

// The top of the dyno's deck: the bike's tyres stand on it.
inline constexpr float kDynoDeckHeight = 0.16f;

// Where the garage stands in the world: back from the origin, so the race
// track runs from its open front (+z) without crossing it.
inline constexpr Vector3 kGarageOrigin{0.0f, 0.0f, -12.0f};
// Its square floor at y = 0, in the garage's own units: its side and the z
// of its centre (the dyno stands at 0), so it reaches 5.5 in front of the dyno.
inline constexpr float kGarageFloorSide = 12.0f;
inline constexpr float kGarageFloorCentreZ = -0.5f;
// The floor's back and front edges in the world.
inline constexpr float kGarageFloorBackZ = kGarageOrigin.z + kGarageFloorCentreZ - 0.5f * kGarageFloorSide;
inline constexpr float kGarageFloorFrontZ = kGarageOrigin.z + kGarageFloorCentreZ + 0.5f * kGarageFloorSide;

struct GarageSet {
  GameObject& garage;
  Transform& roller0;  // "DynoRoller0" and "DynoRoller1": turned about their x axis by the dyno
  Transform& roller1;
  TextMesh& topSpeedText;
  TextMesh& accel0to60Text;
  TextMesh& accel60to120Text;
};

GarageSet BuildGarageSet(Scene& scene);

}  // namespace redline
