/*
 * Fills a scene with lights, boxes and texts and checks what CollectScene puts into a
 * SceneDrawList. The list is sorted out for drawing: a limited set of lights, one ambient colour,
 * instances grouped by primitive with the shadow casters in front, and the texts worth drawing.
 * Objects are created in a deliberate order, since the collected order follows it wherever no
 * other rule applies. Tests that collect twice reuse one list, so they also show that a second
 * call replaces the lights of the first.
 */
#include "render/scene/scene_collector.h"

#include <gtest/gtest.h>

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

namespace redline::render {
namespace {

class SceneCollectorTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the engine can load its empty scene
  // here. gtest builds a new fixture for each test, so no test sees another's objects.
  SceneCollectorTest() { engine.LoadScene("collect", {}); }

  Light& AddLight(Light::Type type, bool castsShadows = false) {
    GameObject& object = engine.scene().CreateObject("light");
    // This rotation takes +z, the way an unrotated light shines, onto (1, -1, 0) normalised, which
    // is (0.7071, -0.7071, 0): the shadowDirection expected below.
    object.transform().localRotation = Quaternion(Vector3{0, 0, 1}, glm::normalize(Vector3{1, -1, 0}));
    Light& light = object.AddComponent<Light>();
    light.type = type;
    light.castsShadows = castsShadows;
    return light;
  }

  Engine engine;
  SceneDrawList list;
};

TEST_F(SceneCollectorTest, TakesUpToFourEnabledLightsAndTheFirstShadowCaster) {
  // Created first, so if disabled lights were counted this one would take slot 0, and the w of 0
  // expected there would be 1.
  AddLight(Light::Type::Point).enabled = false;
  for (int i = 0; i < 4; ++i)
    AddLight(i % 2 ? Light::Type::Point : Light::Type::Directional).intensity = 2.0f;
  AddLight(Light::Type::Directional, true);  // the fifth: not lighting, but still the shadow light
  CollectScene(engine.scene(), list);
  EXPECT_EQ(list.lights.count, 4);
  // The colour is left at its default, so 2 in each channel shows that a slot holds the colour
  // already multiplied by the intensity.
  EXPECT_EQ(list.lights.color[0], Vector3(2.0f));
  // w tells the kinds apart: 0 for a direction, 1 for a position. The loop alternates, so slot 0
  // is directional and slot 1 a point light.
  EXPECT_EQ(list.lights.positionOrDirection[0].w, 0.0f);
  EXPECT_EQ(list.lights.positionOrDirection[1].w, 1.0f);
  ASSERT_TRUE(list.lights.castsShadow);
  EXPECT_NEAR(list.lights.shadowDirection.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(list.lights.shadowDirection.y, -0.7071f, 1e-3f);
}

TEST_F(SceneCollectorTest, AmbientIsTheFirstFoundOrTheDefault) {
  CollectScene(engine.scene(), list);
  EXPECT_EQ(list.lights.ambient, Vector3(AmbientLight{}.color));
  engine.scene().CreateObject("first").AddComponent<AmbientLight>().color = {0.5f, 0.1f, 0.1f, 1.0f};
  // Same priority as the first, so the order of creation decides.
  engine.scene().CreateObject("second").AddComponent<AmbientLight>().color = {0.0f, 0.9f, 0.0f, 1.0f};
  CollectScene(engine.scene(), list);
  EXPECT_EQ(list.lights.ambient, Vector3(0.5f, 0.1f, 0.1f));
}

// A garage (priority 0: shadow-casting key light, ambient, a lamp) with race
// surroundings (priority 1) shown: their sun and sky light the scene alone,
// and the garage's shadow light is out with its key light.
TEST_F(SceneCollectorTest, TheHighestPriorityDirectionalAndAmbientLightTheScene) {
  Light& key = AddLight(Light::Type::Directional, true);
  key.color = {1.0f, 0.0f, 0.0f, 1.0f};
  engine.scene().CreateObject("garage ambient").AddComponent<AmbientLight>().color = {0.3f, 0.0f, 0.0f, 1.0f};
  AddLight(Light::Type::Point).color = {0.0f, 0.0f, 1.0f, 1.0f};
  Light& sun = AddLight(Light::Type::Directional);
  sun.color = {0.0f, 1.0f, 0.0f, 1.0f};
  sun.priority = 1;
  auto& sky = engine.scene().CreateObject("race ambient").AddComponent<AmbientLight>();
  sky.color = {0.0f, 0.4f, 0.0f, 1.0f};
  sky.priority = 1;
  CollectScene(engine.scene(), list);
  EXPECT_EQ(list.lights.ambient, Vector3(0.0f, 0.4f, 0.0f));
  // The lamp and the sun; the key light has lost its slot to the sun's higher priority. The lamp
  // was created before the sun and so comes first.
  ASSERT_EQ(list.lights.count, 2);
  EXPECT_EQ(list.lights.color[0], Vector3(0.0f, 0.0f, 1.0f)) << "point lights count whatever their priority";
  EXPECT_EQ(list.lights.color[1], Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(list.lights.castsShadow);

  // With the race objects inactive, priority 0 is the highest left. The count is 2 again, but now
  // it is the key light and the lamp, and the key light brings its shadow back.
  sun.gameObject().SetActive(false);
  sky.gameObject().SetActive(false);
  CollectScene(engine.scene(), list);
  EXPECT_EQ(list.lights.ambient, Vector3(0.3f, 0.0f, 0.0f));
  EXPECT_EQ(list.lights.count, 2);
  EXPECT_TRUE(list.lights.castsShadow);
}

// Street lamps along a track: more point lights than slots. The sun keeps its
// slot and the lamps whose light reaches nearest the viewer take the others.
TEST_F(SceneCollectorTest, TooManyLightsKeepTheSunAndTheLampsNearestTheViewer) {
  for (int lamp = 0; lamp < 8; ++lamp) {
    Light& light = AddLight(Light::Type::Point);
    light.gameObject().transform().localPosition = {0.0f, 4.0f, 30.0f * float(lamp)};
    light.range = 12.0f;
    light.intensity = float(lamp + 1);  // names the lamp in its slot's colour
  }
  AddLight(Light::Type::Directional).intensity = 0.5f;
  // Seen from z = 100 the lamps at 90, 120 and 60 are 10, 20 and 40 away along z, and the next, at
  // 150, is 50 away. All have the same range, so it does not change their order.
  CollectScene(engine.scene(), list, {0.0f, 2.0f, 100.0f});
  ASSERT_EQ(list.lights.count, 4);
  // Lamps at z = 60, 90 and 120 are the nearest to z = 100; hierarchy order kept.
  EXPECT_EQ(list.lights.color[0], Vector3(3.0f));
  // Lamp n has intensity n + 1, so 3, 4 and 5 stand for lamps 2, 3 and 4.
  EXPECT_EQ(list.lights.color[1], Vector3(4.0f));
  EXPECT_EQ(list.lights.color[2], Vector3(5.0f));
  EXPECT_EQ(list.lights.color[3], Vector3(0.5f));
}

TEST_F(SceneCollectorTest, ShadowCastersComeFirstAndTheFloorIsNotOne) {
  auto add = [this](float y) {
    GameObject& object = engine.scene().CreateObject("box");
    object.transform().localPosition = {0.0f, y, 0.0f};
    object.transform().localScale = {2.0f, 1.0f, 0.5f};
    return &object.AddComponent<MeshRenderer>();
  };
  add(0.0f);  // the floor
  add(1.0f);
  add(-0.5f);  // sunk into the floor
  add(0.002f);
  CollectScene(engine.scene(), list);
  const auto& boxes = list.instances[std::size_t(PrimitiveMesh::Box)];
  ASSERT_EQ(boxes.size(), 4u);
  // The first casterCount instances cast a shadow and the rest are just drawn. Here the casters
  // are the boxes at y = 1 and y = 0.002; those at 0 and -0.5 are not above the floor.
  EXPECT_EQ(list.casterCount[std::size_t(PrimitiveMesh::Box)], 2u);
  EXPECT_EQ(boxes[0].model[3].y, 1.0f);
  EXPECT_EQ(boxes[1].model[3].y, 0.002f);
  // Non-uniform scale: normals go through the inverse transpose.
  EXPECT_NEAR(boxes[0].normalMatrix[0][0], 0.5f, 1e-5f);
  // The inverse transpose of the scale (2, 1, 0.5) is (0.5, 1, 2), as the boxes are not rotated.
  EXPECT_NEAR(boxes[0].normalMatrix[2][2], 2.0f, 1e-5f);
}

TEST_F(SceneCollectorTest, AMeshThatCastsNoShadowIsDrawnButNotACaster) {
  GameObject& wall = engine.scene().CreateObject("wall");
  wall.transform().localPosition = {0.0f, 1.5f, 2.0f};
  // At y = 1.5 the wall would otherwise be a caster, so this flag alone keeps it out. It is also
  // created before the crate, so the crate must move ahead of it.
  wall.AddComponent<MeshRenderer>().castShadows = false;
  GameObject& crate = engine.scene().CreateObject("crate");
  crate.transform().localPosition = {0.0f, 0.5f, 0.0f};
  crate.AddComponent<MeshRenderer>();
  CollectScene(engine.scene(), list);
  const auto& boxes = list.instances[std::size_t(PrimitiveMesh::Box)];
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(list.casterCount[std::size_t(PrimitiveMesh::Box)], 1u);
  EXPECT_EQ(boxes[0].model[3].y, 0.5f) << "the crate casts";
}

TEST_F(SceneCollectorTest, SkipsEmptyAndDisabledTexts) {
  TextMesh& shown = engine.scene().CreateObject("a").AddComponent<TextMesh>();
  shown.text = "1200";
  engine.scene().CreateObject("b").AddComponent<TextMesh>();  // empty
  TextMesh& disabled = engine.scene().CreateObject("c").AddComponent<TextMesh>();
  disabled.text = "x";
  disabled.enabled = false;
  CollectScene(engine.scene(), list);
  ASSERT_EQ(list.texts.size(), 1u);
  // The list points at the component itself, so an entry is usable no longer than its component
  // lives.
  EXPECT_EQ(list.texts[0], &shown);
}

}  // namespace
}  // namespace redline::render
