#include "game/driving/acceleration_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/dyno_tunables.h"
#include "game/driving/general_format.h"
#include "game/driving/quaternion_nlerp.h"
#include "game/driving/text_mesh_blink.h"
#include "game/driving/upgrade_levels.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

using RaceState = GlobalManager::RaceState;

using dyno::kArcRestFill;
using dyno::kArcSweepFill;
using dyno::kIdleRpmMaxExclusive;
using dyno::kIdleRpmMin;
using dyno::kMaxRpm;
using dyno::kNeedleRestDegrees;
using dyno::kNeedleSweepDegrees;
constexpr float kStaminaBarPadding = dyno::kStaminaBarWidth;
constexpr float kGarageDrainRate = 0.5f;
constexpr float kRaceDrainRate = 0.15f;
constexpr float kRecoveryRate = 0.45f;
constexpr float kMaxLeanDegrees = 5.0f;
constexpr float kWheelDegreesPerSpeed = 100.0f;
constexpr float kRaceWheelDegreesPerSpeed = 300.0f;

// The bike model is put on the dyno as the first child of the player's root.
Transform& BikeModel(Transform& root) {
  return root.GetChild(0);
}

void ShowNeedle(Ecs::PlayerTag& player, float needle, float fill) {
  player.rpmArrow->SetLocalEulerAngles({0.0f, 0.0f, kNeedleRestDegrees - kNeedleSweepDegrees * needle});
  player.rpmFiller->SetFillAmount(fill);
}

void ShowRpm(Ecs::PlayerTag& player) {
  player.rpmText->text = fmt::format("RPM\n{}", player.rpm);
}

void SpinRaceWheels(Transform& pivot, float degrees) {
  Transform& model = pivot.GetChild(0);
  model.GetChild(0).Rotate({degrees, 0.0f, 0.0f});
  model.GetChild(1).Rotate({degrees, 0.0f, 0.0f});
}

}  // namespace

void AccelerationSystem::BindFilters() {
  _world = world;
  playerFilter = &world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>();
  earnFilter = &world->Filter<Ecs::EarningMoneyState>();
  raceEventFilter = &world->Filter<Ecs::RaceEvent>();
  staminaFilter = &world->Filter<Ecs::BoostUnlimitedStaminaState>();
  upgradesFilter = &world->Filter<Ecs::UpgradesComponent>();
}

void AccelerationSystem::Init() {
  BindFilters();
  for (auto entry : *playerFilter) {
    Ecs::PlayerTag& player = entry.Get<Ecs::PlayerTag>();
    player.topSpeed = GlobalManager::GetTopSpeed();
    SetTopSpeed(static_cast<float>(player.topSpeed), *player.topSpeedText);
    SetAccelerationTime(player.topAccelerationText);
  }
}

void AccelerationSystem::Run() {
  if (_world == nullptr) BindFilters();
  for (auto entry : *raceEventFilter) {
    const RaceState state = entry.Get<Ecs::RaceEvent>().state;
    if (state == RaceState::Begin) return RaceBegin();
    if (state == RaceState::Start) return Countdown();
  }
  for (auto player : *playerFilter) {
    for (auto upgrades : *upgradesFilter) {
      DynoStep(player.Get<Ecs::PlayerTag>(), *player.Get<Ecs::TransformComponent>().transform,
               upgrades.Get<Ecs::UpgradesComponent>());
    }
  }
}

void AccelerationSystem::RaceBegin() {
  // The race takes the player bike without asking whether there is one.
  Ecs::PlayerTag& player = playerFilter->Get<Ecs::PlayerTag>(0);
  Transform& root = *playerFilter->Get<Ecs::TransformComponent>(0).transform;
  player.staminaSlider->SetValue(0.0f);
  player.currentGear = 0;
  SetGear(0, *player.gearText, player.fireOffsets, BikeModel(root));
  player.speedText->text = "SPEED\n0mph";
  rpmAccel = 0.0f;

  // The scripted rev of the countdown: idle, a blip, a dip, a bigger blip, idle.
  tween::TweenManager& tweens = Engine::Instance().tweens();
  std::weak_ptr<int> alive = alive_;
  auto getter = [this, alive] { return alive.expired() ? 0.0f : rpmAccel; };
  auto setter = [this, alive](const float& value) {
    if (!alive.expired()) rpmAccel = value;
  };
  tween::Sequence rev = tweens.Sequence();
  rev.Append(tweens.To(getter, setter, 0.05f, 1.5f))
      .Append(tweens.To(getter, setter, 0.55f, 0.42f))
      .Append(tweens.To(getter, setter, 0.25f, 1.15f))
      .Append(tweens.To(getter, setter, 0.73f, 0.42f))
      .Append(tweens.To(getter, setter, 0.05f, 1.05f));
}

void AccelerationSystem::Countdown() {
  for (auto entry : *playerFilter) {
    Ecs::PlayerTag& player = entry.Get<Ecs::PlayerTag>();
    const float a = std::min(rpmAccel, 1.0f);
    const bool below = rpmAccel < 0.0f;
    player.rpm = below ? kIdleRpmMin : static_cast<int>(std::floor(static_cast<float>(kIdleRpmMin) +
                                                        static_cast<float>(dyno::kCountdownMaxRpm - kIdleRpmMin) * a));
    ShowRpm(player);
    ShowNeedle(player, below ? 0.0f : a, kArcRestFill + kArcSweepFill * rpmAccel);
  }
}

void AccelerationSystem::DynoStep(Ecs::PlayerTag& player, Transform& root,
                                  const Ecs::UpgradesComponent& upgrades) {
  const float dt = GameTime().deltaTime;
  const int staminaLevel = StaminaLevel(upgrades);
  const int powerLevel = PowerLevel(upgrades);
  Slider& stamina = *player.staminaSlider;
  // Kept counting for scenes that read it; the model itself does not.
  if (player.gearChangeTimer > 0.0f) player.gearChangeTimer -= dt;

  // 1. Drain: every earning state drains, so two of them drain twice as fast.
  bool earning = false;
  for (auto entry : *earnFilter) {
    earning = true;
    const float rate = entry.Get<Ecs::EarningMoneyState>().isRace ? kRaceDrainRate : kGarageDrainRate;
    const float divisor = static_cast<float>(staminaLevel) * 0.07f + 1.0f;
    stamina.SetValue(stamina.value() + rate * dt / divisor);
  }

  // 2, 3. Recovery, with the bike settling back to rest.
  Transform& bike = BikeModel(root);
  if (!earning && stamina.value() > 0.0f) {
    stamina.SetValue(stamina.value() - kRecoveryRate * dt);
    bike.localRotation = NlerpRotation(bike.rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f), 0.1f);
  }

  // 4. Stamina bar: hidden at 0, fully shown at 1.
  const float s = stamina.value();
  const float hidden =
      s < 0.0f ? kStaminaBarPadding : kStaminaBarPadding - kStaminaBarPadding * std::min(s, 1.0f);
  player.staminaMask->padding = {0.0f, 0.0f, hidden, 0.0f};

  // 5. Speed, in the designer's order and in single precision.
  float v = s *
            (((static_cast<float>(staminaLevel) * 0.7f) * static_cast<float>(powerLevel)) * 0.02f + 1.0f) *
            0.15f;

  // 6. Needle, from the gear of the previous frame.
  const float gear = static_cast<float>(player.currentGear);
  const float needle = std::clamp(v - 0.3f * gear + GetGearCof(player.currentGear), 0.0f, 1.0f);

  // 7, 8. RPM and its dial.
  const int idle = Engine::Instance().random().Range(kIdleRpmMin, kIdleRpmMaxExclusive);
  player.rpm =
      static_cast<int>(std::floor(static_cast<float>(idle) + static_cast<float>(kMaxRpm - idle) * needle));
  ShowRpm(player);
  ShowNeedle(player, needle, kArcRestFill + kArcSweepFill * needle);

  // 9. Lean back while revving.
  if (earning) {
    bike.localRotation =
        NlerpRotation(bike.rotation(), EulerToQuaternion({-kMaxLeanDegrees * needle, 0.0f, 0.0f}), 0.5f);
  }

  // 10. Gear: changes only inside a window; each gear above 0 costs speed.
  if (v < gearChangeSpeed[0]) {
    if (player.currentGear != 0) {
      player.currentGear = 0;
      SetGear(0, *player.gearText, player.fireOffsets, bike);
    }
  } else {
    const int window = FindGearWindow(gearChangeSpeed, gearSpeedOffset, v);
    if (window != 0) {
      if (player.currentGear != window) {
        player.currentGear = window;
        SetGear(window, *player.gearText, player.fireOffsets, bike);
      }
      if (earning) v = gearChangeSpeed[window];
    }
    if (player.currentGear != 0) v = v - gearSpeedOffset * static_cast<float>(player.currentGear);
  }

  // 11. Wheels and rollers turn per frame, not per second.
  const float wheel = v < 0.0f ? 0.0f : kWheelDegreesPerSpeed * std::min(v, 1.0f);
  player.wheels.at(0)->Rotate({wheel, 0.0f, 0.0f});
  player.dynoWheels.at(0)->Rotate({wheel, 0.0f, 0.0f});
  player.dynoWheels.at(1)->Rotate({-wheel, 0.0f, 0.0f});

  // 12. Speed readout.
  const int mph = GlobalManager::GetSpeed(v);
  player.speedText->text = fmt::format("SPEED\n{}mph", mph);

  // 13. Race wheels, or the end of a garage run when the stamina is spent.
  for (auto entry : *earnFilter) {
    if (entry.Get<Ecs::EarningMoneyState>().isRace) {
      for (auto race : *raceEventFilter) {
        const Ecs::RaceEvent& event = race.Get<Ecs::RaceEvent>();
        SpinRaceWheels(*event.playerBike, kRaceWheelDegreesPerSpeed * v);
        SpinRaceWheels(*event.enemyBike, kRaceWheelDegreesPerSpeed * v);
      }
      continue;
    }
    if (stamina.value() < 1.0f) continue;
    if (staminaFilter->Count() > 0) {
      stamina.SetValue(1.0f);
      continue;
    }
    _world->DestroyEntity(entry);
    if (mph > player.topSpeed) {
      player.topSpeed = mph;
      SetTopSpeed(static_cast<float>(mph), *player.topSpeedText);
      GlobalManager::SetTopSpeed(player.topSpeed);
      SetAccelerationTime(player.topAccelerationText);
    }
  }
}

void AccelerationSystem::SetGear(int gear, Text& text, const std::vector<Vector3>& offsets,
                                 Transform& bikeTransform) {
  text.text = fmt::format("GEAR\n{}", gear + 1);
  for (const Vector3& offset : offsets) {
    _world->Get<Ecs::FXEvent>(_world->NewEntity()) = {
        .transform = bikeTransform.ref(),
        .pos = bikeTransform.position() + offset,
        .timer = 1.0f,
        .count = 0,
        .type = GlobalManager::FXType::ChangeGear,
    };
  }
}

float AccelerationSystem::GetGearCof(int curGear) {
  switch (curGear) {
    case 1:
      return 0.2f;
    case 2:
      return 0.3f;
    case 3:
      return 0.35f;
    case 4:
      return 0.4f;
    case 5:
      return 0.5f;
    default:
      return 0.0f;
  }
}

void AccelerationSystem::SetTopSpeed(float speed, TextMesh& topSpeedText) {
  topSpeedText.text = fmt::format("Top speed: {} mph", GeneralFormat(speed));
  BlinkTextMesh(topSpeedText);
}

void AccelerationSystem::SetAccelerationTime(const std::vector<Ref<TextMesh>>& topAccelerationText) {
  for (auto entry : *upgradesFilter) {
    const Ecs::UpgradesComponent& upgrades = entry.Get<Ecs::UpgradesComponent>();
    const float t = GlobalManager::GetAccelerationTime(StaminaLevel(upgrades), PowerLevel(upgrades),
                                                       GlobalManager::GetCurrentBike());
    // 0 means the bike is too weak to time.
    TextMesh& zeroToSixty = *topAccelerationText.at(0);
    zeroToSixty.text = "0-60 MPH: " + (t == 0.0f ? std::string("----") : GeneralFormat(t));
    if (t == 0.0f) return;
    BlinkTextMesh(zeroToSixty);

    TextMesh& sixtyToHundredTwenty = *topAccelerationText.at(1);
    sixtyToHundredTwenty.text = "60-120 MPH: " + (t < 2.7f ? GeneralFormat(t * 1.8f) : std::string("----"));
    if (t >= 2.7f) return;
    BlinkTextMesh(sixtyToHundredTwenty);
  }
}

}  // namespace redline
