#include "game/scenes/bike_catalogue.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/progression/part_look.h"
#include "game/scenes/bike_design_loader.h"
#include "game/scenes/garage_palette.h"
#include "game/scenes/rider.h"
#include "game/scenes/scene_shapes.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

using PartType = GlobalManager::PartType;
using Style = BikeStyle;
// The looks that never change: frame hardware, tyres, lights, rust.
using FixedLooks = palette::Materials;

// Builds one bike model; heights are given above the ground and turned into
// model units here.
class BikeBuilder {
 public:
  BikeBuilder(GameObject& model, const BikeDesign& design, const FixedLooks& looks)
      : model_(model), d_(design), looks_(looks) {}

  void Build(Bike& bike) {
    Wheel(PartType::BackWheel, BackZ(), kBackWheelRadius, d_.backTyreWidth);
    Wheel(PartType::FrontWheel, FrontZ(), d_.frontRadius, d_.frontTyreWidth);
    BodyPart();
    SeatPart();
    EnginePart();
    ExhaustPart(bike);
    SteeringPart();
    SuspensionPart();
    TankPart();
    FrontPart();
  }

 private:
  float BackZ() const { return -0.5f * d_.wheelbase; }
  float FrontZ() const { return 0.5f * d_.wheelbase; }
  static Vector3 At(float x, float height, float z) { return {x, height - kBikeOriginAboveGround, z}; }
  // Where the fork meets the frame: above the front axle, moved back by the rake.
  Vector3 SteeringHead() const {
    const float rise = d_.barHeight - 0.08f - d_.frontRadius;
    return At(0.0f, d_.barHeight - 0.08f, FrontZ() - rise * std::tan(glm::radians(d_.forkRakeDegrees)));
  }
  GameObject& Part(PartType type, PrimitiveMesh mesh, const Placement& placement) {
    return AddShape(model_, kPartNames[static_cast<int>(type)], mesh, looks_.rust, placement).gameObject();
  }
  void Decor(GameObject& part, std::string name, PrimitiveMesh mesh, const Material& material,
             const Placement& placement) {
    AddAttachedShape(part, std::move(name), mesh, material, placement);
  }

  // The part itself is the rim, a disc across the axle (x), so it spins
  // about its own x axis as the dyno turns it; tyre and spokes turn with it.
  void Wheel(PartType type, float z, float radius, float width) {
    const Vector3 centre = At(0.0f, radius, z);
    const float rim = 1.04f * radius;  // the tyre's inner edge is at half its outer radius
    GameObject& wheel = Part(type, PrimitiveMesh::Sphere, {centre, {}, {0.08f, rim, rim}});
    Decor(wheel, "Tyre", PrimitiveMesh::Torus, looks_.tyreRubber,
          {centre, {0.0f, 0.0f, 90.0f}, {2.0f * radius, width / 0.25f, 2.0f * radius}});
    for (float angle : {0.0f, 90.0f})
      Decor(wheel, angle == 0.0f ? "SpokeA" : "SpokeB", PrimitiveMesh::Box, looks_.darkMetal,
            {centre, {angle, 0.0f, 0.0f}, {0.1f, 0.95f * rim, 0.035f}});
  }

  void BodyPart() {
    GameObject* body = nullptr;
    switch (d_.style) {
      case Style::Sport:
      case Style::Hyper:
        // Full side panels around the engine.
        body = &Part(PartType::Body, PrimitiveMesh::Box,
                     {At(0.0f, 0.58f, 0.12f), {-8.0f, 0.0f, 0.0f}, {0.30f, 0.34f, 0.86f}});
        Decor(*body, "BellyPan", PrimitiveMesh::Box, looks_.darkMetal,
              {At(0.0f, 0.30f, 0.16f), {6.0f, 0.0f, 0.0f}, {0.24f, 0.10f, 0.56f}});
        break;
      case Style::Chopper:
        body = &Part(PartType::Body, PrimitiveMesh::Box,
                     {At(0.0f, 0.56f, 0.05f), {-12.0f, 0.0f, 0.0f}, {0.10f, 0.10f, 1.20f}});
        break;
      default:
        // A frame beam from the steering head down to the swing-arm pivot.
        body = &Part(PartType::Body, PrimitiveMesh::Box,
                     {At(0.0f, 0.66f, 0.08f), {-14.0f, 0.0f, 0.0f}, {0.16f, 0.12f, 0.92f}});
        break;
    }
    // The swing arm, from the pivot behind the engine to the back axle, is
    // frame rather than a fitted part.
    constexpr float kPivotZ = -0.14f;
    const float length = kPivotZ - BackZ();
    Decor(*body, "SwingArm", PrimitiveMesh::Box, looks_.darkMetal,
          {At(-0.1f, kBackWheelRadius + 0.03f, 0.5f * (kPivotZ + BackZ())),
           {-4.0f, 0.0f, 0.0f},
           {0.05f, 0.07f, length}});
  }

  void SeatPart() {
    GameObject& seat = Part(PartType::Seat, PrimitiveMesh::Box,
                            {At(0.0f, d_.seatHeight, d_.seatZ), {}, {0.26f, 0.08f, d_.seatLength}});
    const float tail = d_.seatZ - 0.5f * d_.seatLength;
    switch (d_.style) {
      case Style::Sport:
      case Style::Hyper:
        Decor(seat, "TailCowl", PrimitiveMesh::Box, looks_.darkMetal,
              {At(0.0f, d_.seatHeight + 0.02f, tail - 0.08f), {-18.0f, 0.0f, 0.0f}, {0.20f, 0.10f, 0.30f}});
        break;
      case Style::CafeRacer:
        Decor(seat, "SeatHump", PrimitiveMesh::Box, looks_.darkMetal,
              {At(0.0f, d_.seatHeight + 0.08f, tail + 0.06f), {}, {0.24f, 0.14f, 0.14f}});
        break;
      case Style::Chopper:
        Decor(seat, "SissyBar", PrimitiveMesh::Box, looks_.polished,
              {At(0.0f, d_.seatHeight + 0.2f, tail - 0.02f), {-10.0f, 0.0f, 0.0f}, {0.20f, 0.36f, 0.03f}});
        break;
      default:
        break;
    }
    Decor(seat, "TailLight", PrimitiveMesh::Box, looks_.tailLight,
          {At(0.0f, d_.seatHeight - 0.02f, tail - 0.02f), {}, {0.10f, 0.04f, 0.03f}});
  }

  void EnginePart() {
    GameObject& engine =
        Part(PartType::Engine, PrimitiveMesh::Box, {At(0.0f, 0.40f, 0.02f), {}, {0.30f, 0.26f, 0.40f}});
    switch (d_.style) {
      case Style::Chopper:  // a V-twin: two cylinders splayed fore and aft
        for (float lean : {-30.0f, 30.0f})
          Decor(
              engine, lean < 0.0f ? "CylinderRear" : "CylinderFront", PrimitiveMesh::Cylinder,
              looks_.polished,
              {At(0.0f, 0.62f, 0.02f + 0.10f * glm::sign(lean)), {lean, 0.0f, 0.0f}, {0.18f, 0.30f, 0.18f}});
        break;
      case Style::Supermoto:  // one big single leaning forward
        Decor(engine, "Cylinder", PrimitiveMesh::Cylinder, looks_.darkMetal,
              {At(0.0f, 0.60f, 0.10f), {20.0f, 0.0f, 0.0f}, {0.20f, 0.26f, 0.20f}});
        break;
      default:  // an inline four: one wide head
        Decor(engine, "CylinderHead", PrimitiveMesh::Box, looks_.darkMetal,
              {At(0.0f, 0.58f, 0.12f), {18.0f, 0.0f, 0.0f}, {0.34f, 0.14f, 0.22f}});
        break;
    }
  }

  // The pipes run on the left, the side the garage camera sees, and end
  // at the design's fire offsets, where the gear-change flame comes out.
  void ExhaustPart(Bike& bike) {
    const std::vector<Vector3>& tips = d_.fireOffsets;
    switch (d_.style) {
      case Style::Sport:
      case Style::Supermoto:  // one high can up by the tail
        Pipe(At(tips[0].x, 0.36f, 0.0f), tips[0], 0.11f, "Muffler");
        break;
      case Style::Hyper: {  // under-seat twin cans
        GameObject& box = Part(
            PartType::Exhaust, PrimitiveMesh::Box,
            {At(0.0f, d_.seatHeight - 0.14f, d_.seatZ - 0.06f), {-10.0f, 0.0f, 0.0f}, {0.26f, 0.12f, 0.42f}});
        for (const Vector3& tip : tips)
          Decor(box, tip.x < 0.0f ? "TipLeft" : "TipRight", PrimitiveMesh::Cylinder, looks_.polished,
                {tip + Vector3(0.0f, 0.0f, 0.05f), {90.0f, 0.0f, 0.0f}, {0.07f, 0.08f, 0.07f}});
        break;
      }
      case Style::Chopper: {  // long drag pipes, one above the other
        GameObject& pipe = Pipe(At(tips[0].x, 0.46f, 0.12f), tips[0], 0.07f, {});
        Decor(pipe, "LowerPipe", PrimitiveMesh::Cylinder, looks_.polished,
              PipePlacement(At(tips[1].x, 0.34f, 0.10f), tips[1], 0.07f));
        break;
      }
      case Style::CafeRacer: {  // twin megaphones, one each side
        GameObject& pipe = Pipe(At(tips[0].x, 0.30f, 0.16f), tips[0], 0.09f, "Megaphone");
        Decor(pipe, "RightPipe", PrimitiveMesh::Cylinder, looks_.darkMetal,
              PipePlacement(At(tips[1].x, 0.30f, 0.16f), tips[1], 0.09f));
        break;
      }
      case Style::Naked:  // short stubby can low on the side
        Pipe(At(tips[0].x, 0.26f, 0.10f), tips[0], 0.12f, "Muffler");
        break;
    }
    bike.fireOffsets = tips;
  }
  // A cylinder from `from` to `to`, `diameter` thick.
  static Placement PipePlacement(Vector3 from, Vector3 to, float diameter) {
    const Vector3 along = to - from;
    const float length = glm::length(along);
    // Cylinders stand along y: tip it forward onto z, then pitch it.
    const float pitch = glm::degrees(std::atan2(-along.y, std::abs(along.z)));
    const float yaw = along.z < 0.0f ? 180.0f : 0.0f;
    return {0.5f * (from + to), {90.0f + pitch, yaw, 0.0f}, {diameter, length, diameter}};
  }
  GameObject& Pipe(Vector3 from, Vector3 to, float diameter, const char* muffler) {
    GameObject& pipe =
        Part(PartType::Exhaust, PrimitiveMesh::Cylinder, PipePlacement(from, to, 0.6f * diameter));
    if (muffler != nullptr && *muffler != '\0') {
      const Vector3 start = to + 0.35f * (from - to);
      Decor(pipe, muffler, PrimitiveMesh::Cylinder, looks_.darkMetal, PipePlacement(start, to, diameter));
    }
    return pipe;
  }

  void SteeringPart() {
    const Vector3 head = SteeringHead();
    const Vector3 bar = At(0.0f, d_.barHeight, head.z - 0.04f);
    GameObject& steering = Part(PartType::Steering, PrimitiveMesh::Cylinder,
                                {bar, {0.0f, 0.0f, 90.0f}, {0.035f, d_.barWidth, 0.035f}});
    for (float side : {-1.0f, 1.0f})
      Decor(
          steering, side < 0.0f ? "GripLeft" : "GripRight", PrimitiveMesh::Cylinder, looks_.tyreRubber,
          {bar + Vector3(side * 0.5f * d_.barWidth, 0.0f, 0.0f), {0.0f, 0.0f, 90.0f}, {0.05f, 0.12f, 0.05f}});
    if (d_.style == Style::Chopper)  // ape hangers: tall risers up to the bar
      for (float side : {-1.0f, 1.0f})
        Decor(steering, side < 0.0f ? "RiserLeft" : "RiserRight", PrimitiveMesh::Cylinder, looks_.polished,
              {Vector3(side * 0.12f, 0.5f * (bar.y + head.y), bar.z), {}, {0.03f, bar.y - head.y, 0.03f}});
  }

  // The left fork leg is the part; the right leg and the rear shock are
  // fixed hardware beside it.
  void SuspensionPart() {
    const Vector3 head = SteeringHead();
    const Vector3 axle = At(0.0f, d_.frontRadius, FrontZ());
    const Vector3 mid = 0.5f * (head + axle);
    const float length = glm::length(head - axle);
    const Vector3 legSize{0.05f, length, 0.05f};
    GameObject& fork = Part(PartType::Suspension, PrimitiveMesh::Cylinder,
                            {mid + Vector3(-0.08f, 0.0f, 0.0f), {-d_.forkRakeDegrees, 0.0f, 0.0f}, legSize});
    Decor(fork, "ForkRight", PrimitiveMesh::Cylinder, looks_.polished,
          {mid + Vector3(0.08f, 0.0f, 0.0f), {-d_.forkRakeDegrees, 0.0f, 0.0f}, legSize});
    Decor(fork, "RearShock", PrimitiveMesh::Cylinder, looks_.shockSpring,
          {At(-0.1f, 0.56f, BackZ() + 0.36f), {-25.0f, 0.0f, 0.0f}, {0.06f, 0.32f, 0.06f}});
  }

  void TankPart() {
    const float height = d_.seatHeight + 0.02f + 0.3f * d_.tankSize.y;
    GameObject& tank = Part(PartType::Tank, PrimitiveMesh::Sphere,
                            {At(0.0f, height, d_.tankZ), {-6.0f, 0.0f, 0.0f}, d_.tankSize});
    Decor(tank, "FuelCap", PrimitiveMesh::Cylinder, looks_.polished,
          {At(0.0f, height + 0.5f * d_.tankSize.y - 0.01f, d_.tankZ + 0.04f), {}, {0.07f, 0.03f, 0.07f}});
  }

  void FrontPart() {
    const Vector3 head = SteeringHead();
    switch (d_.style) {
      case Style::Sport: {
        GameObject& fairing =
            Part(PartType::Front, PrimitiveMesh::Sphere,
                 {head + Vector3(0.0f, -0.06f, 0.14f), {10.0f, 0.0f, 0.0f}, {0.34f, 0.30f, 0.42f}});
        Decor(fairing, "Windscreen", PrimitiveMesh::Box, looks_.windscreen,
              {head + Vector3(0.0f, 0.10f, 0.08f), {-40.0f, 0.0f, 0.0f}, {0.26f, 0.20f, 0.02f}});
        Lens(fairing, head + Vector3(0.0f, -0.08f, 0.34f), 0.12f);
        break;
      }
      case Style::Hyper: {
        // A long pointed nose: the cone's apex turned forward.
        GameObject& nose =
            Part(PartType::Front, PrimitiveMesh::Cone,
                 {head + Vector3(0.0f, -0.06f, 0.22f), {90.0f, 0.0f, 0.0f}, {0.34f, 0.52f, 0.30f}});
        Decor(nose, "Windscreen", PrimitiveMesh::Box, looks_.windscreen,
              {head + Vector3(0.0f, 0.10f, 0.06f), {-50.0f, 0.0f, 0.0f}, {0.24f, 0.22f, 0.02f}});
        for (float x : {-0.07f, 0.07f}) Lens(nose, head + Vector3(x, -0.06f, 0.30f), 0.07f);
        break;
      }
      case Style::Supermoto: {
        // A tall number plate and a high beak fender.
        GameObject& plate =
            Part(PartType::Front, PrimitiveMesh::Box,
                 {head + Vector3(0.0f, 0.02f, 0.10f), {-18.0f, 0.0f, 0.0f}, {0.24f, 0.26f, 0.04f}});
        Decor(plate, "Fender", PrimitiveMesh::Box, looks_.darkMetal,
              {At(0.0f, 2.0f * d_.frontRadius + 0.06f, FrontZ() + 0.08f),
               {8.0f, 0.0f, 0.0f},
               {0.14f, 0.03f, 0.46f}});
        Lens(plate, head + Vector3(0.0f, -0.02f, 0.13f), 0.08f);
        break;
      }
      default: {
        // A round headlight shell; the cafe racer adds a small screen.
        GameObject& lamp = Part(PartType::Front, PrimitiveMesh::Sphere,
                                {head + Vector3(0.0f, -0.08f, 0.12f), {}, {0.22f, 0.22f, 0.20f}});
        Lens(lamp, head + Vector3(0.0f, -0.08f, 0.22f), 0.16f);
        if (d_.style == Style::CafeRacer)
          Decor(lamp, "FlyScreen", PrimitiveMesh::Box, looks_.windscreen,
                {head + Vector3(0.0f, 0.08f, 0.12f), {-30.0f, 0.0f, 0.0f}, {0.20f, 0.14f, 0.02f}});
        if (d_.style == Style::Chopper)
          Decor(lamp, "Fender", PrimitiveMesh::Box, looks_.polished,
                {At(0.0f, 2.0f * d_.frontRadius + 0.02f, FrontZ()), {}, {0.12f, 0.03f, 0.40f}});
        break;
      }
    }
  }
  // A lit disc facing forward (+z).
  void Lens(GameObject& part, Vector3 centre, float diameter) {
    Decor(part, "Headlight", PrimitiveMesh::Cylinder, looks_.headlightLens,
          {centre, {90.0f, 0.0f, 0.0f}, {diameter, 0.02f, diameter}});
  }

  GameObject& model_;
  const BikeDesign& d_;
  const FixedLooks& looks_;
};

std::shared_ptr<const Material> Shared(Material material) {
  return std::make_shared<const Material>(std::move(material));
}

}  // namespace

std::vector<Ref<Bike>> BuildBikeCatalogue(Scene& scene) {
  return BuildBikeCatalogue(scene, ShippedBikeDesigns());
}

std::vector<Ref<Bike>> BuildBikeCatalogue(Scene& scene, const BikeDesigns& designs) {
  GameObject& root = scene.CreateObject("BikeTemplates");
  root.SetActive(false);
  const FixedLooks& looks = palette::GarageMaterials();
  std::vector<Ref<Bike>> bikes;
  for (const BikeDesign& design : designs) {
    GameObject& model = root.CreateChild(design.name);
    auto& bike = model.AddComponent<Bike>();
    BikeBuilder(model, design, looks).Build(bike);
    bike.garageOffsetZ = design.garageOffsetZ;
    bike.raceOffsetZ = design.raceOffsetZ;
    bike.engineVoice = design.voice;
    bike.colorMaterials.push_back(
        Shared(palette::FittedPaint(design.name + "Fitted", design.fittedColor, design.fittedFinish)));
    for (std::size_t i = 0; i < palette::kEnemyPaints.size(); ++i)
      bike.colorMaterials.push_back(Shared(
          palette::EnemyPaint(design.name + "Enemy" + std::to_string(i + 1), palette::kEnemyPaints[i])));
    bike.tuningAvailability.assign(design.offeredParts.begin(), design.offeredParts.end());
    // After the ten parts, carrying the bike's Animator: one state per bike,
    // named by its number, which the bike system starts on the dyno.
    BuildRider(model, design, kPlayerSuit);
    bikes.push_back(bike.ref());
  }
  return bikes;
}

void ApplyFittedLook(Transform& model, const Bike& bike,
                     const std::array<bool, GameSettings::kTuningPartCount>& tunings) {
  if (bike.colorMaterials.empty() || !bike.colorMaterials[0]) return;
  DressFittedParts(model, *bike.colorMaterials[0], tunings);
}

}  // namespace redline
