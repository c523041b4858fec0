#include "game/scenes/race_track.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/graphics/light.h"
#include "engine/graphics/text_mesh.h"
#include "game/scenes/race_environments.h"
#include "game/scenes/scene_shapes.h"

namespace redline {
namespace {

using Mesh = PrimitiveMesh;

constexpr float kRoadLength = kRaceRoadEndZ - kRaceRoadStartZ;
constexpr float kRoadMiddleZ = 0.5f * (kRaceRoadStartZ + kRaceRoadEndZ);
constexpr float kRoadMiddleX = 0.5f * (kRoadLeftX + kRoadRightX);
constexpr float kRoadWidth = kRoadRightX - kRoadLeftX;
constexpr float kRoadThickness = 0.1f;
// Markings stand proud of the road by this much, so the depth buffer keeps
// them on top far down the track.
constexpr float kMarkingRise = 0.03f;
constexpr float kMarkingWidth = 0.15f;
constexpr float kDashPeriod = 4.0f;  // metres: a dash and its gap

// The world the camera sees, centred on the track: everything stays inside
// the camera's far plane from either end of the run.
constexpr float kWorldHalfWidth = 320.0f;
constexpr float kWorldBackZ = -220.0f;
constexpr float kWorldFrontZ = 580.0f;
constexpr float kWorldMiddleZ = 0.5f * (kWorldBackZ + kWorldFrontZ);
constexpr float kWorldLength = kWorldFrontZ - kWorldBackZ;
constexpr float kSkyHeight = 260.0f;
constexpr float kSkyBottom = -50.0f;  // well under the ground, so its floor never shows through
constexpr float kSkyBandHeight = 45.0f;
constexpr float kSkyHorizonHeight = 14.0f;

// The garage's floor, moved back in front of the track.
constexpr float kGarageHalfWidth = 0.5f * kGarageFloorSide;
constexpr float kGarageBackZ = kGarageFloorBackZ;
constexpr float kGarageFrontZ = kGarageFloorFrontZ;
// The step from the floor to the road: a short slope over the lanes.
constexpr float kStepRun = 0.4f;

void Ground(GameObject& environment, const TrackLook& look) {
  AddShape(environment, "Ground", Mesh::Box, Paint("RaceGround", look.ground, 0.05f),
           {{0.0f, kRaceGroundY - 0.1f, kWorldMiddleZ}, {}, {2.0f * kWorldHalfWidth, 0.2f, kWorldLength}});
  // The garage stands on a plinth; its top hides under the garage's floor.
  constexpr float kPlinthTop = -0.05f;
  AddShape(environment, "GaragePlinth", Mesh::Box, Paint("RacePlinth", {0.32f, 0.31f, 0.30f, 1.0f}, 0.1f),
           {{0.0f, 0.5f * (kPlinthTop + kRaceGroundY), 0.5f * (kGarageBackZ + kGarageFrontZ)},
            {},
            {2.0f * kGarageHalfWidth, kPlinthTop - kRaceGroundY, kGarageFrontZ - kGarageBackZ}});
  const float drop = -kRaceRoadY;
  const float slope = std::sqrt(kStepRun * kStepRun + drop * drop);
  const float pitch = glm::degrees(std::atan2(drop, kStepRun));
  const float half = 0.5f * kRoadThickness;
  const Vector3 topMiddle{kRoadMiddleX, 0.5f * kRaceRoadY, kGarageFrontZ + 0.5f * kStepRun};
  const Vector3 up{0.0f, std::cos(glm::radians(pitch)), std::sin(glm::radians(pitch))};
  AddShape(environment, "GarageStep", Mesh::Box, Paint("RaceStep", look.road, 0.1f),
           {topMiddle - half * up, {pitch, 0.0f, 0.0f}, {kRoadWidth, kRoadThickness, slope}});
}

void Road(GameObject& environment, const TrackLook& look) {
  AddShape(environment, "Road", Mesh::Box, Paint("RaceRoad", look.road, 0.12f),
           {{kRoadMiddleX, kRaceRoadY - 0.5f * kRoadThickness, kRoadMiddleZ},
            {},
            {kRoadWidth, kRoadThickness, kRoadLength}});
  const float markingY = kRaceRoadY + 0.5f * kMarkingRise;
  const Material marking = Paint("RaceMarking", look.marking, 0.2f);
  for (float x : {kRoadLeftX + 0.3f, kRoadRightX - 0.3f})
    AddShape(environment, x < 0.0f ? "EdgeLineLeft" : "EdgeLineRight", Mesh::Box, marking,
             {{x, markingY, kRoadMiddleZ}, {}, {kMarkingWidth, kMarkingRise, kRoadLength}});
  // One long box for the dashes: the stripe pattern cuts it along its length.
  AddShape(environment, "CentreDashes", Mesh::Box,
           Paint("RaceDashes", look.marking, 0.2f, Material::Pattern::Stripes, 2.0f / kDashPeriod),
           {{0.5f * (kPlayerLaneX + kEnemyLaneX), markingY, kRoadMiddleZ},
            {},
            {kMarkingWidth, kMarkingRise, kRoadLength}});
  AddShape(environment, "StartLine", Mesh::Box, marking,
           {{kRoadMiddleX, markingY, kRaceStartLineZ}, {}, {kRoadWidth, kMarkingRise, 0.5f}});
  AddShape(environment, "FinishLine", Mesh::Box,
           Paint("RaceFinishLine", {0.95f, 0.95f, 0.95f, 1.0f}, 0.2f, Material::Pattern::Stripes, 2.5f),
           {{kRoadMiddleX, markingY, kRaceFinishLineZ}, {}, {kRoadWidth, kMarkingRise, 1.4f}});
}

// A post on the left and a beam over the road: nothing stands on the right,
// between the race camera and the player's bike.
void Gantry(GameObject& environment, const TrackLook& look, const char* name, float z, const char* words) {
  GameObject& gantry = environment.CreateChild(name);
  gantry.transform().localPosition = {0.0f, kRaceRoadY, z};
  constexpr float kPostX = kRoadLeftX - 0.8f;
  constexpr float kBeamY = 5.6f;
  constexpr float kBeamEndX = kRoadRightX + 0.2f;
  const Material metal = Paint(std::string(name) + "Metal", look.gantry, 0.5f);
  AddShape(gantry, "Post", Mesh::Box, metal, {{kPostX, 0.5f * kBeamY, 0.0f}, {}, {0.35f, kBeamY, 0.35f}});
  AddShape(gantry, "Beam", Mesh::Box, metal,
           {{0.5f * (kPostX + kBeamEndX), kBeamY, 0.0f}, {}, {kBeamEndX - kPostX, 0.3f, 0.3f}});
  AddShape(gantry, "Banner", Mesh::Box, Glow(std::string(name) + "Banner", look.banner),
           {{kRoadMiddleX, kBeamY - 0.6f, 0.0f}, {}, {kRoadWidth - 0.6f, 0.9f, 0.08f}});
  // Read from the race camera, which looks back down the track (along -z).
  GameObject& text = gantry.CreateChild("BannerText");
  text.transform().localPosition = {kRoadMiddleX, kBeamY - 0.6f, 0.06f};
  text.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto& mesh = text.AddComponent<TextMesh>();
  mesh.text = words;
  mesh.color = look.marking;
  mesh.characterSize = 0.6f;
}

// An inside-out box around the whole world (a mirrored scale turns its faces
// inward), and two bands of lighter sky along its walls near the horizon.
void Sky(GameObject& environment, const TrackLook& look) {
  GameObject& sky = environment.CreateChild("Sky");
  AddShape(sky, "SkyDome", Mesh::Box, Glow("RaceSky", look.skyTop),
           {{0.0f, 0.5f * (kSkyHeight + kSkyBottom), kWorldMiddleZ},
            {},
            {-2.0f * kWorldHalfWidth, kSkyHeight - kSkyBottom, kWorldLength}});
  struct Band {
    const char* name;
    float height;
    float inset;
    Color color;
  };
  for (const Band& band : {Band{"SkyBand", kSkyBandHeight, 2.0f, look.skyBand},
                           Band{"SkyHorizon", kSkyHorizonHeight, 4.0f, look.skyHorizon}}) {
    const Material glow = Glow(std::string("Race") + band.name, band.color);
    const float y = kRaceGroundY + 0.5f * band.height;
    const float sideX = kWorldHalfWidth - band.inset;
    const float endZ = 0.5f * kWorldLength - band.inset;
    for (float side : {-1.0f, 1.0f}) {
      const std::string suffix = side < 0.0f ? "Left" : "Right";
      AddShape(sky, band.name + suffix, Mesh::Box, glow,
               {{side * sideX, y, kWorldMiddleZ}, {}, {1.0f, band.height, kWorldLength}});
      AddShape(sky, band.name + (side < 0.0f ? std::string("Back") : std::string("Front")), Mesh::Box, glow,
               {{0.0f, y, kWorldMiddleZ + side * endZ}, {}, {2.0f * kWorldHalfWidth, band.height, 1.0f}});
    }
  }
}

void Lights(GameObject& environment, const TrackLook& look) {
  GameObject& sunObject = environment.CreateChild("Sun");
  sunObject.transform().localPosition = {0.0f, 40.0f, 0.0f};
  sunObject.transform().localRotation = Quaternion(Vector3{0.0f, 0.0f, 1.0f}, glm::normalize(look.sunTravel));
  auto& sun = sunObject.AddComponent<Light>();
  sun.type = Light::Type::Directional;
  sun.color = look.sunColor;
  sun.intensity = look.sunIntensity;
  sun.priority = kRaceLightPriority;
  // No ground shadows out here: the renderer lays them on the garage's floor height.
  sun.castsShadows = false;
  auto& ambient = environment.CreateChild("SkyLight").AddComponent<AmbientLight>();
  ambient.color = look.ambient;
  ambient.priority = kRaceLightPriority;
}

}  // namespace

void BuildTrack(GameObject& environment, const TrackLook& look) {
  Ground(environment, look);
  Road(environment, look);
  Gantry(environment, look, "StartGantry", kRaceStartLineZ, "START");
  Gantry(environment, look, "FinishGantry", kRaceFinishLineZ, "FINISH");
  Sky(environment, look);
  Lights(environment, look);
  for (MeshRenderer* shape : environment.GetComponentsInChildren<MeshRenderer>(true)) shape->castShadows = false;
}

float Scatter(int index, int salt) {
  auto bits = std::uint32_t(index) * 747796405u + std::uint32_t(salt) * 2891336453u + 1u;
  bits ^= bits >> 16;
  bits *= 0x7feb352du;
  bits ^= bits >> 15;
  bits *= 0x846ca68bu;
  bits ^= bits >> 16;
  return float(bits >> 8) / float(1u << 24);
}

}  // namespace redline
