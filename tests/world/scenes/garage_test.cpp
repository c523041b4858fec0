// The garage as the game scene builds it: what the player touches and sees
// is wired so the dyno's rules can show.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "game/world/money_manager.h"
#include "game/fx/fx_system.h"
#include "game/scenes/game_scene.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "tests/support/temp_store.h"

namespace redline {
namespace {

class Garage : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalManager::ResetEvents();
    EventSystem::Install(engine);
    engine.LoadScene("Game", [this](Scene& scene) { BuildGameScene(scene, settings); });
    engine.Frame(kFrame);
  }
  void TearDown() override { GlobalManager::ResetEvents(); }

  const std::string& Label(const char* name) { return engine.scene().Find(name)->GetComponent<Text>()->text; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  testing::TempStore save;
  GameSettings settings = LoadGameSettingsAsset();
  Engine engine;
};

// Readouts never catch the pointer: a finger on the gauge or a label revs
// the bike as a finger anywhere else does.
TEST_F(Garage, PressingOnAReadoutRevsTheBike) {
  for (const char* name : {"RpmFiller", "SpeedText", "GearText", "MoneyText", "RaceDifficultyText"}) {
    SCOPED_TRACE(name);
    const Vector2 point = ScreenCenter(*engine.scene().Find(name));
    engine.input().QueuePointerDown(point);
    Frames(30);
    EXPECT_NE(Label("SpeedText"), "SPEED\n0mph");
    engine.input().QueuePointerUp(point);
    Frames(240);  // the bike winds down to idle
    EXPECT_EQ(Label("SpeedText"), "SPEED\n0mph");
  }
}

// A press on a button is the button's: the bike stays at rest, wherever on
// the button the finger lands (its labels and pictures included).
TEST_F(Garage, PressingOnAButtonDoesNotRevTheBike) {
  // A fresh save hides both paging buttons (no other bike is unlocked):
  // start again with bike 1 unlocked, so the next-bike button shows.
  save.store().SetInt("LEVEL", 1);
  // Past the tutorial with a race played, so the tuning button shows too.
  save.store().SetInt("TUTOR_STATE", 4);
  save.store().SetInt("RACE_COUNT", 1);
  engine.LoadScene("Game", [this](Scene& scene) { BuildGameScene(scene, settings); });
  engine.Frame(kFrame);
  for (const char* name : {"UpgradeStaminaButton", "StaminaCostText", "IncomeLevelText", "PowerLevelMask",
                           "NextBikeLabel", "TuningButton"}) {
    SCOPED_TRACE(name);
    const Vector2 point = ScreenCenter(*engine.scene().Find(name));
    engine.input().QueuePointerDown(point);
    Frames(30);
    EXPECT_EQ(Label("SpeedText"), "SPEED\n0mph");
    engine.input().QueuePointerUp(point);
    Frames(2);
  }
}

// The stamina bar's fill lies under the mask whose padding hides it, and
// a full run pads it away completely.
TEST_F(Garage, StaminaMaskCoversTheWholeBar) {
  GameObject& fill = *engine.scene().Find("StaminaFill");
  auto& mask = *engine.scene().Find("StaminaMask")->GetComponent<RectMask2D>();
  EXPECT_EQ(fill.transform().parent(), &mask.transform());
  EXPECT_FLOAT_EQ(mask.gameObject().GetComponent<RectTransform>()->sizeDelta.x, 300.0f);
  EXPECT_FLOAT_EQ(mask.padding.z, 300.0f);  // idle: no stamina, nothing shown

  engine.input().QueuePointerDown({1.0f, 1.0f});
  float least = mask.padding.z;
  for (int frame = 0; frame < 150; ++frame) {  // past the 2 s a run lasts without upgrades
    Frames(1);
    least = std::min(least, mask.padding.z);
  }
  EXPECT_FLOAT_EQ(least, 0.0f);  // full stamina: the whole bar shows
}

// The coins of a reward end their flight on the wallet label.
TEST_F(Garage, CoinsLandOnTheWallet) {
  auto& layer = *engine.scene().Find("CoinLayer")->GetComponent<RectTransform>();
  auto& wallet = *engine.scene().Find("MoneyText")->GetComponent<RectTransform>();
  // On screen the label is as many layer units away from the layer's origin
  // as the coins fly, whatever the canvas scale.
  const Vector2 target{FXSystem::kCoinsTarget.x, FXSystem::kCoinsTarget.y};
  const Vector2 scale = (ScreenCenter(wallet) - ScreenCenter(layer)) / target;
  EXPECT_GT(scale.x, 0.0f);
  EXPECT_NEAR(scale.x, scale.y, 1e-4f);
}

}  // namespace
}  // namespace redline
