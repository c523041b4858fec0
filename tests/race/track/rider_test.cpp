#include "game/scenes/rider.h"

#include <gtest/gtest.h>

#include "engine/graphics/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/bike_design_loader.h"

namespace redline {
namespace {

class Riders : public ::testing::Test {
 protected:
  Riders() {
    engine.LoadScene("riders", {});
    bikes = BuildBikeCatalogue(engine.scene());
    skins = BuildBikerSkins(engine.scene(), ShippedBikeDesigns());
  }

  static Vector3 WorldOf(GameObject& within, std::string_view name) {
    const GameObject* found = within.FindInChildren(name);
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr ? found->transform().position() : Vector3(1e9f);
  }

  Engine engine;
  std::vector<Ref<Bike>> bikes;
  std::vector<Ref<Animator>> skins;
};

// The rider comes after the ten parts, so part k is still child k, and holds
// the bike's animator, so the race can swap riders without losing the bike.
TEST_F(Riders, EveryBikeCarriesItsRiderAfterItsPartsWithTheAnimator) {
  ASSERT_EQ(bikes.size(), ShippedBikeDesigns().size());
  for (std::size_t number = 0; number < bikes.size(); ++number) {
    SCOPED_TRACE(number);
    GameObject& model = bikes[number]->gameObject();
    ASSERT_EQ(model.transform().childCount(), GameSettings::kTuningPartCount + 1);
    GameObject& rider = model.transform().GetChild(GameSettings::kTuningPartCount).gameObject();
    EXPECT_EQ(rider.name(), "Rider");
    EXPECT_EQ(model.GetComponent<Animator>(), nullptr) << "the animator moved off the model";
    const Animator* animator = model.GetComponentInChildren<Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(&animator->gameObject(), &rider);
    EXPECT_EQ(animator->controller, kRiderController);

    // The race's rider swap on a copy of the bike: the ten parts stay.
    GameObject& copy = engine.scene().Instantiate(model);
    engine.scene().Destroy(copy.GetComponentInChildren<Animator>()->gameObject());
    engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(copy.transform().childCount(), GameSettings::kTuningPartCount);
    for (int part = 0; part < GameSettings::kTuningPartCount; ++part)
      EXPECT_EQ(copy.transform().GetChild(part).gameObject().name(), kPartNames[std::size_t(part)]);
    EXPECT_EQ(copy.GetComponentInChildren<Animator>(true), nullptr);
  }
}

// Hands on the grips, on every bike: the figure follows the bike's design.
TEST_F(Riders, RidersHoldTheirBikesHandlebar) {
  for (const Ref<Bike>& bike : bikes) {
    GameObject& model = bike->gameObject();
    SCOPED_TRACE(model.name());
    for (const char* side : {"Left", "Right"}) {
      const Vector3 hand = WorldOf(model, std::string("Hand") + side);
      const Vector3 grip = WorldOf(model, std::string("Grip") + side);
      EXPECT_LT(glm::distance(hand, grip), 0.08f) << side;
    }
    EXPECT_GT(WorldOf(model, "Helmet").y, WorldOf(model, "Steering").y) << "the head above the bar";
  }
}

// An enemy skin put under a copy of its bike's model sits where the
// player's rider sits, in other colours.
TEST_F(Riders, EachBikerSkinSeatsOnItsBikeInTheEnemySuit) {
  GameObject* root = engine.scene().Find("BikerSkinTemplates");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());
  ASSERT_EQ(skins.size(), bikes.size());
  for (std::size_t number = 0; number < skins.size(); ++number) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(skins[number]);
    GameObject& skin = skins[number]->gameObject();
    EXPECT_EQ(skin.name(), "BikerSkin" + std::to_string(number));
    EXPECT_EQ(&skin.transform().parent()->gameObject(), root);
    EXPECT_EQ(skins[number]->controller, kRiderController);

    GameObject& enemy = engine.scene().Instantiate(bikes[number]->gameObject());
    enemy.transform().localPosition = {-1.5f, -0.08f, 0.0f};
    GameObject& player = engine.scene().Instantiate(bikes[number]->gameObject());
    player.transform().localPosition = {-1.5f, -0.08f, 0.0f};
    GameObject& seated = engine.scene().Instantiate(skin, &enemy);
    for (const char* part : {"Helmet", "HandLeft", "HandRight", "BootLeft", "BootRight"})
      EXPECT_LT(glm::distance(WorldOf(seated, part), WorldOf(player.transform().GetChild(10).gameObject(), part)),
                1e-4f)
          << part;
    const auto jacket = [](GameObject& rider) {
      return rider.FindInChildren("Torso")->GetComponent<MeshRenderer>()->material.color;
    };
    EXPECT_NE(jacket(seated), jacket(player.transform().GetChild(10).gameObject()));
  }
}

// A wheelie: the rider stands up on the pegs while "b_Standing" is set (the
// feet stay on the pegs, the hands on the grips) and sits back down after.
TEST_F(Riders, ARiderStandsOnThePegsWhileStandingIsSet) {
  GameObject& bike = engine.scene().Instantiate(bikes[0]->gameObject());
  GameObject& rider = *bike.FindInChildren("Rider");
  auto frames = [this](int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  };
  struct Spots {
    float helmet, boot, hand;
  };
  auto spots = [&] {
    return Spots{WorldOf(rider, "Helmet").y, WorldOf(rider, "BootLeft").y, WorldOf(rider, "HandLeft").y};
  };
  frames(30);
  const Spots seated = spots();

  rider.GetComponent<Animator>()->SetBool("b_Standing", true);
  frames(30);
  const Spots standing = spots();
  EXPECT_GT(standing.helmet, seated.helmet + 0.15f);
  EXPECT_NEAR(standing.boot, seated.boot, 1e-4f);
  EXPECT_NEAR(standing.hand, seated.hand, 1e-4f);

  rider.GetComponent<Animator>()->SetBool("b_Standing", false);
  frames(30);
  EXPECT_NEAR(spots().helmet, seated.helmet, 1e-4f);
}

}  // namespace
}  // namespace redline
