// The demo player's garage reader on the shipped game scene: what it keeps
// from one look to the next never outlives the scene it was found in, and
// its one hit test for all buttons says what a hit test per button says.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"
#include "game/autoplay/demo_policy.h"
#include "game/autoplay/garage_view.h"
#include "game/autoplay/pressable.h"
#include "game/scenes/game_scene.h"
#include "game/world/amount_text.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "tests/support/dyno_scene.h"

namespace redline::autoplay {
namespace {

using testing::DynoScene;
using testing::DynoSceneOptions;
using testing::ReturningPlayer;

TEST(GarageReader, ASceneWithoutTheGarageYetIsLookedUpAfreshOnEveryRead) {
  DynoScene game(ReturningPlayer(500));
  // A scene with nothing in it yet, as the loader's is for the game's objects...
  game.engine().LoadScene("Empty", [](Scene&) {});
  Scene& scene = game.engine().scene();
  GarageReader reader;
  reader.Bind(scene);
  EXPECT_FALSE(reader.Read().gameScene);
  // ...then the garage built into that very scene: the reader finds it.
  BuildGameScene(scene, LoadGameSettingsAsset());
  game.Frame();
  reader.Bind(scene);
  const GarageView view = reader.Read();
  EXPECT_TRUE(view.gameScene);
  EXPECT_TRUE(view.mainScreen);
  EXPECT_EQ(view.money, 500);
  EXPECT_TRUE(view.upgrade(UpgradeKind::Stamina).pressable);
}

TEST(GarageReader, AGameSceneBuiltAgainIsReadFromItsOwnObjects) {
  DynoScene game(ReturningPlayer(500));
  game.Frame();
  GarageReader reader;
  reader.Bind(game.engine().scene());
  ASSERT_TRUE(reader.Read().gameScene);
  EXPECT_EQ(reader.Read().money, 500);
  const GameSettings settings = LoadGameSettingsAsset();
  game.engine().LoadScene("Game", [settings](Scene& scene) { BuildGameScene(scene, settings); });
  game.Frame();
  Scene& fresh = game.engine().scene();
  fresh.FindComponent<MoneyManager>(true)->money = 1234;
  reader.Bind(fresh);
  EXPECT_EQ(reader.Read().money, 1234);
}

TEST(GarageReader, OneHitTestForEveryButtonAnswersAsOneTestEach) {
  DynoScene game(ReturningPlayer(100000));
  game.Frame();
  Scene& scene = game.engine().scene();
  // Some buttons covered by the tuning screen, some not.
  game.Tap("TuningButton");
  // Every button's centre, shown or not, and a grid over the screen.
  std::vector<Vector2> points;
  for (Button* button : scene.FindComponents<Button>(true)) points.push_back(ScreenCenter(button->gameObject()));
  const Vector2 screen = game.engine().input().screenSize;
  for (float x = 1.0f; x < screen.x; x += screen.x / 12.0f)
    for (float y = 1.0f; y < screen.y; y += screen.y / 20.0f) points.push_back({x, y});
  ASSERT_GT(points.size(), 200u);
  const std::vector<Graphic*> together = RaycastTopmost(scene, points);
  ASSERT_EQ(together.size(), points.size());
  int hits = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(together[i], RaycastTopmost(scene, points[i])) << "point " << i;
    hits += together[i] != nullptr;
  }
  EXPECT_GT(hits, 20);

  // The reader's own hit test, over the canvases it keeps, agrees button by button.
  GarageReader reader;
  reader.Bind(scene);
  const GarageView view = reader.Read();
  ASSERT_TRUE(view.tuningOpen);
  auto pressable = [&](const char* name) { return PressableButton(scene, name) != nullptr; };
  EXPECT_EQ(view.tuningBackPressable, pressable("TuningBackButton"));
  EXPECT_EQ(view.racePressable, pressable("RaceButton"));
  EXPECT_EQ(view.upgrade(UpgradeKind::Stamina).pressable, pressable("UpgradeStaminaButton"));
  for (const PartOffer& part : view.parts)
    EXPECT_EQ(part.pressable, pressable(PartButtonName(part.position).c_str())) << part.position;
  EXPECT_TRUE(view.tuningBackPressable);
}

// A late level's price no longer fits its card and reads "1.2M" and the like:
// it is still a price the wallet pays, not the advert's FREE, and the demo
// player buys it.
TEST(GarageReader, AShortenedPriceIsTheGamesPriceAndTheLevelIsBought) {
  struct Case {
    int money;
    bool free;
  };
  for (const Case c : {Case{2000000000, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.money);
    DynoSceneOptions options = ReturningPlayer(c.money);
    options.saved = [] {
      std::array<int, GameSettings::kUpgradeTypeCount> levels{};
      for (int i = 0; i < 3; ++i) levels[std::size_t(i)] = 90;  // each next level costs millions
      std::array<bool, GameSettings::kTuningPartCount> fitted{};
      fitted.fill(true);  // no part left to buy first
      GlobalManager::SaveBike(levels, fitted);
    };
    DynoScene game(options);
    game.Frame();
    GarageReader reader;
    reader.Bind(game.engine().scene());
    const GarageView view = reader.Read();
    const UpgradeOffer& stamina = view.upgrade(UpgradeKind::Stamina);
    const int cost = GlobalManager::GetUpgradeCost(GlobalManager::UpgradeType::Stamina, stamina.level);
    ASSERT_GT(cost, 999999);
    EXPECT_EQ(game.text("StaminaCostText").text, c.free ? std::string("FREE") : AmountText(cost, kUpgradePriceDigits));
    EXPECT_EQ(stamina.shownFree, c.free);
    EXPECT_EQ(stamina.price, cost);
    if (!c.free) {
      // A player not minded to race yet spends first.
      const Action next = DemoPolicy().Decide(view, /*revving=*/false, PlayerUrges{.styled = true});
      EXPECT_EQ(next.intent, Intent::Upgrade) << next.button;
    }
  }
}

}  // namespace
}  // namespace redline::autoplay
