/*
 * Advances the garage dyno by one step per frame: DynoStep gathers earning states, upgrades and
 * boosts, StepDyno computes the result, and ShowDynoFrame writes it to the widgets, the bike and
 * the wheels. The stamina slider and the player tag double as the model's memory, since the next
 * step reads stamina, gear and top speed back from them. A race start or countdown replaces that
 * step: RaceBegin resets stamina and gear and starts the rev that moves rpmAccel, which Countdown
 * then draws. Init has to come first, as it loads the top speed that later runs are compared with.
 */
#include "game/driving/acceleration_system.h"

#include <fmt/format.h>

#include <algorithm>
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
#include "game/progression/upgrade_levels.h"
#include "game/race/dyno_race_mode.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

using dyno::kArcRestFill;
using dyno::kArcSweepFill;
using dyno::kGearFireSeconds;
using dyno::kIdleRpmMaxExclusive;
using dyno::kIdleRpmMin;
using dyno::kLeanBlendPerFrame;
using dyno::kNeedleRestDegrees;
using dyno::kNeedleSweepDegrees;
using dyno::kSettleBlendPerFrame;
using dyno::kSixtyToHundredTwentyMaxZeroToSixtySeconds;
using dyno::kSixtyToHundredTwentyPerZeroToSixty;
using dyno::kStaminaBarWidth;
using dyno::kStaminaFresh;
using dyno::kStaminaSpent;

// The bike model is put on the dyno as the first child of the player's root.
Transform& BikeModel(Transform& root) {
  return root.GetChild(0);
}

// The angle falls as the needle value grows: 0 gives 105 degrees, 0.5 gives -10 and 1 gives -125.
void ShowNeedle(Ecs::PlayerTag& player, float needle, float fill) {
  player.rpmArrow->SetLocalEulerAngles({0.0f, 0.0f, kNeedleRestDegrees - kNeedleSweepDegrees * needle});
  player.rpmFiller->SetFillAmount(fill);
}

void ShowRpm(Ecs::PlayerTag& player) {
  player.rpmText->text = fmt::format("RPM\n{}", player.rpm);
}

}  // namespace

void AccelerationSystem::Init() {
  for (auto entry : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>()) {
    Ecs::PlayerTag& player = entry.Get<Ecs::PlayerTag>();
    // StepDyno records only a higher mph than this, so a run that merely equals it changes
    // nothing.
    player.topSpeed = GlobalManager::GetTopSpeed();
    SetTopSpeed(static_cast<float>(player.topSpeed), *player.topSpeedText);
    SetAccelerationTime(player.topAccelerationText);
  }
}

void AccelerationSystem::Run() {
  // The begin and countdown modes return early, so stamina neither drains nor recovers over time
  // in them.
  switch (DynoRaceModeOf(world->Filter<Ecs::RaceEvent>())) {
    case DynoRaceMode::RaceBegin:
      return RaceBegin();
    case DynoRaceMode::Countdown:
      return Countdown();
    case DynoRaceMode::Garage:
      break;
  }
  // One step runs per pairing of player and upgrades entity: without an upgrades entity the dyno
  // stands still, and a second one would advance the same player twice in a frame.
  for (auto player : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>()) {
    for (auto upgrades : world->Filter<Ecs::UpgradesComponent>()) {
      DynoStep(player.Get<Ecs::PlayerTag>(), *player.Get<Ecs::TransformComponent>().transform,
               upgrades.Get<Ecs::UpgradesComponent>());
    }
  }
}

void AccelerationSystem::RaceBegin() {
  // The race takes the player bike without asking whether there is one.
  auto& players = world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>();
  Ecs::PlayerTag& player = players.Get<Ecs::PlayerTag>(0);
  Transform& root = *players.Get<Ecs::TransformComponent>(0).transform;
  // The slider holds the stamina between frames, so this write makes the next dyno step start
  // fresh.
  player.staminaSlider->SetValue(kStaminaFresh);
  player.currentGear = 0;
  // SetGear does not compare with the old gear, so fire is raised here even if the bike was
  // already in gear 0.
  SetGear(0, *player.gearText, player.fireOffsets, BikeModel(root));
  player.speedText->text = "SPEED\n0mph";
  PlayCountdownRev(rpmAccel, alive_);
}

void AccelerationSystem::Countdown() {
  for (auto entry : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>()) {
    Ecs::PlayerTag& player = entry.Get<Ecs::PlayerTag>();
    // At rpmAccel 0.5 the dial reads 800 + 10200 x 0.5 = 5900 RPM.
    const CountdownDial dial = CountdownDialOf(rpmAccel);
    player.rpm = dial.rpm;
    ShowRpm(player);
    ShowNeedle(player, dial.needle, dial.arcFill);
  }
}

void AccelerationSystem::DynoStep(Ecs::PlayerTag& player, Transform& root,
                                  const Ecs::UpgradesComponent& upgrades) {
  const float dt = GameTime().deltaTime;
  // Kept counting for scenes that read it; the model itself does not.
  if (player.gearChangeTimer > 0.0f) player.gearChangeTimer -= dt;

  DynoInputs& inputs = inputs_;
  inputs.dt = dt;
  inputs.staminaLevel = StaminaLevel(upgrades);
  inputs.powerLevel = PowerLevel(upgrades);
  // Last frame's entries have to go, or they would keep draining stamina after the throttle is
  // released.
  inputs.earningIsRace.clear();
  for (auto entry : world->Filter<Ecs::EarningMoneyState>())
    inputs.earningIsRace.push_back(entry.Get<Ecs::EarningMoneyState>().isRace);
  inputs.unlimitedStamina = world->Filter<Ecs::BoostUnlimitedStaminaState>().Count() > 0;
  inputs.idleRpm = Engine::Instance().random().Range(kIdleRpmMin, kIdleRpmMaxExclusive);
  const DynoState previous{
      .stamina = player.staminaSlider->value(),
      .gear = player.currentGear,
      .topSpeed = player.topSpeed,
  };
  ShowDynoFrame(StepDyno(inputs, previous), player, BikeModel(root));
}

void AccelerationSystem::ShowDynoFrame(const DynoFrame& frame, Ecs::PlayerTag& player, Transform& bike) {
  player.staminaSlider->SetValue(frame.state.stamina);
  if (frame.bikeMotion == BikeMotion::Settle)
    bike.localRotation =
        NlerpRotation(bike.rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f), kSettleBlendPerFrame);

  // Stamina bar: hidden when fresh, fully shown when spent.
  const float s = frame.state.stamina;
  // The padding covers the unspent part: s = 0.25 hides 300 - 75 = 225 units, and s = 1 hides
  // none.
  const float hidden =
      s < kStaminaFresh ? kStaminaBarWidth : kStaminaBarWidth - kStaminaBarWidth * std::min(s, kStaminaSpent);
  player.staminaMask->padding = {0.0f, 0.0f, hidden, 0.0f};

  player.rpm = frame.rpm;
  ShowRpm(player);
  ShowNeedle(player, frame.needle, kArcRestFill + kArcSweepFill * frame.needle);

  if (frame.bikeMotion == BikeMotion::Lean)
    bike.localRotation = NlerpRotation(bike.rotation(), EulerToQuaternion({frame.leanDegrees, 0.0f, 0.0f}),
                                       kLeanBlendPerFrame);

  player.currentGear = frame.state.gear;
  // Each SetGear call creates new fire entities, so it is limited to frames in which the gear
  // changed; calling it every frame would pile them up.
  if (frame.gearChanged) SetGear(frame.state.gear, *player.gearText, player.fireOffsets, bike);

  player.wheels.at(0)->Rotate({frame.wheelDegrees, 0.0f, 0.0f});
  player.dynoWheels.at(0)->Rotate({frame.wheelDegrees, 0.0f, 0.0f});
  // The second roller turns by the same angle the opposite way. The at() calls require one wheel
  // and two rollers.
  player.dynoWheels.at(1)->Rotate({-frame.wheelDegrees, 0.0f, 0.0f});

  player.speedText->text = fmt::format("SPEED\n{}mph", frame.mph);

  // The race bikes' wheels turn with the race's earning state; a spent
  // stamina ends every garage one (and may make a new top speed).
  bool recordTopSpeed = frame.topSpeedRecorded;
  for (auto entry : world->Filter<Ecs::EarningMoneyState>()) {
    if (entry.Get<Ecs::EarningMoneyState>().isRace) {
      SpinRaceWheels(world->Filter<Ecs::RaceEvent>(), frame.speed);
      continue;
    }
    // With the unlimited-stamina boost runCut stays false, so garage states survive a full bar.
    if (!frame.runCut) continue;
    world->DestroyEntity(entry);
    if (!recordTopSpeed) continue;
    // Cleared after the first ended state, so several garage states cut in one frame store the
    // record once.
    recordTopSpeed = false;
    player.topSpeed = frame.state.topSpeed;
    SetTopSpeed(static_cast<float>(player.topSpeed), *player.topSpeedText);
    GlobalManager::SetTopSpeed(player.topSpeed);
    SetAccelerationTime(player.topAccelerationText);
  }
}

void AccelerationSystem::SetGear(int gear, Text& text, const std::vector<Vector3>& offsets,
                                 Transform& bikeTransform) {
  text.text = fmt::format("GEAR\n{}", gear + 1);
  for (const Vector3& offset : offsets) {
    // The offset is added to the bike's position without applying its rotation. An empty offset
    // list changes only the gear text.
    world->Get<Ecs::FXEvent>(world->NewEntity()) = {
        .transform = bikeTransform.ref(),
        .pos = bikeTransform.position() + offset,
        .timer = kGearFireSeconds,
        .count = 0,
        .type = GlobalManager::FXType::ChangeGear,
    };
  }
}

float AccelerationSystem::GetGearCof(int curGear) {
  return GearNeedleOffset(curGear);
}

void AccelerationSystem::SetTopSpeed(float speed, TextMesh& topSpeedText) {
  topSpeedText.text = fmt::format("Top speed: {} mph", GeneralFormat(speed));
  BlinkTextMesh(topSpeedText);
}

void AccelerationSystem::SetAccelerationTime(const std::vector<Ref<TextMesh>>& topAccelerationText) {
  for (auto entry : world->Filter<Ecs::UpgradesComponent>()) {
    const Ecs::UpgradesComponent& upgrades = entry.Get<Ecs::UpgradesComponent>();
    const float t = GlobalManager::GetAccelerationTime(StaminaLevel(upgrades), PowerLevel(upgrades),
                                                       GlobalManager::GetCurrentBike());
    // 0 means the bike is too weak to time.
    TextMesh& zeroToSixty = *topAccelerationText.at(0);
    zeroToSixty.text = "0-60 MPH: " + (t == 0.0f ? std::string("----") : GeneralFormat(t));
    if (t == 0.0f) return;
    BlinkTextMesh(zeroToSixty);

    TextMesh& sixtyToHundredTwenty = *topAccelerationText.at(1);
    // A 0-60 time of 2.5 s shows 2.5 x 1.8 = 4.5 s here; 2.7 s or more shows dashes.
    const bool reaches120 = t < kSixtyToHundredTwentyMaxZeroToSixtySeconds;
    sixtyToHundredTwenty.text =
        "60-120 MPH: " +
        (reaches120 ? GeneralFormat(t * kSixtyToHundredTwentyPerZeroToSixty) : std::string("----"));
    if (!reaches120) return;
    BlinkTextMesh(sixtyToHundredTwenty);
  }
}

}  // namespace redline
