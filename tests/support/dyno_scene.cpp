/*
 * Runs the real game scene headless over a save file and gives tests its objects, input and ECS
 * world. The constructor works in a fixed order: store, saved progress, input routing, then the
 * scene, because building the scene reads what was saved. Presses and releases are only queued, so
 * they act in a later Frame(); Tap() runs its own two frames. Lookups search the live scene on
 * each call and, apart from sound(), throw when the name is unknown.
 */
#include "tests/support/dyno_scene.h"

#include <stdexcept>
#include <string>

#include "engine/graphics/engine_sound_generator.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "game/driving/acceleration_system.h"
#include "game/driving/add_money_system.h"
#include "game/driving/bike_sound_system.h"
#include "game/driving/boost_system.h"
#include "game/driving/earn_money_system.h"
#include "game/world/money_manager.h"
#include "game/driving/player_controller_system.h"
#include "game/scenes/game_scene.h"
#include "game/screens/tutorial_manager.h"
#include "game/systems/game_systems.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/providers.h"

namespace redline::testing {
namespace {

// The middle of the default 540x960 screen, where the camera puts the bike.
constexpr Vector2 kPressPoint{270.0f, 480.0f};

// Turns a missing object or component into an exception carrying the name, so a renamed scene
// object fails a test readably instead of through a null pointer.
template <class T>
T& ComponentOn(const Scene& scene, std::string_view name) {
  GameObject* object = scene.Find(name);
  if (object == nullptr) throw std::invalid_argument("DynoScene: no object named " + std::string(name));
  T* component = object->GetComponent<T>();
  if (component == nullptr)
    throw std::invalid_argument("DynoScene: object " + std::string(name) + " lacks the component asked for");
  return *component;
}

// Pivot -> model -> two wheels, as the race builds its bikes.
Transform& RaceBike(Scene& scene, const std::string& name) {
  GameObject& pivot = scene.CreateObject(name);
  GameObject& model = pivot.CreateChild(name + "Model");
  // The back wheel is created before the front one, matching the dyno's bike, where backWheel()
  // takes child 0 of the model.
  model.CreateChild(name + "BackWheel");
  model.CreateChild(name + "FrontWheel");
  return pivot.transform();
}

}  // namespace

// Each call makes new system objects, so two scenes never share a system's state.
std::vector<ScheduledSystem> DrivingSystems() {
  std::vector<ScheduledSystem> systems;
  systems.push_back({GameSystemId::PlayerControllerSystem, std::make_unique<PlayerControllerSystem>()});
  systems.push_back({GameSystemId::EarnMoneySystem, std::make_unique<EarnMoneySystem>()});
  systems.push_back({GameSystemId::AccelerationSystem, std::make_unique<AccelerationSystem>()});
  systems.push_back({GameSystemId::AddMoneySystem, std::make_unique<AddMoneySystem>()});
  systems.push_back({GameSystemId::BikeSoundSystem, std::make_unique<BikeSoundSystem>()});
  systems.push_back({GameSystemId::BoostSystem, std::make_unique<BoostSystem>()});
  return systems;
}

// The seed is read from options_, since the parameter has been moved from by then. That relies on
// options_ being declared before engine_ in the class.
DynoScene::DynoScene(DynoSceneOptions options)
    : options_(std::move(options)), engine_(EngineConfig{.headless = true, .seed = options_.seed}) {
  if (options_.saveFile.empty()) {
    // dir_ is declared ahead of the store and the engine, so it is destroyed after both.
    dir_.emplace("redline-dyno");
    saveFile_ = dir_->File("save.db");
  } else {
    saveFile_ = options_.saveFile;
  }
  // The store has to be installed before the GlobalManager calls below, which write the progress
  // into it.
  installed_.store = PreferenceStore::Open(saveFile_);
  PreferenceStore::Install(installed_.store.get());
  GlobalManager::ResetEvents();
  // Stages are passed one at a time until the last, kStageCount - 1. A given saveFile that is
  // already there skips the loop but still gets its race marked done.
  if (options_.returningPlayer) {
    while (GlobalManager::GetTutorialState() < TutorialManager::kStageCount - 1) GlobalManager::SetTutorialStateDone();
    GlobalManager::SetRaceDone();
  }
  // Tests whether a balance was given, not its amount: an explicit 0 is written too.
  if (options_.money) GlobalManager::SetMoney(*options_.money);
  if (options_.saved) options_.saved();
  // Without the real UI the position of a press is ignored: the hit test answers with the flag the
  // last Press() stored, false until then.
  if (options_.realUi)
    EventSystem::Install(engine_);
  else
    engine_.input().SetUiHitTest([this](Vector2) { return pointerOverUi_; });
  engine_.LoadScene("Game", [this](Scene& scene) { Build(scene); });
}

// The body runs before any member is destroyed, so the events are reset while the scene and the
// store still exist.
DynoScene::~DynoScene() {
  GlobalManager::ResetEvents();
}

void DynoScene::Build(Scene& scene) {
  BuildGameScene(scene, options_.settings);
  controller_ = scene.FindComponent<ECSGameController>();
  moneyManager_ = scene.FindComponent<MoneyManager>();
  if (controller_ == nullptr || moneyManager_ == nullptr)
    throw std::logic_error("DynoScene: the game scene lacks its controller or its money manager");
  controller_->makeSystems = options_.makeSystems;

  // playerProvider() searches engine_.scene(), so the engine must already hold the scene being
  // built here.
  Ecs::PlayerTag& tag = playerProvider();
  if (options_.moneyEarning) tag.moneyEarning = *options_.moneyEarning;
  Ecs::UpgradesComponent& upgrades = ComponentOn<UpgradesProvider>(scene, "Upgrades").value;
  // Levels are written even when left at their zeros, while income and prices are written only
  // when set, so a test can ask for an explicit 0.
  upgrades.upgrades = options_.upgrades;
  if (options_.upgradesCurrentCost) upgrades.upgradesCurrentCost = *options_.upgradesCurrentCost;
}

// The step is fixed, so game time depends on the count alone: Frame(90) advances 1.5 seconds. A
// count of 0 or less runs nothing.
void DynoScene::Frame(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(kFrameSeconds);
}

DynoSceneOptions ShippedGame() {
  DynoSceneOptions options;
  options.makeSystems = MakeGameSystems;
  options.realUi = true;
  return options;
}

DynoSceneOptions ReturningPlayer(std::optional<int> money) {
  DynoSceneOptions options = ShippedGame();
  options.returningPlayer = true;
  options.money = money;
  return options;
}

void DynoScene::Press(bool overUi) {
  if (overUi && options_.realUi)
    throw std::logic_error("DynoScene: with the real UI a press goes where the widgets are");
  // The flag changes at once and stays until the next Press(), so the frames of a hold and its
  // release get the same answer.
  pointerOverUi_ = overUi;
  engine_.input().QueuePointerDown(kPressPoint);
}

void DynoScene::Release() {
  engine_.input().QueuePointerUp(kPressPoint);
}

void DynoScene::Tap(std::string_view button) {
  // The centre is measured once, before the press, so the release lands on the same point even if
  // the button moves in the frame between.
  const Vector2 at = ScreenCenter(object(button));
  engine_.input().QueuePointerDown(at);
  Frame();
  engine_.input().QueuePointerUp(at);
  Frame();
}

Ecs::PlayerTag& DynoScene::playerProvider() {
  return ComponentOn<PlayerTagProvider>(engine_.scene(), "Player").value;
}

// Throws on an unknown name, so a test that expects an object to be gone asks
// engine().scene().Find() instead.
GameObject& DynoScene::object(std::string_view name) {
  GameObject* found = engine_.scene().Find(name);
  if (found == nullptr) throw std::invalid_argument("DynoScene: no object named " + std::string(name));
  return *found;
}

EcsWorld& DynoScene::world() {
  if (controller_->world == nullptr)
    throw std::logic_error("DynoScene: the world starts in the first Frame()");
  return *controller_->world;
}

// Reads the component the systems work on, not the provider's value. Entry 0 is taken without
// counting, so a matching entity must exist.
Ecs::PlayerTag& DynoScene::player() {
  return world().Filter<Ecs::PlayerTag, Ecs::TransformComponent>().Get<Ecs::PlayerTag>(0);
}

Ecs::UpgradesComponent& DynoScene::upgrades() {
  return world().Filter<Ecs::UpgradesComponent>().Get<Ecs::UpgradesComponent>(0);
}

MoneyManager& DynoScene::moneyManager() {
  return *moneyManager_;
}

Slider& DynoScene::stamina() {
  return ComponentOn<Slider>(engine_.scene(), "StaminaSlider");
}
RectMask2D& DynoScene::staminaMask() {
  return ComponentOn<RectMask2D>(engine_.scene(), "StaminaMask");
}
Transform& DynoScene::rpmArrow() {
  return object("RpmArrow").transform();
}
Image& DynoScene::rpmFiller() {
  return image("RpmFiller");
}
Text& DynoScene::text(std::string_view name) {
  return ComponentOn<Text>(engine_.scene(), name);
}
TextMesh& DynoScene::textMesh(std::string_view name) {
  return ComponentOn<TextMesh>(engine_.scene(), name);
}
Image& DynoScene::image(std::string_view name) {
  return ComponentOn<Image>(engine_.scene(), name);
}
Transform& DynoScene::bikeModel() {
  return object("Player").transform().GetChild(0);
}
Transform& DynoScene::backWheel() {
  return bikeModel().GetChild(0);
}
// Returns null when the object or its component is missing, so a test can check for silence
// without catching an exception.
EngineSoundGenerator* DynoScene::sound() {
  GameObject* found = engine_.scene().Find("EngineSound");
  return found == nullptr ? nullptr : found->GetComponent<EngineSoundGenerator>();
}

EcsEntity DynoScene::AddRaceEvent(GlobalManager::RaceState state) {
  Ecs::RaceEvent race;
  race.state = state;
  race.playerBike = RaceBike(engine_.scene(), "RacePlayer").ref();
  race.enemyBike = RaceBike(engine_.scene(), "RaceEnemy").ref();
  return AddRequest(race);
}

// Returns copies, which stay usable after ClearFxRequests() or further frames.
std::vector<Ecs::FXEvent> DynoScene::FxRequests(GlobalManager::FXType type) {
  std::vector<Ecs::FXEvent> found;
  for (auto entry : world().Filter<Ecs::FXEvent>())
    if (entry.Get<Ecs::FXEvent>().type == type) found.push_back(entry.Get<Ecs::FXEvent>());
  return found;
}

void DynoScene::ClearFxRequests() {
  // The whole entity goes, not just its FXEvent.
  for (auto entry : world().Filter<Ecs::FXEvent>()) world().DestroyEntity(entry);
}

std::vector<std::string> DynoScene::FloatingMoneyTexts() {
  std::vector<std::string> texts;
  // Looks at direct children only and skips those without a Text.
  for (const auto& child : object("FxTarget").children())
    if (const Text* text = child->GetComponent<Text>()) texts.push_back(text->text);
  return texts;
}

int DynoScene::RootsNamed(std::string_view prefix) {
  int count = 0;
  // Each match adds 1. The templates themselves sit under "FxTemplates", so they are not roots and
  // do not count.
  for (const auto& root : engine_.scene().roots()) count += root->name().starts_with(prefix);
  return count;
}

}  // namespace redline::testing
