#pragma once
// The persistent components of the game world, made once at scene start from
// the providers and kept while the scene runs. They are plain records: the
// systems hold the behaviour. References to scene things are weak (Ref<T>);
// arrays of them are shared by whoever copies the record.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/sprite.h"
#include "game/world/bike.h"
#include "game/world/game_settings.h"

namespace redline {

class Text;
class Image;
class Slider;
class Button;
class RectMask2D;
class TextMesh;
class VirtualCamera;
class Animator;
class AudioSource;
class EngineSoundGenerator;
class GameObject;
class MoneyManager;
struct AudioClip;

namespace Ecs {

struct PlayerTag {
  int moneyEarning = 0;
  Vector3 wheelOffset{0.0f};
  std::vector<Ref<Transform>> wheels;
  std::vector<Ref<Transform>> dynoWheels;
  std::vector<Vector3> fireOffsets;
  float gearChangeCooldown = 0.0f;
  float gearChangeTimer = 0.0f;
  Ref<Slider> staminaSlider;
  Ref<RectMask2D> staminaMask;
  Ref<Transform> rpmArrow;
  Ref<Image> rpmFiller;
  Ref<Text> speedText;
  Ref<Text> gearText;
  Ref<Text> rpmText;
  std::vector<Ref<TextMesh>> topAccelerationText;
  Ref<TextMesh> topSpeedText;
  int currentGear = 0;
  int topSpeed = 0;
  int rpm = 0;
  float topAcceleration = 0.0f;
};

struct TransformComponent {
  Ref<Transform> transform;
};

struct BikeSoundComponent {
  Ref<EngineSoundGenerator> soundController;
};

struct CameraComponent {
  Ref<VirtualCamera> garageCamera;
  Ref<VirtualCamera> staticCamera;
};

struct MoneyComponent {
  Ref<MoneyManager> moneyManager;
  Ref<Text> moneyText;
};

struct FXComponent {
  Ref<Text> moneyTextFX;
  std::vector<Ref<GameObject>> moneyFX;
  Ref<GameObject> fireFX;
  Ref<GameObject> sparksFX;
  Ref<GameObject> moneyCoinFX;
  Ref<Transform> uiFxParent;
  Ref<AudioSource> audioSource;
  std::shared_ptr<const AudioClip> tuningSoundFX;
};

struct UpgradesComponent {
  std::vector<Ref<RectMask2D>> upgradeMasks;
  std::vector<Ref<Text>> upgradeCostTexts;
  std::vector<Ref<Text>> upgradeLevelTexts;
  Ref<Text> raceDifficultyText;
  Ref<Image> raceDifficultyImage;
  std::vector<Ref<Image>> upgradeAdImages;
  std::vector<Sprite> upgradeAdSprites;
  std::vector<Ref<Button>> upgradeButtons;
  // The current bike's saved record, loaded by the upgrade and tuning systems.
  std::array<int, GameSettings::kUpgradeTypeCount> upgrades{};
  std::array<int, GameSettings::kUpgradeTypeCount> upgradesCurrentCost{};
  std::array<bool, GameSettings::kTuningPartCount> tunings{};
  int totalUpgradesCount = 0;
};

struct GameComponent {
  Ref<Text> counterText;
  std::vector<Ref<Text>> playerTimeText;
  std::vector<Ref<Text>> enemyTimeText;
  std::vector<Ref<GameObject>> motoButtons;
  std::vector<Ref<Slider>> racerSliders;
  std::vector<Ref<Bike>> bikes;
  std::vector<std::shared_ptr<const Material>> goodMaterials;
  Ref<Image> exclamationPoint;
  Ref<Transform> contentParent;
  Sprite boughtSprite;
  Sprite saleSprite;
  std::vector<Ref<GameObject>> raceEnvironments;
  Ref<RectMask2D> lockedMoto;
  Ref<Image> unlockedMoto;
  Ref<Image> winNewMoto;
  std::vector<Sprite> lockedBikes;
  std::vector<Sprite> unlockedBikes;
  std::vector<Ref<Text>> differenceTexts;
  std::vector<Ref<Text>> earnMoneyTexts;
  std::vector<Ref<Animator>> bikerSkins;
  int currentBike = 0;
};

}  // namespace Ecs
}  // namespace redline
