#include "game/scenes/rider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/engine.h"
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
// Standing on the pegs lifts the hip by this much and a little forward.
constexpr Vector3 kStandingRise{0.0f, 0.28f, 0.06f};
constexpr float kStandUpSeconds = 0.25f;  // from seated to standing, or back

Vector3 AboveGround(float x, float height, float z) { return {x, height - kBikeOriginAboveGround, z}; }

// Where the hands go: the middle of the handlebar, as the catalogue builds
// the steering (the fork's head leans back from the front axle by the rake).
Vector3 HandlebarCentre(const BikeDesign& d) {
  const float frontZ = 0.5f * d.wheelbase;
  const float rise = d.barHeight - 0.08f - d.frontRadius;
  const float headZ = frontZ - rise * std::tan(glm::radians(d.forkRakeDegrees));
  return AboveGround(0.0f, d.barHeight, headZ - 0.04f);
}

enum class Cloth { Helmet, Visor, Jacket, Trousers, Gloves };

struct Shape {
  std::string name;
  Mesh mesh;
  Cloth cloth;
  RiderPose::Pose pose;
};

Shape Solid(std::string name, Mesh mesh, Cloth cloth, Vector3 at, Vector3 size) {
  return {std::move(name), mesh, cloth, {at, Quaternion(1.0f, 0.0f, 0.0f, 0.0f), size}};
}

// A shape standing along its y axis from `from` to `to`, `width` x `depth` across.
Shape Limb(std::string name, Mesh mesh, Cloth cloth, Vector3 from, Vector3 to, float width, float depth) {
  const Vector3 along = to - from;
  return {std::move(name), mesh, cloth,
          {0.5f * (from + to), Quaternion(Vector3{0.0f, 1.0f, 0.0f}, glm::normalize(along)),
           {width, glm::length(along), depth}}};
}

// The figure's shapes in model units, seated or standing on the pegs. Both
// poses list the same shapes in the same order.
std::vector<Shape> Figure(const BikeDesign& d, bool standing) {
  const Vector3 bar = HandlebarCentre(d);
  Vector3 hip = AboveGround(0.0f, d.seatHeight + 0.12f, d.seatZ - 0.12f * d.seatLength);
  // The torso leans from the hip toward a point above and behind the bar:
  // far over a low sport bar, upright behind a chopper's high one; standing,
  // it straightens up.
  Vector3 lean = glm::normalize(bar + Vector3(0.0f, 0.3f, -0.3f) - hip);
  if (standing) {
    hip += kStandingRise;
    lean = glm::normalize(lean + Vector3(0.0f, 0.8f, 0.0f));
  }
  const Vector3 neck = hip + kTorsoLength * lean;
  const Vector3 head = neck + Vector3(0.0f, 0.5f * kHelmetSize + 0.02f, 0.04f);
  std::vector<Shape> shapes = {
      Limb("Torso", Mesh::Box, Cloth::Jacket, hip, neck, 0.34f, 0.22f),
      Solid("Helmet", Mesh::Sphere, Cloth::Helmet, head, Vector3(kHelmetSize)),
      Solid("Visor", Mesh::Box, Cloth::Visor, head + Vector3(0.0f, 0.0f, 0.11f), {0.2f, 0.09f, 0.08f}),
  };
  const bool forwardPegs = d.style == BikeStyle::Chopper;
  const float pegZ = forwardPegs ? 0.5f * d.wheelbase - 0.35f
                                 : AboveGround(0.0f, 0.0f, d.seatZ - 0.12f * d.seatLength).z + 0.12f;
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    const Vector3 shoulder = neck + Vector3(side * kShoulderHalfWidth, -0.06f, 0.0f);
    const Vector3 grip = bar + Vector3(side * (0.5f * d.barWidth - 0.06f), 0.0f, 0.0f);
    const Vector3 thighTop = hip + Vector3(side * kHipHalfWidth, 0.0f, 0.0f);
    const Vector3 peg = AboveGround(side * kPegHalfWidth, kPegHeight, pegZ);
    // Bent forward over the pegs; nearly straight when standing.
    const Vector3 knee = forwardPegs ? Vector3(side * 0.2f, hip.y + 0.02f, hip.z + 0.4f)
                                     : Vector3(side * 0.2f, 0.5f * (hip.y + peg.y) + (standing ? 0.04f : 0.16f),
                                               peg.z + (standing ? 0.14f : 0.26f));
    shapes.push_back(Limb("Arm" + s, Mesh::Cylinder, Cloth::Jacket, shoulder, grip, 0.09f, 0.09f));
    shapes.push_back(Solid("Hand" + s, Mesh::Sphere, Cloth::Gloves, grip, Vector3(0.09f)));
    shapes.push_back(Limb("Thigh" + s, Mesh::Cylinder, Cloth::Trousers, thighTop, knee, 0.14f, 0.14f));
    shapes.push_back(Limb("Shin" + s, Mesh::Cylinder, Cloth::Trousers, knee, peg, 0.11f, 0.11f));
    shapes.push_back(Solid("Boot" + s, Mesh::Box, Cloth::Gloves, peg + Vector3(0.0f, 0.0f, 0.05f),
                           {0.09f, 0.08f, 0.2f}));
  }
  return shapes;
}

// The rider's shapes as children of `rider`, seated, with the pose behaviour
// and the animator the race and the bike system play.
void Dress(GameObject& rider, const BikeDesign& design, const RiderSuit& suit) {
  const Material cloths[] = {
      Paint("RiderHelmet", suit.helmet, 0.85f),
      Paint("RiderVisor", {0.05f, 0.05f, 0.08f, 1.0f}, 0.95f),
      Paint("RiderJacket", suit.jacket, 0.35f),
      Paint("RiderTrousers", suit.trousers, 0.2f),
      Paint("RiderGloves", suit.gloves, 0.3f),
  };
  const std::vector<Shape> seated = Figure(design, false);
  const std::vector<Shape> standing = Figure(design, true);
  auto& pose = rider.AddComponent<RiderPose>();
  for (std::size_t i = 0; i < seated.size(); ++i) {
    const Shape& shape = seated[i];
    MeshRenderer& renderer = AddShape(rider, shape.name, shape.mesh, cloths[int(shape.cloth)], {});
    Transform& transform = renderer.transform();
    transform.localPosition = shape.pose.position;
    transform.localRotation = shape.pose.rotation;
    transform.localScale = shape.pose.scale;
    pose.poses.push_back({shape.pose, standing[i].pose});
  }
  rider.AddComponent<Animator>().controller = kRiderController;
}

}  // namespace

void RiderPose::Update() {
  const auto* animator = gameObject().GetComponent<Animator>();
  const float target = animator != nullptr && animator->GetBool(kStandingParameter) ? 1.0f : 0.0f;
  if (standing_ == target) return;
  const float step = GameTime().deltaTime / kStandUpSeconds;
  standing_ = target > standing_ ? std::min(target, standing_ + step) : std::max(target, standing_ - step);
  const float t = standing_ * standing_ * (3.0f - 2.0f * standing_);  // eased in and out
  Transform& rider = transform();
  const int count = std::min(rider.childCount(), int(poses.size()));
  for (int i = 0; i < count; ++i) {
    const auto& [seated, up] = poses[std::size_t(i)];
    Transform& shape = rider.GetChild(i);
    shape.localPosition = glm::mix(seated.position, up.position, t);
    shape.localRotation = glm::slerp(seated.rotation, up.rotation, t);
    shape.localScale = glm::mix(seated.scale, up.scale, t);
  }
}

GameObject& BuildRider(GameObject& model, const BikeDesign& design, const RiderSuit& suit) {
  GameObject& rider = model.CreateChild("Rider");
  Dress(rider, design, suit);
  return rider;
}

std::vector<Ref<Animator>> BuildBikerSkins(Scene& scene, const BikeDesigns& designs) {
  GameObject& root = scene.CreateObject("BikerSkinTemplates");
  root.SetActive(false);
  std::vector<Ref<Animator>> skins;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    GameObject& skin = root.CreateChild("BikerSkin" + std::to_string(i));
    // Built in the model's own units: seated as it is, at the model's origin.
    Dress(skin, designs[i], kEnemySuit);
    skins.push_back(skin.GetComponent<Animator>()->ref());
  }
  return skins;
}

}  // namespace redline
