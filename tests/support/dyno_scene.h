#pragma once
// A small garage for tests: the player bike on the dyno with every widget the
// driving systems write, the wallet, the upgrade panel, an effect target and
// the real ECSGameController, built from the real providers and conversion
// markers. The world starts in the first Frame(), so a test can change the
// store, the options' objects or a provider value (object("FxTarget")...)
// after construction and before that frame.
//
// Objects (names are stable, for object()):
//   "Player"        PlayerTag + Transform + Sound providers; child 0 is
//                   "BikeModel" with children "BackWheel" and "FrontWheel"
//   "DynoRoller0", "DynoRoller1"   the dyno's rollers
//   "EngineSound"   the EngineSoundGenerator (unless withSoundGenerator is off)
//   UI: "StaminaSlider", "StaminaMask", "RpmArrow", "RpmFiller", "RpmText",
//       "SpeedText", "GearText", "MoneyText", "StaminaCostText",
//       "PowerCostText", "IncomeCostText", "StaminaAdImage", "PowerAdImage",
//       "IncomeAdImage"
//   3D: "TopSpeedText", "Accel0to60Text", "Accel60to120Text"
//   "Wallet"        MoneyProvider, with the MoneyManager on "MoneyManager"
//   "Upgrades"      UpgradesProvider (upgrades and prices from the options)
//   "FxTarget"      FXProvider + TransformProvider; its templates live under
//                   "FxTemplates": "MoneyTextTemplate" (a Text), "FireTemplate",
//                   "SparksTemplate", "CoinTemplate"; coins fly in "CoinLayer"
//                   (no audio source or clip: set them for Sparks)
//   "ECSGameController"
//
// Link redline_dyno_scene (plus the libraries of whatever systems the test
// adds).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/graphics/engine_sound_generator.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/money_manager.h"
#include "game/world/components.h"
#include "game/world/event_components.h"
#include "game/world/game_settings.h"
#include "game/world/global_manager.h"
#include "game/world/system_schedule.h"
#include "tests/support/temp_store.h"

namespace redline {
class ECSGameController;
}  // namespace redline

namespace redline::testing {

// The dyno's systems (throttle, income, dyno model, wallet, sound, boosts).
std::vector<ScheduledSystem> DrivingSystems();

struct DynoSceneOptions {
  // The systems the controller runs; it sorts them into the schedule.
  std::function<std::vector<ScheduledSystem>()> makeSystems = DrivingSystems;
  GameSettings settings{};
  std::array<int, GameSettings::kUpgradeTypeCount> upgrades{};
  // Prices shown by the three upgrade buttons (and the silent ones, unused).
  std::array<int, GameSettings::kUpgradeTypeCount> upgradesCurrentCost{100, 150, 200, 0, 0, 0};
  int moneyEarning = 10;
  Vector3 bikePosition{0.0f, 0.5f, 0.0f};
  Vector3 wheelOffset{0.0f, 1.0f, 0.0f};
  std::vector<Vector3> fireOffsets{{0.3f, 0.4f, -1.0f}, {-0.3f, 0.4f, -1.0f}};
  bool withSoundGenerator = true;
  std::uint64_t seed = 1;
  // Empty: a fresh save of the fixture's own. Otherwise this save file is
  // opened and installed (a forked child writing where its parent reads).
  std::filesystem::path saveFile;
};

class DynoScene {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;  // the headless frame

  explicit DynoScene(DynoSceneOptions options = {});
  ~DynoScene();
  DynoScene(const DynoScene&) = delete;
  DynoScene& operator=(const DynoScene&) = delete;

  void Frame(int count = 1);
  // Pointer down (over the UI or empty screen) / up, applied in the next frame.
  void Press(bool overUi = false);
  void Release();

  Engine& engine() { return engine_; }
  PreferenceStore& store() { return *installed_.store; }
  const std::filesystem::path& saveFile() { return saveFile_; }
  GameObject& object(std::string_view name);
  ECSGameController& controller() { return *controller_; }
  // The world and the persistent components: valid from the first frame on.
  EcsWorld& world();
  Ecs::PlayerTag& player();
  Ecs::UpgradesComponent& upgrades();
  MoneyManager& moneyManager();

  Slider& stamina();
  RectMask2D& staminaMask();
  Transform& rpmArrow();
  Image& rpmFiller();
  Text& text(std::string_view name);  // any UI label above
  TextMesh& textMesh(std::string_view name);
  Image& image(std::string_view name);
  Transform& bikeModel();
  EngineSoundGenerator* sound();

  // A new entity carrying `value` alone, as a button or callback makes one.
  template <class T>
  EcsEntity AddRequest(const T& value) {
    EcsEntity entity = world().NewEntity();
    world().Get<T>(entity) = value;
    return entity;
  }
  // A race event with the player and enemy race bikes ("RacePlayer",
  // "RaceEnemy": pivot -> model -> two wheels).
  EcsEntity AddRaceEvent(GlobalManager::RaceState state);

  template <class T>
  std::size_t Count() {
    return world().Filter<T>().Count();
  }
  std::vector<Ecs::FXEvent> FxRequests(GlobalManager::FXType type);
  void ClearFxRequests();

 private:
  void Build(Scene& scene);

  // Installed for the fixture's life and uninstalled only after the engine
  // (and with it the scene) is gone.
  struct InstalledStore {
    std::unique_ptr<PreferenceStore> store;
    ~InstalledStore() {
      if (store) PreferenceStore::Install(nullptr);
    }
  };

  DynoSceneOptions options_;
  std::optional<TempDir> dir_;
  std::filesystem::path saveFile_;
  InstalledStore installed_;
  Engine engine_;
  ECSGameController* controller_ = nullptr;
  MoneyManager* moneyManager_ = nullptr;
  bool pointerOverUi_ = false;
};

}  // namespace redline::testing
