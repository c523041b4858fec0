#include "game/scenes/rider.h"

#include <cmath>
#include <string>

#include "game/scenes/bike_catalogue.h"
#include "game/scenes/scene_shapes.h"

namespace redline {
namespace {

using Mesh = PrimitiveMesh;

constexpr float kTorsoLength = 0.52f;
constexpr float kHelmetSize = 0.27f;
constexpr float kShoulderHalfWidth = 0.17f;
constexpr float kHipHalfWidth = 0.11f;
constexpr float kPegHeight = 0.27f;  // above the ground
constexpr float kPegHalfWidth = 0.2f;

Vector3 AboveGround(float x, float height, float z) { return {x, height - kBikeOriginAboveGround, z}; }

// Where the hands go: the middle of the handlebar, as the catalogue builds
// the steering (the fork's head leans back from the front axle by the rake).
Vector3 HandlebarCentre(const BikeDesign& d) {
  const float frontZ = 0.5f * d.wheelbase;
  const float rise = d.barHeight - 0.08f - d.frontRadius;
  const float headZ = frontZ - rise * std::tan(glm::radians(d.forkRakeDegrees));
  return AboveGround(0.0f, d.barHeight, headZ - 0.04f);
}

// A shape standing along its y axis from `from` to `to`, `width` x `depth` across.
void Limb(GameObject& rider, std::string name, Mesh mesh, const Material& material, Vector3 from, Vector3 to,
          float width, float depth) {
  const Vector3 along = to - from;
  MeshRenderer& shape =
      AddShape(rider, std::move(name), mesh, material, {0.5f * (from + to), {}, {width, glm::length(along), depth}});
  shape.transform().localRotation = Quaternion(Vector3{0.0f, 1.0f, 0.0f}, glm::normalize(along));
}

void Figure(GameObject& rider, const BikeDesign& d, const RiderSuit& suit) {
  const Material helmet = Paint("RiderHelmet", suit.helmet, 0.85f);
  const Material visor = Paint("RiderVisor", {0.05f, 0.05f, 0.08f, 1.0f}, 0.95f);
  const Material jacket = Paint("RiderJacket", suit.jacket, 0.35f);
  const Material trousers = Paint("RiderTrousers", suit.trousers, 0.2f);
  const Material gloves = Paint("RiderGloves", suit.gloves, 0.3f);

  const Vector3 bar = HandlebarCentre(d);
  const Vector3 hip = AboveGround(0.0f, d.seatHeight + 0.12f, d.seatZ - 0.12f * d.seatLength);
  // The torso leans from the hip toward a point above and behind the bar:
  // far over a low sport bar, upright behind a chopper's high one.
  const Vector3 aim = bar + Vector3(0.0f, 0.3f, -0.3f);
  const Vector3 lean = glm::normalize(aim - hip);
  const Vector3 neck = hip + kTorsoLength * lean;
  Limb(rider, "Torso", Mesh::Box, jacket, hip, neck, 0.34f, 0.22f);
  const Vector3 head = neck + Vector3(0.0f, 0.5f * kHelmetSize + 0.02f, 0.04f);
  AddShape(rider, "Helmet", Mesh::Sphere, helmet, {head, {}, Vector3(kHelmetSize)});
  AddShape(rider, "Visor", Mesh::Box, visor,
           {head + Vector3(0.0f, 0.0f, 0.11f), {}, {0.2f, 0.09f, 0.08f}});

  const bool forwardPegs = d.style == BikeStyle::Chopper;
  const float pegZ = forwardPegs ? 0.5f * d.wheelbase - 0.35f : hip.z + 0.12f;
  for (float side : {-1.0f, 1.0f}) {
    const char* s = side < 0.0f ? "Left" : "Right";
    const Vector3 shoulder = neck + Vector3(side * kShoulderHalfWidth, -0.06f, 0.0f);
    const Vector3 grip = bar + Vector3(side * (0.5f * d.barWidth - 0.06f), 0.0f, 0.0f);
    Limb(rider, std::string("Arm") + s, Mesh::Cylinder, jacket, shoulder, grip, 0.09f, 0.09f);
    AddShape(rider, std::string("Hand") + s, Mesh::Sphere, gloves, {grip, {}, Vector3(0.09f)});

    const Vector3 thighTop = hip + Vector3(side * kHipHalfWidth, 0.0f, 0.0f);
    const Vector3 peg = AboveGround(side * kPegHalfWidth, kPegHeight, pegZ);
    const Vector3 knee = forwardPegs ? Vector3(side * 0.2f, hip.y + 0.02f, hip.z + 0.4f)
                                     : Vector3(side * 0.2f, 0.5f * (hip.y + peg.y) + 0.16f, peg.z + 0.26f);
    Limb(rider, std::string("Thigh") + s, Mesh::Cylinder, trousers, thighTop, knee, 0.14f, 0.14f);
    Limb(rider, std::string("Shin") + s, Mesh::Cylinder, trousers, knee, peg, 0.11f, 0.11f);
    AddShape(rider, std::string("Boot") + s, Mesh::Box, gloves,
             {peg + Vector3(0.0f, 0.0f, 0.05f), {}, {0.09f, 0.08f, 0.2f}});
  }
}

}  // namespace

GameObject& BuildRider(GameObject& model, const BikeDesign& design, const RiderSuit& suit) {
  GameObject& rider = model.CreateChild("Rider");
  Figure(rider, design, suit);
  rider.AddComponent<Animator>().controller = kRiderController;
  return rider;
}

std::vector<Ref<Animator>> BuildBikerSkins(Scene& scene, const BikeDesigns& designs) {
  GameObject& root = scene.CreateObject("BikerSkinTemplates");
  root.SetActive(false);
  std::vector<Ref<Animator>> skins;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    GameObject& skin = root.CreateChild("BikerSkin" + std::to_string(i));
    // Built in the model's own units: seated as it is, at the model's origin.
    Figure(skin, designs[i], kEnemySuit);
    auto& animator = skin.AddComponent<Animator>();
    animator.controller = kRiderController;
    skins.push_back(animator.ref());
  }
  return skins;
}

}  // namespace redline
