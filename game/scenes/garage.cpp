#include "game/scenes/garage.h"

#include <string>

#include "engine/graphics/audio_source.h"
#include "engine/graphics/engine_sound_generator.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/money_manager.h"
#include "game/world/providers.h"

namespace redline {
namespace {

// A UI element at `position` (pixels from the canvas centre at the
// 1080x1920 reference size) with `size`.
template <class T>
T& Widget(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& object = parent.CreateChild(std::move(name));
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object.AddComponent<T>();
}

// A read-out: it never catches the pointer, so pressing on it revs the bike
// like pressing anywhere but on a button.
Text& Label(GameObject& parent, std::string name, Vector2 position, std::string text = {}) {
  Text& label = Widget<Text>(parent, std::move(name), position, {360.0f, 90.0f});
  label.text = std::move(text);
  label.raycastTarget = false;
  return label;
}

Image& Picture(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
  Image& image = Widget<Image>(parent, std::move(name), position, size);
  image.raycastTarget = false;
  return image;
}

GameObject& GarageCanvas(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080.0f, 1920.0f};
  scaler.matchWidthOrHeight = 0.5f;
  return canvas;
}

}  // namespace

void BuildGarage(Scene& scene, const GarageProviders& providers) {
  GameObject& canvas = GarageCanvas(scene);
  GameObject& mainScreen = canvas.CreateChild("MainScreen");
  auto& screenRect = mainScreen.AddComponent<RectTransform>();
  screenRect.anchorMin = {0.0f, 0.0f};
  screenRect.anchorMax = {1.0f, 1.0f};
  screenRect.sizeDelta = {0.0f, 0.0f};

  // The dyno readouts: stamina bar, RPM gauge (needle and arc), gear, speed.
  // The bar's fill sits under a mask as wide as the 300 units of padding
  // that hide it completely.
  auto& staminaSlider = Widget<Slider>(mainScreen, "StaminaSlider", {0.0f, -420.0f}, {300.0f, 40.0f});
  auto& staminaMask = Widget<RectMask2D>(staminaSlider.gameObject(), "StaminaMask", {0.0f, 0.0f}, {300.0f, 40.0f});
  Picture(staminaMask.gameObject(), "StaminaFill", {0.0f, 0.0f}, {300.0f, 40.0f});
  GameObject& gauge = mainScreen.CreateChild("RpmGauge");
  gauge.AddComponent<RectTransform>().anchoredPosition = {0.0f, -700.0f};
  auto& rpmFiller = Picture(gauge, "RpmFiller", {0.0f, 0.0f}, {420.0f, 420.0f});
  rpmFiller.type = Image::Type::Filled;
  GameObject& rpmArrow = gauge.CreateChild("RpmArrow");
  rpmArrow.AddComponent<RectTransform>().sizeDelta = {16.0f, 190.0f};
  Text& rpmText = Label(gauge, "RpmText", {0.0f, -60.0f});
  Text& gearText = Label(gauge, "GearText", {0.0f, 40.0f}, "GEAR\n1");
  Text& speedText = Label(mainScreen, "SpeedText", {330.0f, -700.0f}, "SPEED\n0mph");
  // The coins of a reward fly to (142, 447) of the coin layer, which shares
  // the canvas centre: the wallet label sits exactly there.
  Text& moneyText = Label(mainScreen, "MoneyText", {142.0f, 447.0f});

  // The garage in 3D: the dyno's rollers and the records shown above it.
  GameObject& garage = scene.CreateObject("Garage");
  GameObject& dyno = garage.CreateChild("Dyno");
  GameObject& roller0 = dyno.CreateChild("DynoRoller0");
  roller0.transform().localPosition = {0.0f, 0.15f, -0.75f};
  GameObject& roller1 = dyno.CreateChild("DynoRoller1");
  roller1.transform().localPosition = {0.0f, 0.15f, -0.35f};
  auto text3d = [&garage](std::string name, Vector3 position) -> TextMesh& {
    GameObject& object = garage.CreateChild(std::move(name));
    object.transform().localPosition = position;
    return object.AddComponent<TextMesh>();
  };
  TextMesh& topSpeedText = text3d("TopSpeedText", {-1.6f, 2.2f, 1.5f});
  TextMesh& accel0to60 = text3d("Accel0to60Text", {1.6f, 2.4f, 1.5f});
  TextMesh& accel60to120 = text3d("Accel60to120Text", {1.6f, 2.0f, 1.5f});

  // The bike hangs under the player's mount: the model is child 0, its
  // wheels are the model's children 0 (back) and 1 (front).
  GameObject& player = providers.player;
  GameObject& bike = player.CreateChild("BikeModel");
  bike.transform().localPosition = {0.0f, 0.5f, 0.0f};
  GameObject& backWheel = bike.CreateChild("BackWheel");
  backWheel.transform().localPosition = {0.0f, 0.0f, -0.7f};
  GameObject& frontWheel = bike.CreateChild("FrontWheel");
  frontWheel.transform().localPosition = {0.0f, 0.0f, 0.7f};
  // Not under the mount: the bike model must stay the mount's first child
  // while bikes are swapped.
  auto& generator = scene.CreateObject("EngineSound").AddComponent<EngineSoundGenerator>();

  Ecs::PlayerTag& tag = player.GetComponent<PlayerTagProvider>()->value;
  // The money per tick comes from the income upgrade once the bike's
  // upgrades are loaded; until then the wallet earns nothing.
  tag.wheelOffset = {0.0f, 1.0f, 0.0f};
  tag.wheels = {backWheel.transform().ref(), frontWheel.transform().ref()};
  tag.dynoWheels = {roller0.transform().ref(), roller1.transform().ref()};
  tag.fireOffsets = {{0.18f, 0.45f, -0.95f}, {-0.18f, 0.45f, -0.95f}};
  tag.staminaSlider = staminaSlider.ref();
  tag.staminaMask = staminaMask.ref();
  tag.rpmArrow = rpmArrow.transform().ref();
  tag.rpmFiller = rpmFiller.ref();
  tag.speedText = speedText.ref();
  tag.gearText = gearText.ref();
  tag.rpmText = rpmText.ref();
  tag.topAccelerationText = {accel0to60.ref(), accel60to120.ref()};
  tag.topSpeedText = topSpeedText.ref();
  player.GetComponent<SoundProvider>()->value.soundController = generator.ref();

  // The wallet: one balance in memory, shown by the money label.
  auto& moneyManager = scene.CreateObject("MoneyManager").AddComponent<MoneyManager>();
  providers.wallet.GetComponent<MoneyProvider>()->value = {.moneyManager = moneyManager.ref(),
                                                          .moneyText = moneyText.ref()};

  // The upgrade panel's prices and their coin/advert pictures.
  Ecs::UpgradesComponent& upgrades = providers.upgrades.GetComponent<UpgradesProvider>()->value;
  float x = -330.0f;
  for (const char* kind : {"Stamina", "Power", "Income"}) {
    upgrades.upgradeCostTexts.push_back(Label(mainScreen, std::string(kind) + "CostText", {x, -860.0f}).ref());
    upgrades.upgradeAdImages.push_back(
        Picture(mainScreen, std::string(kind) + "AdImage", {x - 120.0f, -860.0f}, {64.0f, 64.0f}).ref());
    x += 330.0f;
  }
  upgrades.upgradeAdSprites = {Sprite{.name = "coin", .size = {}}, Sprite{.name = "rewarded_ad", .size = {}}};

  // Effect templates, kept inactive; copies are made from them.
  GameObject& templates = scene.CreateObject("FxTemplates");
  templates.SetActive(false);
  Ecs::FXComponent& fx = providers.fxTarget.GetComponent<FXProvider>()->value;
  fx.moneyTextFX = Label(templates, "MoneyTextTemplate", {0.0f, 0.0f}).ref();
  GameObject& fire = templates.CreateChild("FireTemplate");
  fire.AddComponent<ParticleSystem>();
  fx.fireFX = fire.ref();
  GameObject& sparks = templates.CreateChild("SparksTemplate");
  sparks.AddComponent<ParticleSystem>();
  fx.sparksFX = sparks.ref();
  fx.moneyCoinFX = Widget<Image>(templates, "CoinTemplate", {0.0f, 0.0f}, {64.0f, 64.0f}).gameObject().ref();
  GameObject& coinLayer = canvas.CreateChild("CoinLayer");
  coinLayer.AddComponent<RectTransform>();
  fx.uiFxParent = coinLayer.transform().ref();
  fx.audioSource = providers.fxTarget.AddComponent<AudioSource>().ref();
  fx.tuningSoundFX = std::make_shared<const AudioClip>(AudioClip{.name = "tuning_part", .length = 0.6f});
}

}  // namespace redline
