#pragma once
// The game scene for tests: BuildGameScene itself (the garage set, the saved
// bike on the dyno, the garage UI, the wallet, the upgrade prices and the
// effect templates, built and wired by the game's own builders) with the
// shipped settings, running a chosen list of systems (the dyno's by
// default). Nothing in it is made by hand, so a test sees what the player
// gets: whatever the game scene leaves unset is unset here too. The income per
// tick and the upgrade prices come from the upgrade system, so with the
// dyno's systems alone they stay 0; a test that needs them there sets them
// through the options, visibly, or runs the shipped game (ShippedGame()).
//
// The world starts in the first Frame(), so a test can change the store, a
// scene object or a provider value (playerProvider()...) after construction
// and before that frame. The bike on the dyno is read from the save while
// the scene is built, in the constructor: options.saved writes it first.
//
// Objects by their names in the game scene (for object()):
//   "Player"        the mount: PlayerTag + Transform + Sound providers; child 0
//                   is the bike model ("BikeModel"), whose children 0 and 1 are
//                   the back and front wheel
//   "DynoRoller0", "DynoRoller1"   the dyno's rollers
//   "EngineSound"   the EngineSoundGenerator
//   UI: "StaminaSlider", "StaminaMask", "RpmArrow", "RpmFiller", "RpmText",
//       "SpeedText", "GearText", "MoneyText", "CoinLayer"; the upgrade panel's
//       "Upgrade{Kind}Button" with "{Kind}Logo", "{Kind}LevelText",
//       "{Kind}LevelMask", "{Kind}CostText", "{Kind}AdImage" (Kind: Stamina,
//       Power, Income); "RaceDifficultyText" on "RaceDifficultyBadge";
//       "PrevBikeButton"/"NextBikeButton" with "PrevBikeLabel"/"NextBikeLabel";
//       "TuningButton" with "TuningMarker"; "TuningScreen" (inactive) with
//       "TuningParts": "TunePart1Button".."TunePart9Button", each with its
//       "TunePart{N}Price", and "TuningBackButton"
//   3D: "TopSpeedText", "Accel0to60Text", "Accel60to120Text"
//   "Wallet"        MoneyProvider; the MoneyManager is on "MoneyManager"
//   "Upgrades"      UpgradesProvider
//   "FxTarget"      FXProvider + TransformProvider; the templates live under
//                   "FxTemplates": "MoneyTextTemplate", "FireTemplate",
//                   "SparksTemplate", "CoinTemplate"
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
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/engine_sound_generator.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/world/money_manager.h"
#include "game/world/components.h"
#include "game/world/event_components.h"
#include "game/world/game_settings.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "game/world/system_schedule.h"
#include "tests/support/temp_store.h"

namespace redline {
class ECSGameController;
}  // namespace redline

namespace redline::testing {

// The dyno's systems (throttle, income, dyno model, wallet, sound, boosts).
std::vector<ScheduledSystem> DrivingSystems();

using UpgradeValues = std::array<int, GameSettings::kUpgradeTypeCount>;

struct DynoSceneOptions {
  // The systems the controller runs; it sorts them into the schedule.
  std::function<std::vector<ScheduledSystem>()> makeSystems = DrivingSystems;
  // The designer's values the game ships with.
  GameSettings settings = LoadGameSettingsAsset();
  // The bike's upgrade levels; the game scene starts them all at 0.
  UpgradeValues upgrades{};
  // Set by the upgrade system when it runs; without it the game scene leaves
  // the income per tick and the prices at 0. Unset here, they stay as the
  // game scene built them (and the upgrade system, if it runs, sets them).
  std::optional<int> moneyEarning;
  std::optional<UpgradeValues> upgradesCurrentCost;
  // Progress written to the save before the game scene is built (it reads
  // the bike to put on the dyno then), e.g. GlobalManager::SetCurrentBike.
  std::function<void()> saved;
  // Presses hit the garage's own widgets (the UI's EventSystem), as in the
  // game, instead of landing over the UI only when Press() says so.
  bool realUi = false;
  // The save of a player past the tutorial who has raced once, written
  // before `saved`: the tutorial removes itself at start and every button
  // is open, as it is for everyone after the first few minutes. On a fresh
  // save the tutorial closes the upgrade and race buttons and puts its gift
  // over the middle of the screen.
  bool returningPlayer = false;
  // The wallet's saved balance, written before `saved`; unset, a fresh save
  // starts with the settings' start money (the shipped designer value is 0).
  std::optional<int> money;
  std::uint64_t seed = 1;
  // Empty: a fresh save of the fixture's own. Otherwise this save file is
  // opened and installed (a forked child writing where its parent reads).
  std::filesystem::path saveFile;
};

// The game as it ships: every game system, the garage's own UI deciding what
// a press hits, nothing set by the test.
DynoSceneOptions ShippedGame();
// The shipped game on the save of a player past the tutorial (returningPlayer),
// with `money` in the wallet when given.
DynoSceneOptions ReturningPlayer(std::optional<int> money = std::nullopt);

class DynoScene {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;  // the headless frame

  explicit DynoScene(DynoSceneOptions options = {});
  ~DynoScene();
  DynoScene(const DynoScene&) = delete;
  DynoScene& operator=(const DynoScene&) = delete;

  void Frame(int count = 1);
  // Pointer down (over the UI or empty screen) / up, applied in the next
  // frame. With realUi the press lands on the bike, over no widget.
  void Press(bool overUi = false);
  void Release();
  // A finger's tap on the centre of the object named `button`: down in one
  // frame, up (the click) in the next; both frames run.
  void Tap(std::string_view button);

  Engine& engine() { return engine_; }
  PreferenceStore& store() { return *installed_.store; }
  const std::filesystem::path& saveFile() { return saveFile_; }
  GameObject& object(std::string_view name);
  ECSGameController& controller() { return *controller_; }
  // What becomes the player's PlayerTag in the first frame (change it before).
  Ecs::PlayerTag& playerProvider();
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
  Transform& backWheel();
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
  // What the effect system made of them: the texts of the floating money
  // amounts (under "FxTarget"), and the number of copies at the scene's root
  // whose names start with `prefix` ("FireTemplate": exhaust flames).
  std::vector<std::string> FloatingMoneyTexts();
  int RootsNamed(std::string_view prefix);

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
