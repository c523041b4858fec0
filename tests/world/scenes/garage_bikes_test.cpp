// The bikes of the game scene's garage: the saved bike on the dyno with its
// fitted parts, the catalogue the bike and race systems copy from, and the
// cameras aimed at the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/camera_rig.h"
#include "game/scenes/game_scene.h"
#include "game/world/components.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "tests/support/temp_store.h"

namespace redline {
namespace {

using PartType = GlobalManager::PartType;
using Tunings = std::array<bool, GameSettings::kTuningPartCount>;

class GarageBikes : public ::testing::Test {
 protected:
  void TearDown() override { GlobalManager::ResetEvents(); }

  // The game scene on the current save, started by its first frame.
  void Start() {
    GlobalManager::ResetEvents();
    engine.LoadScene("Game", [this](Scene& scene) { BuildGameScene(scene, settings); });
    engine.Frame(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  EcsWorld& world() { return *engine.scene().FindComponent<ECSGameController>()->world; }
  template <class T>
  T& Single() {
    return world().Filter<T>().template Get<T>(0);
  }
  Transform& mount() { return engine.scene().Find("Player")->transform(); }
  Transform& model() { return mount().GetChild(0); }
  static const Material& Look(Transform& part) {
    return part.gameObject().GetComponent<MeshRenderer>()->material;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  testing::TempStore save;
  GameSettings settings = LoadGameSettingsAsset();
  Engine engine;
};

// The dyno shows the saved bike, rusty except for its saved fitted parts;
// fitting the front wheel dresses both wheels, as the tuning screen sells them.
TEST_F(GarageBikes, TheSavedBikeStandsOnTheDynoWithItsFittedParts) {
  save.store().SetInt("LEVEL", 2);  // bike 2 unlocked
  GlobalManager::SetCurrentBike(2);
  Tunings fitted{};
  fitted[static_cast<int>(PartType::FrontWheel)] = true;
  fitted[static_cast<int>(PartType::Engine)] = true;
  fitted[static_cast<int>(PartType::Tank)] = true;
  GlobalManager::SaveBike({}, fitted);
  Start();

  const Ecs::GameComponent& game = Single<Ecs::GameComponent>();
  ASSERT_EQ(game.bikes.size(), std::size_t(GameSettings::kBikeCount));
  EXPECT_EQ(game.currentBike, 2);
  const Bike& template2 = *game.bikes[2];
  const Bike* onDyno = model().gameObject().GetComponent<Bike>();
  ASSERT_NE(onDyno, nullptr);
  EXPECT_EQ(onDyno->colorMaterials, template2.colorMaterials);  // a copy of bike 2, not another
  EXPECT_TRUE(model().gameObject().activeInHierarchy());
  EXPECT_EQ(Single<Ecs::PlayerTag>().fireOffsets, template2.fireOffsets);

  ASSERT_EQ(model().childCount(), GameSettings::kTuningPartCount + 1);  // the parts, then the rider
  const Material& shiny = *template2.colorMaterials[0];
  for (int part = 0; part < GameSettings::kTuningPartCount; ++part) {
    SCOPED_TRACE(kPartNames[part]);
    Transform& child = model().GetChild(part);
    EXPECT_EQ(child.gameObject().name(), kPartNames[part]);
    ASSERT_NE(child.gameObject().GetComponent<MeshRenderer>(), nullptr);
    const bool shows = part == int(PartType::BackWheel) || fitted[static_cast<std::size_t>(part)];
    if (shows)
      EXPECT_EQ(Look(child), shiny);
    else
      EXPECT_EQ(Look(child).pattern, Material::Pattern::Rust);
  }
  // The templates keep their worn look.
  EXPECT_EQ(Look(template2.transform().GetChild(int(PartType::Engine))).pattern, Material::Pattern::Rust);
  EXPECT_EQ(game.goodMaterials.at(2), template2.colorMaterials[0]);
}

// What the bike, tuning and race systems read from every template.
TEST_F(GarageBikes, EveryCatalogueBikeCarriesWhatTheRaceAndTuningNeed) {
  Start();
  const Ecs::GameComponent& game = Single<Ecs::GameComponent>();
  ASSERT_EQ(game.bikes.size(), std::size_t(GameSettings::kBikeCount));
  for (std::size_t number = 0; number < game.bikes.size(); ++number) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(game.bikes[number]);
    const Bike& bike = *game.bikes[number];
    EXPECT_FALSE(bike.gameObject().activeInHierarchy());
    ASSERT_EQ(bike.colorMaterials.size(), 7u);
    for (const auto& material : bike.colorMaterials) EXPECT_TRUE(material);
    EXPECT_GT(bike.colorMaterials[0]->shininess, 0.8f);
    ASSERT_EQ(bike.tuningAvailability.size(), std::size_t(kTuningButtonCount));
    EXPECT_GE(std::count(bike.tuningAvailability.begin(), bike.tuningAvailability.end(), true), 3);
    EXPECT_FALSE(bike.fireOffsets.empty());
    const Transform& parts = bike.transform();
    ASSERT_EQ(parts.childCount(), GameSettings::kTuningPartCount + 1);  // the parts, then the rider
    for (int part = 0; part < GameSettings::kTuningPartCount; ++part) {
      const GameObject& child = parts.GetChild(part).gameObject();
      EXPECT_EQ(child.name(), kPartNames[part]);
      ASSERT_NE(child.GetComponent<MeshRenderer>(), nullptr) << kPartNames[part];
      EXPECT_EQ(child.GetComponent<MeshRenderer>()->material.pattern, Material::Pattern::Rust)
          << kPartNames[part];
    }
    // The dyno turns a wheel about its own x axis: that must be the axle.
    for (int wheel : {0, 1}) {
      const Vector3 axle = parts.GetChild(wheel).localRotation * Vector3(1.0f, 0.0f, 0.0f);
      EXPECT_NEAR(std::abs(axle.x), 1.0f, 1e-5f) << kPartNames[wheel];
    }
  }
}

// The player's wheels are the model's, and turning the back wheel spins it
// in place: its tyre stays on the rollers.
TEST_F(GarageBikes, RevvingSpinsTheModelsBackWheelInPlace) {
  Start();
  const Ecs::PlayerTag& tag = Single<Ecs::PlayerTag>();
  ASSERT_EQ(tag.wheels.size(), 2u);
  EXPECT_EQ(tag.wheels[0].get(), &model().GetChild(0));
  EXPECT_EQ(tag.wheels[1].get(), &model().GetChild(1));

  Transform& wheel = model().GetChild(0);
  const Transform& tyre = wheel.gameObject().FindInChildren("Tyre")->transform();
  const Vector3 up = wheel.localRotation * Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 axle = wheel.localPosition;
  engine.input().QueuePointerDown({1.0f, 1.0f});
  Frames(30);
  EXPECT_GT(glm::length(wheel.localRotation * Vector3(0.0f, 1.0f, 0.0f) - up), 0.05f);  // it turned
  // The bike leans while revving; the tyre is compared in the model's frame.
  const glm::mat4 toModel = glm::inverse(model().LocalToWorldMatrix());
  const Vector3 tyreCentre(toModel * glm::vec4(tyre.position(), 1.0f));
  EXPECT_LT(glm::length(tyreCentre - axle), 1e-4f);
  EXPECT_LT(glm::length(wheel.localPosition - axle), 1e-6f);
}

// The garage camera follows and looks at the model on the dyno and is the
// live one; the race camera waits switched off.
TEST_F(GarageBikes, TheGarageCameraAimsAtTheBikeModel) {
  Start();
  const Ecs::CameraComponent& cameras = Single<Ecs::CameraComponent>();
  ASSERT_TRUE(cameras.garageCamera);
  EXPECT_EQ(cameras.garageCamera->follow.get(), &model());
  EXPECT_EQ(cameras.garageCamera->lookAt.get(), &model());
  EXPECT_EQ(LiveCamera(engine.scene()), cameras.garageCamera.get());
  ASSERT_TRUE(cameras.staticCamera);
  EXPECT_FALSE(cameras.staticCamera->gameObject().activeInHierarchy());
}

// The orbit swings the camera to and fro about the bike, the same way on
// every run, keeping its distance.
TEST_F(GarageBikes, TheGarageCameraSwingsSlowlyAboutTheBike) {
  Start();
  auto& camera = *Single<Ecs::CameraComponent>().garageCamera;
  const auto& orbit = *camera.gameObject().GetComponent<CameraOrbit>();
  const float distance = glm::length(orbit.baseOffset);
  float widest = 0.0f;
  const int frames = static_cast<int>(orbit.periodSeconds * 60.0f);
  for (int frame = 0; frame < frames; ++frame) {
    Frames(1);
    const Vector3 offset = camera.followOffset;
    EXPECT_NEAR(glm::length(offset), distance, 1e-3f);
    EXPECT_FLOAT_EQ(offset.y, orbit.baseOffset.y);
    const float cosine = glm::dot(glm::normalize(Vector3(offset.x, 0.0f, offset.z)),
                                  glm::normalize(Vector3(orbit.baseOffset.x, 0.0f, orbit.baseOffset.z)));
    widest = std::max(widest, glm::degrees(std::acos(std::min(cosine, 1.0f))));
  }
  EXPECT_NEAR(widest, orbit.swingDegrees, 0.5f);
  // A whole period later it is back where it started.
  EXPECT_LT(glm::length(camera.followOffset - orbit.OffsetAt(0.0)), 0.05f);
}

}  // namespace
}  // namespace redline
