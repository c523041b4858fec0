/*
 * Builds the race environments into a live engine scene and checks the resulting object trees
 * rather than the code that made them. The fixture supplies a fresh scene and its templates to
 * each test, and the tests then read names, parents, lights, colours and meshes from it. Road
 * clearance is judged from axis-aligned world boxes computed from the mesh transforms, with
 * mirrored shapes left out. Nothing here steps a frame, so what is measured is the state right
 * after building.
 */
#include "game/scenes/race_environments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "game/scenes/bike_catalogue.h"

namespace redline {
namespace {

// Starts inverted, low above high, so the first point folded in replaces both ends on every axis.
struct Bounds {
  Vector3 low{1e9f};
  Vector3 high{-1e9f};
};

// World bounds of a primitive: each fits the unit cube of its object.
Bounds WorldBounds(const MeshRenderer& shape) {
  const glm::mat4 model = shape.transform().LocalToWorldMatrix();
  Bounds bounds;
  // The three low bits of the index choose the sign on x, y and z: corner 5 is binary 101, giving
  // (0.5, -0.5, 0.5). All eight are needed because rotation can make any of them the extreme one.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
    const Vector3 world(model * Vector4(local, 1.0f));
    bounds.low = glm::min(bounds.low, world);
    bounds.high = glm::max(bounds.high, world);
  }
  return bounds;
}

// The sky is an inside-out box around everything, seen from within.
bool InsideOut(const MeshRenderer& shape) {
  // Rotation leaves the sign of the determinant alone, so only mirroring turns it negative. A
  // scale of (-2, 3, 4) gives -24; mirroring two axes gives a positive result and does not count.
  return glm::determinant(glm::mat3(shape.transform().LocalToWorldMatrix())) < 0.0f;
}

class RaceEnvironments : public ::testing::Test {
 protected:
  // The scene has to be loaded first, since the templates are built into it.
  RaceEnvironments() {
    engine.LoadScene("race", {});
    environments = BuildRaceEnvironments(engine.scene());
  }

  std::vector<MeshRenderer*> Shapes(int environment) const {
    return environments[std::size_t(environment)]->GetComponentsInChildren<MeshRenderer>(true);
  }

  // Declared before the references so that it is destroyed after them.
  Engine engine;
  std::array<Ref<GameObject>, kRaceEnvironmentCount> environments;
};

TEST_F(RaceEnvironments, ThreeInactiveTemplatesEachWithItsOwnGroundAndLight) {
  GameObject* root = engine.scene().Find("RaceEnvironmentTemplates");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());
  std::set<std::string> grounds, suns, skies;
  for (int i = 0; i < kRaceEnvironmentCount; ++i) {
    SCOPED_TRACE(i);
    GameObject& environment = *environments[std::size_t(i)];
    EXPECT_EQ(environment.name(), "RaceEnvironment" + std::to_string(i));
    EXPECT_EQ(&environment.transform().parent()->gameObject(), root);
    EXPECT_EQ(environment.transform().position(), Vector3(0.0f)) << "instantiated at the origin";

    const Light* sun = nullptr;
    for (const Light* light : environment.GetComponentsInChildren<Light>(true))
      if (light->type == Light::Type::Directional) sun = light;
    const auto* sky = environment.GetComponentInChildren<AmbientLight>(true);
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(sky, nullptr);
    // Above the garage's own, which would otherwise wash this one out.
    EXPECT_GT(sun->priority, Light{}.priority);
    EXPECT_GT(sky->priority, AmbientLight{}.priority);
    // Colours become text so that a set can order them. std::to_string keeps six decimals, so
    // smaller differences count as the same colour.
    auto key = [](Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
    suns.insert(key(sun->color));
    skies.insert(key(sky->color));
    const GameObject* ground = environment.FindInChildren("Ground");
    ASSERT_NE(ground, nullptr);
    grounds.insert(key(ground->GetComponent<MeshRenderer>()->material.color));
  }
  EXPECT_EQ(grounds.size(), 3u);
  EXPECT_EQ(suns.size(), 3u);
  EXPECT_EQ(skies.size(), 3u);
}

// Both lanes have road under the tyres from the garage's front to past where
// the bikes stop, and nothing stands in them but what hangs overhead.
TEST_F(RaceEnvironments, TheRoadCarriesBothLanesFromTheGarageToTheEnd) {
  constexpr float kHalfBike = 0.4f;
  constexpr float kStepEndZ = -6.0f;  // the slope from the garage's floor down to the road
  constexpr float kHeadroom = 3.0f;   // above the road: gantries' beams and banners
  for (int i = 0; i < kRaceEnvironmentCount; ++i) {
    SCOPED_TRACE(i);
    const std::vector<MeshRenderer*> shapes = Shapes(i);
    for (float lane : {kPlayerLaneX, kEnemyLaneX}) {
      // The road is sampled at these depths only; the overlap check further down covers the whole
      // stretch between them.
      for (float z : {kStepEndZ, -5.0f, kRaceStartLineZ, 135.0f, 270.0f, kRaceFinishLineZ, 380.0f}) {
        SCOPED_TRACE(testing::Message() << "lane " << lane << " z " << z);
        // The highest surface under the lane's middle is the road.
        float top = -1e9f;
        for (const MeshRenderer* shape : shapes) {
          if (InsideOut(*shape)) continue;
          const Bounds b = WorldBounds(*shape);
          // One shape must span the full 0.8 width of the bike at this depth, so two half-width
          // slabs side by side do not count. If none does, top stays at -1e9 and the gap check
          // fails.
          if (b.low.x <= lane - kHalfBike && b.high.x >= lane + kHalfBike && b.low.z <= z && b.high.z >= z &&
              b.high.y < kRaceRoadY + kHeadroom)
            top = std::max(top, b.high.y);
        }
        EXPECT_GE(top, kRaceRoadY - 1e-4f) << "a gap in the road";
        EXPECT_LE(top, kRaceRoadY + 0.05f) << "something higher than a marking in the lane";
      }
      for (const MeshRenderer* shape : shapes) {
        if (InsideOut(*shape)) continue;
        const Bounds b = WorldBounds(*shape);
        // Any overlap is enough here, unlike the full span required above. The comparisons are
        // strict, so a shape that only touches the lane's edge is outside it.
        const bool inLane = b.high.x > lane - kHalfBike && b.low.x < lane + kHalfBike &&
                            b.high.z > kStepEndZ && b.low.z < kRaceRoadEndZ;
        if (!inLane) continue;
        // A shape must lie wholly low or wholly overhead. One mesh joining a post to its beam
        // would fail if its box reached into the lane, because its low end is near the road and
        // its high end is not.
        EXPECT_TRUE(b.high.y <= kRaceRoadY + 0.05f || b.low.y >= kRaceRoadY + kHeadroom)
            << shape->gameObject().name() << " stands in lane " << lane;
      }
    }
  }
}

TEST_F(RaceEnvironments, EachStaysWithinItsMeshBudget) {
  for (int i = 0; i < kRaceEnvironmentCount; ++i) {
    const auto count = Shapes(i).size();
    RecordProperty("meshes" + std::to_string(i), int(count));
    EXPECT_LE(count, std::size_t(kRaceEnvironmentMeshBudget)) << "environment " << i;
  }
}

}  // namespace
}  // namespace redline
