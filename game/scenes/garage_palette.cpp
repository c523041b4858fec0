/*
 * Makes the garage's materials in two ways. The set and the bikes share one table, built on the
 * first request and then handed out by const reference, while paints that depend on a caller's
 * name and colour are made anew at each call and returned by value.
 */
#include "game/scenes/garage_palette.h"

#include <utility>

#include "game/scenes/scene_shapes.h"

namespace redline::palette {
namespace {

using Pattern = Material::Pattern;

// The designated initialisers must stand in the order in which Materials declares its fields, or
// the code won't compile, so a new material goes into the same place in both lists.
Materials MakeMaterials() {
  return {
      .darkMetal = Paint("DarkMetal", {0.20f, 0.20f, 0.22f, 1.0f}, 0.45f),
      .tyreRubber = Paint("TyreRubber", {0.06f, 0.06f, 0.07f, 1.0f}, 0.12f),
      .polished = Paint("Polished", {0.75f, 0.75f, 0.78f, 1.0f}, 0.9f, Pattern::Chrome, 2.0f),
      .rust = Paint("Rust", {0.47f, 0.32f, 0.22f, 1.0f}, 0.08f, Pattern::Rust, 6.0f),
      .shockSpring = Paint("ShockSpring", {0.95f, 0.35f, 0.08f, 1.0f}, 0.6f),
      .headlightLens = Glow("HeadlightLens", {1.0f, 0.95f, 0.75f, 1.0f}),
      .tailLight = Glow("TailLight", {1.0f, 0.12f, 0.08f, 1.0f}),
      .windscreen = Paint("Windscreen", {0.25f, 0.32f, 0.38f, 1.0f}, 1.0f),
      .floor = Paint("GarageFloor", {0.46f, 0.41f, 0.36f, 1.0f}, 0.3f, Pattern::Checker, 1.0f),
      .wall = Paint("GarageWall", {0.58f, 0.38f, 0.25f, 1.0f}, 0.05f),
      .sideWall = Paint("GarageSideWall", {0.64f, 0.44f, 0.29f, 1.0f}, 0.05f),
      .accentRed = Paint("AccentRed", {0.80f, 0.14f, 0.07f, 1.0f}, 0.5f),
      .deckSteel = Paint("DeckSteel", {0.22f, 0.22f, 0.24f, 1.0f}, 0.45f),
      .hazardStripes = Paint("HazardStripes", {1.0f, 0.78f, 0.05f, 1.0f}, 0.3f, Pattern::Stripes, 5.0f),
      .rollerSteel = Paint("RollerSteel", {0.62f, 0.62f, 0.65f, 1.0f}, 0.8f, Pattern::Stripes, 14.0f),
      .cabinetRed = Paint("CabinetRed", {0.78f, 0.10f, 0.07f, 1.0f}, 0.65f),
      .benchWood = Paint("BenchWood", {0.56f, 0.37f, 0.20f, 1.0f}, 0.15f),
      .pegboard = Paint("Pegboard", {0.46f, 0.31f, 0.19f, 1.0f}, 0.05f),
      .oilDrumOrange = Paint("OilDrumOrange", {0.95f, 0.45f, 0.08f, 1.0f}, 0.5f),
      .oilDrumBlue = Paint("OilDrumBlue", {0.18f, 0.30f, 0.48f, 1.0f}, 0.5f),
      .lampTube = Glow("LampTube", {1.0f, 0.90f, 0.70f, 1.0f}),
      .consoleScreen = Glow("ConsoleScreen", {1.0f, 0.45f, 0.10f, 1.0f}),
      .recordBoard = Paint("RecordBoard", {0.10f, 0.08f, 0.07f, 1.0f}, 0.2f),
  };
}

}  // namespace

const Materials& GarageMaterials() {
  // A function-local static is built on the first call, even with several threads calling, so
  // other files' static initialisers can use it too. The reference stays good until the program's
  // statics are destroyed.
  static const Materials materials = MakeMaterials();
  return materials;
}

// The conditional evaluates one branch only, so `name` is moved from once despite the two moves
// written here.
Material FittedPaint(std::string name, Color color, Finish finish) {
  return finish == Finish::Chrome ? Paint(std::move(name), color, 1.0f, Pattern::Chrome, 3.0f)
                                  : Paint(std::move(name), color, 0.9f);
}

Material EnemyPaint(std::string name, Color color) {
  return Paint(std::move(name), color, 0.85f);
}

}  // namespace redline::palette
