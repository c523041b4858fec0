#include "tests/support/dyno_scene.h"

#include <stdexcept>
#include <string>

#include "engine/graphics/engine_sound_generator.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/acceleration_system.h"
#include "game/driving/add_money_system.h"
#include "game/driving/bike_sound_system.h"
#include "game/driving/boost_system.h"
#include "game/driving/earn_money_system.h"
#include "game/driving/money_manager.h"
#include "game/driving/player_controller_system.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/providers.h"

namespace redline::testing {
namespace {

template <class... Providers>
GameObject& EntityObject(Scene& scene, std::string name) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.AddComponent<ConvertToEntity>().mode = ConversionMode::ConvertAndInject;
  (object.AddComponent<Providers>(), ...);
  return object;
}

template <class T>
T& Widget(Scene& scene, GameObject& parent, std::string name) {
  return scene.CreateObject(std::move(name), &parent).AddComponent<T>();
}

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
  model.CreateChild(name + "BackWheel");
  model.CreateChild(name + "FrontWheel");
  return pivot.transform();
}

}  // namespace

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

DynoScene::DynoScene(DynoSceneOptions options)
    : options_(std::move(options)), engine_(EngineConfig{.headless = true, .seed = options_.seed}) {
  if (options_.saveFile.empty()) {
    dir_.emplace("redline-dyno");
    saveFile_ = dir_->File("save.db");
  } else {
    saveFile_ = options_.saveFile;
  }
  installed_.store = PreferenceStore::Open(saveFile_);
  PreferenceStore::Install(installed_.store.get());
  GlobalManager::ResetEvents();
  engine_.input().SetUiHitTest([this](Vector2) { return pointerOverUi_; });
  engine_.LoadScene("Dyno", [this](Scene& scene) { Build(scene); });
}

DynoScene::~DynoScene() {
  GlobalManager::ResetEvents();
}

void DynoScene::Build(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  auto& staminaSlider = Widget<Slider>(scene, canvas, "StaminaSlider");
  auto& staminaMask = Widget<RectMask2D>(scene, canvas, "StaminaMask");
  Transform& rpmArrow = scene.CreateObject("RpmArrow", &canvas).transform();
  auto& rpmFiller = Widget<Image>(scene, canvas, "RpmFiller");
  rpmFiller.type = Image::Type::Filled;
  auto& rpmText = Widget<Text>(scene, canvas, "RpmText");
  auto& speedText = Widget<Text>(scene, canvas, "SpeedText");
  auto& gearText = Widget<Text>(scene, canvas, "GearText");
  auto& moneyText = Widget<Text>(scene, canvas, "MoneyText");

  GameObject& garage = scene.CreateObject("Garage");
  auto& topSpeedText = Widget<TextMesh>(scene, garage, "TopSpeedText");
  auto& accel0to60 = Widget<TextMesh>(scene, garage, "Accel0to60Text");
  auto& accel60to120 = Widget<TextMesh>(scene, garage, "Accel60to120Text");
  GameObject& roller0 = scene.CreateObject("DynoRoller0", &garage);
  GameObject& roller1 = scene.CreateObject("DynoRoller1", &garage);

  GameObject& player = EntityObject<PlayerTagProvider, TransformProvider, SoundProvider>(scene, "Player");
  GameObject& bike = player.CreateChild("BikeModel");
  bike.transform().localPosition = options_.bikePosition;
  GameObject& backWheel = bike.CreateChild("BackWheel");
  bike.CreateChild("FrontWheel");

  Ecs::PlayerTag& tag = player.GetComponent<PlayerTagProvider>()->value;
  tag.moneyEarning = options_.moneyEarning;
  tag.wheelOffset = options_.wheelOffset;
  tag.wheels = {backWheel.transform().ref(), bike.transform().GetChild(1).ref()};
  tag.dynoWheels = {roller0.transform().ref(), roller1.transform().ref()};
  tag.fireOffsets = options_.fireOffsets;
  tag.staminaSlider = staminaSlider.ref();
  tag.staminaMask = staminaMask.ref();
  tag.rpmArrow = rpmArrow.ref();
  tag.rpmFiller = rpmFiller.ref();
  tag.speedText = speedText.ref();
  tag.gearText = gearText.ref();
  tag.rpmText = rpmText.ref();
  tag.topAccelerationText = {accel0to60.ref(), accel60to120.ref()};
  tag.topSpeedText = topSpeedText.ref();
  player.GetComponent<TransformProvider>()->value.transform = player.transform().ref();
  if (options_.withSoundGenerator) {
    auto& generator = scene.CreateObject("EngineSound").AddComponent<EngineSoundGenerator>();
    player.GetComponent<SoundProvider>()->value.soundController = generator.ref();
  }

  GameObject& fxTarget = EntityObject<FXProvider, TransformProvider>(scene, "FxTarget");
  fxTarget.GetComponent<TransformProvider>()->value.transform = fxTarget.transform().ref();
  GameObject& templates = scene.CreateObject("FxTemplates");
  Ecs::FXComponent& fx = fxTarget.GetComponent<FXProvider>()->value;
  fx.moneyTextFX = Widget<Text>(scene, templates, "MoneyTextTemplate").ref();
  fx.fireFX = scene.CreateObject("FireTemplate", &templates).ref();
  fx.sparksFX = scene.CreateObject("SparksTemplate", &templates).ref();
  fx.moneyCoinFX = scene.CreateObject("CoinTemplate", &templates).ref();
  fx.uiFxParent = scene.CreateObject("CoinLayer", &canvas).transform().ref();

  moneyManager_ = &scene.CreateObject("MoneyManager").AddComponent<MoneyManager>();
  GameObject& wallet = EntityObject<MoneyProvider>(scene, "Wallet");
  wallet.GetComponent<MoneyProvider>()->value = {.moneyManager = moneyManager_->ref(),
                                                 .moneyText = moneyText.ref()};

  GameObject& upgradesObject = EntityObject<UpgradesProvider>(scene, "Upgrades");
  Ecs::UpgradesComponent& upgrades = upgradesObject.GetComponent<UpgradesProvider>()->value;
  for (const char* kind : {"Stamina", "Power", "Income"}) {
    upgrades.upgradeCostTexts.push_back(Widget<Text>(scene, canvas, std::string(kind) + "CostText").ref());
    upgrades.upgradeAdImages.push_back(Widget<Image>(scene, canvas, std::string(kind) + "AdImage").ref());
  }
  upgrades.upgradeAdSprites = {Sprite{.name = "coin", .size = {}}, Sprite{.name = "rewarded_ad", .size = {}}};
  upgrades.upgrades = options_.upgrades;
  upgrades.upgradesCurrentCost = options_.upgradesCurrentCost;

  controller_ = &scene.CreateObject("ECSGameController").AddComponent<ECSGameController>();
  controller_->gameSettings = options_.settings;
  controller_->makeSystems = options_.makeSystems;
}

void DynoScene::Frame(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(kFrameSeconds);
}

void DynoScene::Press(bool overUi) {
  pointerOverUi_ = overUi;
  engine_.input().QueuePointerDown({270.0f, 300.0f});
}

void DynoScene::Release() {
  engine_.input().QueuePointerUp({270.0f, 300.0f});
}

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
  return object("BikeModel").transform();
}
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

std::vector<Ecs::FXEvent> DynoScene::FxRequests(GlobalManager::FXType type) {
  std::vector<Ecs::FXEvent> found;
  for (auto entry : world().Filter<Ecs::FXEvent>())
    if (entry.Get<Ecs::FXEvent>().type == type) found.push_back(entry.Get<Ecs::FXEvent>());
  return found;
}

void DynoScene::ClearFxRequests() {
  for (auto entry : world().Filter<Ecs::FXEvent>()) world().DestroyEntity(entry);
}

}  // namespace redline::testing
