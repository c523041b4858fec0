/*
 * Fills an environment object with one of three settings. Each builder first calls BuildTrack with
 * its colours and light, then adds its own shapes under the same object, so a copy of that object
 * carries everything. Sizes and places come from Scatter, which depends only on an index and a
 * salt: every build gives the same scenery, and different properties use different salts so that
 * height and position, say, do not vary together. SlotZ spreads things along the track, and
 * OnGround measures their height from the terrain instead of the road.
 */
#include "game/scenes/race_scenery.h"

#include <string>

#include "engine/graphics/light.h"
#include "game/scenes/race_environments.h"
#include "game/scenes/race_track.h"
#include "game/scenes/scene_shapes.h"

namespace redline {
namespace {

using Mesh = PrimitiveMesh;

// Roadside things are spread over this stretch: from behind the garage,
// which the camera sees at the start, to past where the bikes stop.
constexpr float kSceneryBackZ = -60.0f;
constexpr float kSceneryFrontZ = 400.0f;

// t is not clamped. Scatter gives values from 0 up to but not including 1, so the results stay
// between low and high.
float Between(float low, float high, float t) { return low + (high - low) * t; }

// Evenly along the stretch, each shifted within its own slot.
float SlotZ(int index, int count, int salt) {
  // With 14 objects a slot is 460 / 14 = 32.9 long. Keeping to the middle 70% of each slot leaves
  // neighbouring centres at least 0.3 of a slot apart, here 9.9. That is a distance between
  // centres, so wide shapes can still overlap.
  const float slot = (kSceneryFrontZ - kSceneryBackZ) / float(count);
  return kSceneryBackZ + slot * (float(index) + Between(0.15f, 0.85f, Scatter(index, salt)));
}

// The height is that of the object's origin. Shapes are centred on their origin, so one that
// stands on the ground passes half its own height.
Vector3 OnGround(float x, float height, float z) { return {x, kRaceGroundY + height, z}; }

// A glowing disc in the sky (sun or moon) where the race camera sees it.
void SkyDisc(GameObject& environment, const char* name, Color color, Vector3 at, float diameter) {
  AddShape(environment, name, Mesh::Sphere, Glow(std::string("Race") + name, color), {at, {}, Vector3(diameter)});
}

}  // namespace

// Adds 94 shapes to the track's 24, which makes 118 against kRaceEnvironmentMeshBudget: the sun, 3
// per cactus, 22 rocks, 9 mesas and 2 per pole.
void BuildDesertHighway(GameObject& environment) {
  BuildTrack(environment, {.ground = {0.86f, 0.70f, 0.47f, 1.0f},
                           .road = {0.25f, 0.24f, 0.24f, 1.0f},
                           .marking = {0.98f, 0.86f, 0.35f, 1.0f},
                           .gantry = {0.55f, 0.52f, 0.50f, 1.0f},
                           .banner = {0.85f, 0.25f, 0.10f, 1.0f},
                           .skyTop = {0.36f, 0.60f, 0.92f, 1.0f},
                           .skyBand = {0.58f, 0.76f, 0.96f, 1.0f},
                           .skyHorizon = {0.93f, 0.88f, 0.78f, 1.0f},
                           .sunColor = {1.0f, 0.93f, 0.80f, 1.0f},
                           .sunIntensity = 0.9f,
                           .sunTravel = {-0.55f, -0.75f, -0.35f},
                           .ambient = {0.40f, 0.36f, 0.32f, 1.0f}});
  // Only a picture of the sun. The light itself is the directional one set up by BuildTrack; it
  // travels towards -x and so falls on the faces turned to the race camera on the right.
  SkyDisc(environment, "SunDisc", {1.0f, 0.97f, 0.82f, 1.0f}, {-290.0f, 95.0f, 140.0f}, 30.0f);

  const Material cactus = Paint("DesertCactus", {0.30f, 0.52f, 0.26f, 1.0f}, 0.15f);
  constexpr int kCacti = 14;
  for (int i = 0; i < kCacti; ++i) {
    GameObject& plant = environment.CreateChild("Cactus" + std::to_string(i));
    const float height = Between(2.0f, 4.2f, Scatter(i, 1));
    // The plant object carries the place and the turn, so the trunk and arms below are laid out
    // around its foot and rotate together.
    plant.transform().localPosition = OnGround(Between(-26.0f, -6.0f, Scatter(i, 2)), 0.0f, SlotZ(i, kCacti, 3));
    plant.transform().SetLocalEulerAngles({0.0f, Between(0.0f, 360.0f, Scatter(i, 4)), 0.0f});
    AddShape(plant, "Trunk", Mesh::Cylinder, cactus, {{0.0f, 0.5f * height, 0.0f}, {}, {0.5f, height, 0.5f}});
    for (float side : {-1.0f, 1.0f}) {
      // Each arm has its own salt, so the two sit at different heights. An arm is 1.1 long and
      // reaches 1.0 above armY: on a trunk 2 high, with armY at 1.2, it ends at 2.2, above the
      // trunk.
      const float armY = height * Between(0.4f, 0.6f, Scatter(i, side < 0.0f ? 5 : 6));
      AddShape(plant, side < 0.0f ? "ArmLeft" : "ArmRight", Mesh::Cylinder, cactus,
               {{side * 0.5f, armY + 0.45f, 0.0f}, {}, {0.32f, 1.1f, 0.32f}});
    }
  }

  const Material rock = Paint("DesertRock", {0.66f, 0.45f, 0.32f, 1.0f}, 0.05f);
  constexpr int kRocks = 22;
  for (int i = 0; i < kRocks; ++i) {
    // A third of them low on the right verge; the rest on the left.
    const bool right = i % 3 == 0;
    const float size = right ? Between(0.3f, 0.7f, Scatter(i, 7)) : Between(0.6f, 2.4f, Scatter(i, 7));
    const float x = right ? Between(5.0f, 10.0f, Scatter(i, 8)) : Between(-40.0f, -5.5f, Scatter(i, 8));
    // The centre is 0.2 * size up but half the height is 0.4 * size, so the lowest quarter is sunk
    // in the ground and no gap shows under the round shape. The largest right-hand rock, size 0.7,
    // rises only 0.42.
    AddShape(environment, "Rock" + std::to_string(i), Mesh::Sphere, rock,
             {OnGround(x, 0.2f * size, SlotZ(i, kRocks, 9)),
              {0.0f, Between(0.0f, 180.0f, Scatter(i, 10)), 0.0f},
              {1.4f * size, 0.8f * size, size}});
  }

  // Flat-topped mesas on the far left, the desert's skyline.
  const Material mesa = Paint("DesertMesa", {0.76f, 0.44f, 0.30f, 1.0f}, 0.05f);
  constexpr int kMesas = 9;
  for (int i = 0; i < kMesas; ++i) {
    // Even the widest mesa at its nearest, centred on x = -120 and turned 20 degrees, stays beyond
    // x = -78, well clear of the rocks, which are centred no further out than -40.
    const float height = Between(18.0f, 45.0f, Scatter(i, 11));
    const float width = Between(30.0f, 70.0f, Scatter(i, 12));
    AddShape(environment, "Mesa" + std::to_string(i), Mesh::Box, mesa,
             {OnGround(Between(-240.0f, -120.0f, Scatter(i, 13)), 0.5f * height, SlotZ(i, kMesas, 14)),
              {0.0f, Between(-20.0f, 20.0f, Scatter(i, 15)), 0.0f},
              {width, height, Between(25.0f, 50.0f, Scatter(i, 16))}});
  }

  // Telegraph poles along the left verge.
  const Material wood = Paint("DesertPole", {0.42f, 0.30f, 0.20f, 1.0f}, 0.05f);
  constexpr int kPoles = 10;
  constexpr float kPoleHeight = 6.5f;
  for (int i = 0; i < kPoles; ++i) {
    GameObject& pole = environment.CreateChild("TelegraphPole" + std::to_string(i));
    // Ten steps of 46 make up the 460 of the stretch, with poles from z = -40 to 374. A change to
    // kPoles or to the stretch needs a new step as well.
    pole.transform().localPosition = OnGround(-8.0f, 0.0f, kSceneryBackZ + 46.0f * float(i) + 20.0f);
    AddShape(pole, "Pole", Mesh::Cylinder, wood, {{0.0f, 0.5f * kPoleHeight, 0.0f}, {}, {0.22f, kPoleHeight, 0.22f}});
    AddShape(pole, "CrossArm", Mesh::Box, wood, {{0.0f, kPoleHeight - 0.6f, 0.0f}, {}, {1.8f, 0.14f, 0.14f}});
  }
}

void BuildCityAtDusk(GameObject& environment) {
  BuildTrack(environment, {.ground = {0.27f, 0.27f, 0.29f, 1.0f},
                           .road = {0.17f, 0.17f, 0.19f, 1.0f},
                           .marking = {0.92f, 0.92f, 0.88f, 1.0f},
                           .gantry = {0.30f, 0.30f, 0.34f, 1.0f},
                           .banner = {0.15f, 0.55f, 0.85f, 1.0f},
                           .skyTop = {0.24f, 0.22f, 0.45f, 1.0f},
                           .skyBand = {0.72f, 0.40f, 0.44f, 1.0f},
                           .skyHorizon = {1.0f, 0.60f, 0.30f, 1.0f},
                           .sunColor = {1.0f, 0.58f, 0.32f, 1.0f},
                           .sunIntensity = 1.15f,
                           .sunTravel = {-0.80f, -0.28f, -0.52f},
                           .ambient = {0.30f, 0.25f, 0.36f, 1.0f}});

  // Pavements: kerbed slabs along both sides of the road.
  const Material pavement = Paint("CityPavement", {0.52f, 0.50f, 0.48f, 1.0f}, 0.1f);
  constexpr float kPavementWidth = 4.0f;
  constexpr float kPavementRise = 0.15f;
  const float length = kSceneryFrontZ - kSceneryBackZ;
  for (float side : {-1.0f, 1.0f}) {
    // The slab's centre lies half its width outside this edge, so its inner side meets the road
    // exactly. It reaches from 0.1 below the road surface to 0.15 above it, which leaves no slit
    // under the kerb.
    const float edge = side < 0.0f ? kRoadLeftX : kRoadRightX;
    AddShape(environment, side < 0.0f ? "PavementLeft" : "PavementRight", Mesh::Box, pavement,
             {{edge + side * 0.5f * kPavementWidth, kRaceRoadY + 0.5f * kPavementRise - 0.05f,
               0.5f * (kSceneryBackZ + kSceneryFrontZ)},
              {},
              {kPavementWidth, kPavementRise + 0.1f, length}});
  }

  // A street of blocks on the left with lit windows facing the road, and a
  // taller skyline behind it.
  const Color facades[] = {{0.36f, 0.33f, 0.40f, 1.0f}, {0.46f, 0.38f, 0.34f, 1.0f}, {0.30f, 0.34f, 0.42f, 1.0f},
                           {0.52f, 0.46f, 0.40f, 1.0f}};
  const Material windows = Glow("CityWindows", {1.0f, 0.80f, 0.45f, 1.0f});
  constexpr float kStreetFrontX = kRoadLeftX - kPavementWidth - 1.0f;
  float z = kSceneryBackZ;
  // The number of blocks is not fixed: each takes its width plus a gap, between 10.5 and 20 in
  // all, until z passes the end. The last block may reach up to 16 beyond the stretch.
  for (int i = 0; z < kSceneryFrontZ; ++i) {
    const float width = Between(9.0f, 16.0f, Scatter(i, 21));
    const float height = Between(7.0f, 24.0f, Scatter(i, 22));
    const float depth = Between(8.0f, 12.0f, Scatter(i, 23));
    GameObject& block = environment.CreateChild("Building" + std::to_string(i));
    // Depth runs along x and width along z. Moving the centre back by half the depth lines up
    // every front at kStreetFrontX, however deep the block is.
    block.transform().localPosition = OnGround(kStreetFrontX - 0.5f * depth, 0.0f, z + 0.5f * width);
    // Checker cells a metre wide read as rows of windows.
    AddShape(block, "Block", Mesh::Box,
             Paint("CityFacade" + std::to_string(i % 4), facades[i % 4], 0.15f, Material::Pattern::Checker, 1.0f),
             {{0.0f, 0.5f * height, 0.0f}, {}, {depth, height, width}});
    // Scatter stays below 1, so this gives 1, 2 or 3 rows.
    const int rows = 1 + int(Scatter(i, 24) * 3.0f);
    // Rows sit at 25%, 47% and 69% of the height. On the lowest block, 7 high, that is 1.54 apart,
    // enough for strips 0.9 tall. Each strip's back lies flush with the front wall. The index i *
    // 4 + row gives each row its own width, and stays unique only while there are at most 4 rows.
    for (int row = 0; row < rows; ++row)
      AddShape(block, "LitWindows" + std::to_string(row), Mesh::Box, windows,
               {{0.5f * depth + 0.05f, height * (0.25f + 0.22f * float(row)), 0.0f},
                {},
                {0.1f, 0.9f, width * Between(0.3f, 0.8f, Scatter(i * 4 + row, 25))}});
    z += width + Between(1.5f, 4.0f, Scatter(i, 26));
  }
  const Material skyline = Paint("CitySkyline", {0.22f, 0.20f, 0.30f, 1.0f}, 0.1f);
  constexpr int kTowers = 14;
  for (int i = 0; i < kTowers; ++i) {
    // Every tower is taller than the street's highest block, which stays within 24. Slots are 32.9
    // long, so neighbours up to 24 deep may overlap and merge into one outline.
    const float height = Between(35.0f, 90.0f, Scatter(i, 27));
    AddShape(environment, "Tower" + std::to_string(i), Mesh::Box, skyline,
             {OnGround(Between(-110.0f, -60.0f, Scatter(i, 28)), 0.5f * height, SlotZ(i, kTowers, 29)),
              {},
              {Between(14.0f, 24.0f, Scatter(i, 30)), height, Between(14.0f, 24.0f, Scatter(i, 31))}});
  }
  // With a radius of 17 the disc reaches x = -317, just inside the sky's wall at -320. A larger or
  // more distant one would be cut off by it.
  SkyDisc(environment, "SunDisc", {1.0f, 0.70f, 0.38f, 1.0f}, {-300.0f, 12.0f, 60.0f}, 34.0f);
}

// Adds 120 shapes to the track's 24, so 144 of the 150 in kRaceEnvironmentMeshBudget are taken
// before the two banner texts are counted. New scenery here has to replace something.
void BuildNightTrack(GameObject& environment) {
  BuildTrack(environment, {.ground = {0.07f, 0.15f, 0.07f, 1.0f},
                           .road = {0.13f, 0.13f, 0.14f, 1.0f},
                           .marking = {0.90f, 0.90f, 0.90f, 1.0f},
                           .gantry = {0.20f, 0.20f, 0.22f, 1.0f},
                           .banner = {0.90f, 0.15f, 0.12f, 1.0f},
                           .skyTop = {0.02f, 0.03f, 0.08f, 1.0f},
                           .skyBand = {0.04f, 0.06f, 0.14f, 1.0f},
                           .skyHorizon = {0.09f, 0.10f, 0.20f, 1.0f},
                           .sunColor = {0.55f, 0.62f, 0.90f, 1.0f},
                           .sunIntensity = 0.55f,
                           .sunTravel = {-0.50f, -0.70f, -0.50f},
                           .ambient = {0.16f, 0.18f, 0.28f, 1.0f}});
  SkyDisc(environment, "Moon", {0.92f, 0.94f, 1.0f, 1.0f}, {-285.0f, 90.0f, 160.0f}, 18.0f);
  const Material star = Glow("NightStar", {0.95f, 0.95f, 1.0f, 1.0f});
  // Stars are placed in world coordinates, not from the ground, and their ranges keep them inside
  // the sky box: x no further than -300 of 320, y below 240 of 260, z within -200 to 560.
  constexpr int kStars = 36;
  for (int i = 0; i < kStars; ++i)
    AddShape(environment, "Star" + std::to_string(i), Mesh::Sphere, star,
             {{Between(-300.0f, -200.0f, Scatter(i, 41)), Between(30.0f, 240.0f, Scatter(i, 42)),
               Between(-200.0f, 560.0f, Scatter(i, 43))},
              {},
              Vector3(Between(0.9f, 1.8f, Scatter(i, 44)))});

  // Red and white kerbs along both edges, a barrier on the left and a low
  // wall on the right: long boxes, one each.
  const float length = kSceneryFrontZ - kSceneryBackZ;
  const float middleZ = 0.5f * (kSceneryBackZ + kSceneryFrontZ);
  // A density of 1.0 gives a stripe and its gap 2 units of length, by the same 2 / period rule as
  // the track's centre dashes.
  const Material kerb = Paint("NightKerb", {0.85f, 0.14f, 0.12f, 1.0f}, 0.2f, Material::Pattern::Stripes, 1.0f);
  // Kerbs are 0.6 wide, so an offset of 0.3 puts their inner side on the road's edge. The name
  // comes from the sign of x, which works only while the road lies across x = 0.
  for (float x : {kRoadLeftX - 0.3f, kRoadRightX + 0.3f})
    AddShape(environment, x < 0.0f ? "KerbLeft" : "KerbRight", Mesh::Box, kerb,
             {{x, kRaceRoadY + 0.02f, middleZ}, {}, {0.6f, 0.1f, length}});
  const Material steel = Paint("NightBarrier", {0.62f, 0.64f, 0.68f, 1.0f}, 0.7f);
  // The rail covers heights 0.425 to 0.775 and the foot below it 0 to 0.44, so they overlap
  // slightly and no gap shows between them.
  AddShape(environment, "BarrierRail", Mesh::Box, steel,
           {{kRoadLeftX - 1.6f, kRaceRoadY + 0.6f, middleZ}, {}, {0.12f, 0.35f, length}});
  AddShape(environment, "BarrierFoot", Mesh::Box, Paint("NightBarrierFoot", {0.30f, 0.30f, 0.32f, 1.0f}, 0.2f),
           {{kRoadLeftX - 1.6f, kRaceRoadY + 0.22f, middleZ}, {}, {0.3f, 0.44f, length}});
  AddShape(environment, "WallRight", Mesh::Box, Paint("NightWall", {0.40f, 0.40f, 0.42f, 1.0f}, 0.1f),
           {{kRoadRightX + 1.5f, kRaceRoadY + 0.25f, middleZ}, {}, {0.4f, 0.5f, length}});

  // Street lamps over the left verge, each a point light over a pool of light
  // on the road (drawn: the road's few vertices cannot show the light's fall-off).
  const Material pole = Paint("NightLampPole", {0.25f, 0.25f, 0.28f, 1.0f}, 0.5f);
  const Material head = Glow("NightLampHead", {1.0f, 0.90f, 0.65f, 1.0f});
  const Material pool = Glow("NightLightPool", {0.36f, 0.32f, 0.24f, 1.0f});
  constexpr int kLamps = 14;
  constexpr float kLampSpacing = 30.0f;
  constexpr float kLampHeight = 7.0f;
  // The arm is 2.4 long, so its tip ends exactly above the road's left edge.
  constexpr float kLampX = kRoadLeftX - 2.4f;
  for (int i = 0; i < kLamps; ++i) {
    GameObject& lamp = environment.CreateChild("StreetLamp" + std::to_string(i));
    // The lamp's origin is at road height, not ground height, because the pool of light below is
    // measured from the road surface. Lamps run from z = -10 to 380.
    lamp.transform().localPosition = {kLampX, kRaceRoadY, -10.0f + kLampSpacing * float(i)};
    AddShape(lamp, "Pole", Mesh::Cylinder, pole, {{0.0f, 0.5f * kLampHeight, 0.0f}, {}, {0.2f, kLampHeight, 0.2f}});
    AddShape(lamp, "Arm", Mesh::Box, pole, {{1.2f, kLampHeight, 0.0f}, {}, {2.4f, 0.14f, 0.14f}});
    AddShape(lamp, "Head", Mesh::Box, head, {{2.3f, kLampHeight - 0.12f, 0.0f}, {}, {0.7f, 0.12f, 0.3f}});
    // The disc's underside is 0.015 above the road, so the two surfaces do not coincide and
    // flicker.
    AddShape(lamp, "LightPool", Mesh::Cylinder, pool, {{3.2f, 0.025f, 0.0f}, {}, {7.0f, 0.02f, 9.0f}});
    GameObject& bulb = lamp.CreateChild("LampLight");
    bulb.transform().localPosition = {2.3f, kLampHeight - 0.4f, 0.0f};
    auto& light = bulb.AddComponent<Light>();
    light.type = Light::Type::Point;
    light.color = {1.0f, 0.84f, 0.58f, 1.0f};
    light.intensity = 1.8f;
    // Less than half of kLampSpacing, so the lit spheres of neighbouring lamps never meet and no
    // point is reached by more than one. From 6.6 up, the light reaches about 12.3 along the road
    // each way.
    light.range = 14.0f;
  }

  // Dark pines beyond the barrier.
  const Material pine = Paint("NightPine", {0.04f, 0.10f, 0.06f, 1.0f}, 0.05f);
  constexpr int kPines = 22;
  for (int i = 0; i < kPines; ++i) {
    // Width follows height, so all pines keep one shape: one 10 high is 4 across.
    const float height = Between(6.0f, 12.0f, Scatter(i, 45));
    AddShape(environment, "Pine" + std::to_string(i), Mesh::Cone, pine,
             {OnGround(Between(-40.0f, -10.0f, Scatter(i, 46)), 0.5f * height, SlotZ(i, kPines, 47)),
              {},
              {0.4f * height, height, 0.4f * height}});
  }
}

}  // namespace redline
