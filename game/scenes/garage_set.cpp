/*
 * Builds the garage as a tree of primitive shapes under one root object. The room, lights, props
 * and dyno are added in turn, each placed in the garage's own units, so the root's position moves
 * the whole set. The hanging board comes next, and a last pass over the finished tree switches off
 * shadows by shape name. What must change later, the two rollers and the three record texts, goes
 * back to the caller as references to objects in the scene.
 */
#include "game/scenes/garage_set.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/graphics/light.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/garage_palette.h"
#include "game/scenes/scene_shapes.h"

namespace redline {
namespace {

using Mesh = PrimitiveMesh;

// The spacing must exceed twice the radius, or the rollers would cut into each other: 0.4 against
// 0.18 leaves a gap of 0.22.
constexpr float kRollerRadius = 0.09f;
constexpr float kRollerSpacing = 0.4f;  // between the two rollers under the back wheel
// The garage camera looks across the bike from its front left; texts and
// the sign turn to face that way.
constexpr float kViewYawDegrees = 129.3f;

using Looks = palette::Materials;

// Walls stand at the back (-z) and right (+x) only, leaving open the sides the camera looks in
// from. They are 3.2 high and centred at 1.6, so they start at the floor.
void Room(GameObject& garage, const Looks& looks) {
  AddShape(garage, "Floor", Mesh::Plane, looks.floor,
           {{0.0f, 0.0f, kGarageFloorCentreZ}, {}, {kGarageFloorSide, 1.0f, kGarageFloorSide}});
  AddShape(garage, "BackWall", Mesh::Box, looks.wall, {{0.0f, 1.6f, -2.7f}, {}, {8.0f, 3.2f, 0.2f}});
  AddShape(garage, "SideWall", Mesh::Box, looks.sideWall, {{2.7f, 1.6f, 0.0f}, {}, {0.2f, 3.2f, 6.0f}});
  // The wall's inner face is at -2.7 + 0.1 = -2.6 and the stripe spans -2.6 to -2.58, so it stands
  // 0.02 proud of the wall instead of flickering in the same plane.
  AddShape(garage, "BackWallStripe", Mesh::Box, looks.accentRed,
           {{0.0f, 1.05f, -2.59f}, {}, {8.0f, 0.14f, 0.02f}});
  AddShape(garage, "SideWallStripe", Mesh::Box, looks.accentRed,
           {{2.59f, 1.05f, 0.0f}, {}, {0.02f, 0.14f, 6.0f}});
  GameObject& sign = garage.CreateChild("GarageSign");
  sign.transform().localPosition = {2.58f, 2.2f, -1.3f};
  // A text is read from its -z side; a yaw of 90 degrees turns that side to -x, from the side wall
  // into the room.
  sign.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  auto& text = sign.AddComponent<TextMesh>();
  text.text = "REDLINE GARAGE";
  text.color = palette::kSignOrange;
  text.characterSize = 0.26f;
}

void Lights(GameObject& garage, const Looks& looks) {
  GameObject& key = garage.CreateChild("KeyLight");
  key.transform().localPosition = {-2.0f, 4.0f, 2.0f};
  // A directional light shines along its rotation, so these angles set the shadows' direction and
  // the position above has no effect on them.
  key.transform().SetLocalEulerAngles({55.0f, 130.0f, 0.0f});
  auto& sun = key.AddComponent<Light>();
  sun.type = Light::Type::Directional;
  sun.color = {1.0f, 0.95f, 0.86f, 1.0f};
  sun.intensity = 0.9f;
  sun.castsShadows = true;
  garage.CreateChild("AmbientLight").AddComponent<AmbientLight>().color = {0.34f, 0.27f, 0.22f, 1.0f};

  const Vector3 lamps[] = {{0.3f, 2.55f, -1.5f}, {1.6f, 2.55f, 0.5f}};
  // Both lamps use the same child names, so one entry in the no-shadow list covers the pair. The
  // point light sits at the lamp's origin, inside the tube, which spans -0.03 to 0.01 and meets
  // the shade's underside.
  for (int i = 0; i < 2; ++i) {
    GameObject& lamp = garage.CreateChild(i == 0 ? "CeilingLamp0" : "CeilingLamp1");
    lamp.transform().localPosition = lamps[i];
    AddShape(lamp, "LampShade", Mesh::Box, looks.darkMetal, {{0.0f, 0.04f, 0.0f}, {}, {0.95f, 0.06f, 0.24f}});
    AddShape(lamp, "LampTube", Mesh::Box, looks.lampTube, {{0.0f, -0.01f, 0.0f}, {}, {0.85f, 0.04f, 0.12f}});
    auto& light = lamp.AddComponent<Light>();
    light.type = Light::Type::Point;
    light.color = {1.0f, 0.72f, 0.42f, 1.0f};
    light.intensity = 1.2f;
    light.range = 6.0f;
  }
}

// Props made of several shapes hang from a parent at floor level, so moving one means changing the
// parent's position alone.
void Props(GameObject& garage, const Looks& looks) {
  GameObject& cabinet = garage.CreateChild("ToolCabinet");
  cabinet.transform().localPosition = {0.9f, 0.0f, -2.33f};
  AddShape(cabinet, "CabinetBody", Mesh::Box, looks.cabinetRed,
           {{0.0f, 0.55f, 0.0f}, {}, {1.1f, 1.1f, 0.5f}});
  // The strips lie at heights 0.32, 0.59 and 0.86. The cabinet's front is at z 0.25, so each is
  // sunk 0.005 into it and shows 0.015.
  for (int drawer = 0; drawer < 3; ++drawer)
    AddShape(cabinet, "Drawer" + std::to_string(drawer), Mesh::Box, looks.darkMetal,
             {{0.0f, 0.32f + 0.27f * float(drawer), 0.255f}, {}, {0.9f, 0.03f, 0.02f}});
  AddShape(cabinet, "ToolChest", Mesh::Box, looks.cabinetRed,
           {{0.0f, 1.28f, -0.02f}, {}, {1.0f, 0.34f, 0.44f}});

  GameObject& tyres = garage.CreateChild("TyreStack");
  tyres.transform().localPosition = {-0.2f, 0.0f, -2.1f};
  for (int tyre = 0; tyre < 3; ++tyre)
    AddShape(
        tyres, "StackedTyre" + std::to_string(tyre), Mesh::Torus, looks.tyreRubber,
        {{0.0f, 0.11f + 0.22f * float(tyre), 0.0f}, {0.0f, 20.0f * float(tyre), 0.0f}, {0.75f, 0.9f, 0.75f}});

  GameObject& bench = garage.CreateChild("Workbench");
  bench.transform().localPosition = {2.25f, 0.0f, -0.4f};
  AddShape(bench, "BenchTop", Mesh::Box, looks.benchWood, {{0.0f, 0.9f, 0.0f}, {}, {0.7f, 0.08f, 1.8f}});
  // The legs reach 0.86, the underside of the bench top (0.9 - 0.04). The vice and toolbox below
  // rest on its upper face at 0.94, so a change of bench height has to move them all.
  for (float z : {-0.82f, 0.82f})
    AddShape(bench, z < 0.0f ? "BenchLegBack" : "BenchLegFront", Mesh::Box, looks.darkMetal,
             {{0.0f, 0.43f, z}, {}, {0.6f, 0.86f, 0.06f}});
  AddShape(bench, "Vice", Mesh::Box, looks.darkMetal, {{-0.18f, 1.0f, -0.55f}, {}, {0.14f, 0.12f, 0.22f}});
  AddShape(bench, "Toolbox", Mesh::Box, looks.accentRed, {{0.0f, 1.03f, 0.4f}, {}, {0.3f, 0.18f, 0.46f}});
  AddShape(bench, "Pegboard", Mesh::Box, looks.pegboard, {{0.32f, 1.6f, 0.0f}, {}, {0.04f, 0.8f, 1.6f}});

  GameObject& drum = garage.CreateChild("OilDrum");
  drum.transform().localPosition = {2.2f, 0.0f, -1.85f};
  AddShape(drum, "DrumBody", Mesh::Cylinder, looks.oilDrumOrange,
           {{0.0f, 0.43f, 0.0f}, {}, {0.56f, 0.86f, 0.56f}});
  for (float y : {0.22f, 0.66f})
    AddShape(drum, y < 0.5f ? "DrumRimLow" : "DrumRimHigh", Mesh::Torus, looks.darkMetal,
             {{0.0f, y, 0.0f}, {}, {0.6f, 0.25f, 0.6f}});
  AddShape(garage, "OilDrumBlue", Mesh::Cylinder, looks.oilDrumBlue,
           {{1.78f, 0.43f, -2.3f}, {}, {0.54f, 0.86f, 0.54f}});
}

// Refers to transforms that belong to the scene's roller objects; it owns nothing.
struct DynoRollers {
  Transform& roller0;
  Transform& roller1;
};

// Builds the dyno around the garage's origin and returns the roller transforms. Heights follow
// from kDynoDeckHeight, so the rollers, edges and chock move with the deck.
DynoRollers Dyno(GameObject& garage, const Looks& looks) {
  GameObject& dyno = garage.CreateChild("Dyno");
  constexpr float kDeckBack = -1.45f;
  constexpr float kDeckFront = 1.5f;
  constexpr float kDeckLength = kDeckFront - kDeckBack;
  constexpr float kDeckMiddle = 0.5f * (kDeckFront + kDeckBack);
  AddShape(dyno, "DynoDeck", Mesh::Box, looks.deckSteel,
           {{0.0f, 0.5f * kDynoDeckHeight, kDeckMiddle}, {}, {1.2f, kDynoDeckHeight, kDeckLength}});
  for (float x : {-0.55f, 0.55f})
    AddShape(dyno, x < 0.0f ? "HazardEdgeLeft" : "HazardEdgeRight", Mesh::Box, looks.hazardStripes,
             {{x, kDynoDeckHeight + 0.005f, kDeckMiddle}, {}, {0.1f, 0.01f, kDeckLength}});
  // This strip is 1.0 wide to fit between the side strips, whose inner edges are at -0.5 and 0.5;
  // overlapping tops would flicker.
  AddShape(dyno, "HazardEdgeFront", Mesh::Box, looks.hazardStripes,
           {{0.0f, kDynoDeckHeight + 0.005f, kDeckFront - 0.05f}, {}, {1.0f, 0.01f, 0.1f}});

  // The back wheel rests in the cradle between the two rollers, touching
  // both, with its lowest point level with the deck.
  const float reach = kBackWheelRadius + kRollerRadius;
  const float half = 0.5f * kRollerSpacing;
  // The wheel's centre is one wheel radius above the deck and `reach` from each roller's centre,
  // which lies `half` to the side, so Pythagoras gives the drop between them. With a wheel radius
  // of 0.31, reach is 0.4, the drop is 0.346 and rollerY is 0.124. `reach` must not be less than
  // `half`, or the root is NaN.
  const float rollerY = kDynoDeckHeight + kBackWheelRadius - std::sqrt(reach * reach - half * half);
  Transform* rollers[2] = {};
  for (int i = 0; i < 2; ++i) {
    GameObject& roller = dyno.CreateChild(i == 0 ? "DynoRoller0" : "DynoRoller1");
    // The roller object itself stays unrotated and unscaled, keeping its x axis along the axle;
    // the quarter turn that lays the cylinder on its side is on the drum child.
    roller.transform().localPosition = {0.0f, rollerY, kDynoCradleZ + (i == 0 ? -half : half)};
    // Children of the roller, so they turn with it about its x axis.
    AddShape(roller, "RollerDrum", Mesh::Cylinder, looks.rollerSteel,
             {{}, {0.0f, 0.0f, 90.0f}, {2.0f * kRollerRadius, 0.9f, 2.0f * kRollerRadius}});
    // Half sunk into the drum's surface and off its axis, the mark goes round with the roller and
    // makes the turning visible.
    AddShape(roller, "RollerMark", Mesh::Box, looks.accentRed,
             {{0.0f, kRollerRadius, 0.0f}, {}, {0.92f, 0.02f, 0.04f}});
    rollers[i] = &roller.transform();
  }

  // The front wheel stands in a chock: two cheeks and a stop beyond the
  // longest bike's wheel.
  GameObject& chock = dyno.CreateChild("WheelChock");
  chock.transform().localPosition = {0.0f, kDynoDeckHeight, 0.86f};
  for (float x : {-0.1f, 0.1f})
    AddShape(chock, x < 0.0f ? "ChockCheekLeft" : "ChockCheekRight", Mesh::Box, looks.accentRed,
             {{x, 0.1f, 0.0f}, {}, {0.04f, 0.2f, 0.56f}});
  AddShape(chock, "ChockStop", Mesh::Box, looks.accentRed, {{0.0f, 0.09f, 0.56f}, {}, {0.24f, 0.18f, 0.05f}});

  GameObject& console = dyno.CreateChild("DynoConsole");
  console.transform().localPosition = {1.05f, 0.0f, -1.35f};
  // The screen is on the console's +z face, while the record texts read from -z, hence the extra
  // half turn to face the same camera.
  console.transform().SetLocalEulerAngles({0.0f, kViewYawDegrees + 180.0f, 0.0f});
  AddShape(console, "ConsoleStand", Mesh::Box, looks.deckSteel,
           {{0.0f, 0.55f, 0.0f}, {}, {0.34f, 1.1f, 0.22f}});
  AddShape(console, "ConsoleScreen", Mesh::Box, looks.consoleScreen,
           {{0.0f, 0.85f, 0.115f}, {}, {0.26f, 0.18f, 0.01f}});
  return {*rollers[0], *rollers[1]};
}

// Adds one line to the board, 0.03 towards the reader so that it clears the panel's face at
// -0.015. The string is left for the holder of the returned reference to set.
TextMesh& RecordText(GameObject& board, std::string name, float height, Color color) {
  GameObject& object = board.CreateChild(std::move(name));
  object.transform().localPosition = {0.0f, height, -0.03f};
  auto& text = object.AddComponent<TextMesh>();
  text.color = color;
  text.characterSize = 0.14f;
  return text;
}

}  // namespace

GarageSet BuildGarageSet(Scene& scene) {
  GameObject& garage = scene.CreateObject("Garage");
  garage.transform().localPosition = kGarageOrigin;
  const Looks& looks = palette::GarageMaterials();
  Room(garage, looks);
  Lights(garage, looks);
  Props(garage, looks);
  DynoRollers rollers = Dyno(garage, looks);

  // Hung from the ceiling above the dyno, turned to the camera: the texts
  // face -z, the way a camera looking along +z reads them.
  GameObject& board = garage.CreateChild("RecordBoard");
  board.transform().localPosition = {0.0f, 2.05f, 0.0f};
  board.transform().SetLocalEulerAngles({0.0f, kViewYawDegrees, 0.0f});
  AddShape(board, "BoardPanel", Mesh::Box, looks.recordBoard, {{}, {}, {1.75f, 0.66f, 0.03f}});
  // The cords run from the panel's top edge at 0.33 up to 1.47, which is 3.52 above the floor and
  // past the top of the walls.
  for (float x : {-0.7f, 0.7f})
    AddShape(board, x < 0.0f ? "BoardCordLeft" : "BoardCordRight", Mesh::Box, looks.darkMetal,
             {{x, 0.9f, 0.0f}, {}, {0.015f, 1.14f, 0.015f}});
  TextMesh& topSpeed = RecordText(board, "TopSpeedText", 0.2f, palette::kRecordOrange);
  TextMesh& accel0to60 = RecordText(board, "Accel0to60Text", 0.0f, palette::kRecordCream);
  TextMesh& accel60to120 = RecordText(board, "Accel60to120Text", -0.2f, palette::kRecordCream);

  // The room itself, the lamps and what hangs in the air throw no floor
  // shadow: only things standing on the floor do, which is what reads (and
  // what software GL can afford).
  constexpr std::string_view kNoShadow[] = {"Floor",          "BackWall",       "SideWall", "BackWallStripe",
                                            "SideWallStripe", "LampShade",      "LampTube", "BoardPanel",
                                            "BoardCordLeft",  "BoardCordRight", "DynoDeck"};
  // This must come after all shapes are added, since it reaches only those already in the tree.
  // Names are matched exactly, so renaming a listed shape without changing the list leaves its
  // shadow setting untouched.
  for (MeshRenderer* shape : garage.GetComponentsInChildren<MeshRenderer>(true))
    if (std::ranges::find(kNoShadow, shape->gameObject().name()) != std::end(kNoShadow))
      shape->castShadows = false;
  // The values fill GarageSet in field order; swapping two rollers or two texts would still
  // compile, because their types are the same.
  return {garage, rollers.roller0, rollers.roller1, topSpeed, accel0to60, accel60to120};
}

}  // namespace redline
