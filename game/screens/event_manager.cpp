#include "game/screens/event_manager.h"

#include <string>

#include <fmt/format.h>

#include "engine/ecs/ecs_world.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/store/preference_store.h"
#include "game/screens/roulette_tunables.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "game/world/money_math.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline {

void EventManager::Awake() {
  // Each listener holds a reference that empties when this object goes, so a
  // destroyed EventManager is never called.
  GlobalManager::OnWorldLoaded += [self = ref()](EcsWorld& world) {
    if (self) self->LoadWorld(world);
  };
  GlobalManager::OnBoostActivated += [self = ref()](BoostType type) {
    if (self) self->Boost(type);
  };
  GlobalManager::OnRaceEnded += [self = ref()](bool isWin) {
    if (self) self->StartRoulette(isWin);
  };
}

void EventManager::OnDestroy() {
  s.Kill();
}

void EventManager::LoadWorld(EcsWorld& world) {
  _world = &world;
}

template <class T>
void EventManager::Raise(const T& request) {
  // The world lives as long as the scene's controller, and so as long as the
  // buttons that call here; it is only missing before the scene starts.
  if (_world == nullptr || _world->IsDestroyed()) return;
  _world->Get<T>(_world->NewEntity()) = request;
}

void EventManager::Upgrade(int type) {
  Raise(Ecs::UpgradeEvent{.type = static_cast<UpgradeType>(type), .state = 0});
}

void EventManager::Upgrade(Transform& logo) {
  Raise(Ecs::FXEvent{.transform = logo.ref(), .timer = kButtonShakeSeconds, .type = FXType::ButtonShake});
}

void EventManager::StartRace() {
  Raise(Ecs::RaceEvent{});
}

void EventManager::Tune(int type) {
  Raise(Ecs::TuningEvent{.type = static_cast<PartType>(type), .isRust = false});
}

void EventManager::ChangeBike(bool isPlus) {
  Raise(Ecs::ChangeBikeEvent{.isPlus = isPlus});
}

void EventManager::TakeStartMoney() {
  Raise(Ecs::AddMoneyEvent{.count = GlobalManager::gameSettings.startBonusMoney});
}

void EventManager::Boost(BoostType type) {
  switch (type) {
    case BoostType::MoreIncome:
      Raise(Ecs::BoostIncomeState{.timer = boosts::kBoostSeconds});
      break;
    case BoostType::UnlimitedStamina:
      Raise(Ecs::BoostUnlimitedStaminaState{.timer = boosts::kBoostSeconds});
      break;
  }
}

void EventManager::TakeMoney(bool isRv) {
  if (!ableTakeMoney) return;
  GlobalManager::CompleteRace();
  ableTakeMoney = false;
  Invoke(*this, [this] { AbleTakeMoney(); }, roulette::kCollectLockSeconds);
  StopRoulette();
  if (isRv) {
    toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager();
    if (ads == nullptr) return;  // no adverts at all: nothing is paid
    // The roulette stopped above, so the reward pays the `count` the button
    // showed when pressed; a destroyed EventManager pays nothing.
    ads->ShowRewardedAd(
        kRouletteAdPlacement,
        [self = ref()] {
          if (self) self->RecieveMoney();
        },
        [] {
          // Closed without its reward: the prize is spent all the same.
          GlobalManager::ClearUnclaimedPrize();
          GlobalManager::RvClosed();
        });
    return;
  }
  count = isRaceWon ? moneyForWin : moneyForWin / 2;
  RecieveMoney();
}

void EventManager::RecieveMoney() {
  // The payout and the end of the kept prize commit together.
  const StoreBatch collect;
  GlobalManager::ClearUnclaimedPrize();
  Ecs::FXEvent coins;
  coins.count = count;
  coins.type = FXType::Coins;
  Raise(coins);
  Raise(Ecs::AddMoneyEvent{.count = count});
  if (_world != nullptr && !_world->IsDestroyed()) SaveWalletsNow(*_world);
}

void EventManager::AbleTakeMoney() {
  ableTakeMoney = true;
}

void EventManager::StartRoulette(bool isWin) {
  isRaceWon = isWin;
  moneyForWin = GlobalManager::GetWinMoney();
  if (!isWin || !movingArrow) return;
  StopRoulette();  // one still turning from an earlier race

  Transform& arrow = *movingArrow;
  arrow.SetLocalEulerAngles({0.0f, 0.0f, roulette::kArrowStartDegrees});
  rouletteRotating = true;
  s = Engine::Instance().tweens().Sequence();
  s.Append(DOLocalRotateBy(arrow, {0.0f, 0.0f, -roulette::kSwingDegrees}, roulette::kSwingHalfSeconds)
               .SetEase(tween::Ease::Linear))
      .Append(DOLocalRotateBy(arrow, {0.0f, 0.0f, roulette::kSwingDegrees}, roulette::kSwingHalfSeconds)
                  .SetEase(tween::Ease::Linear))
      .SetLoops(-1)
      .SetTarget(&arrow, arrow.gameObject().weak_from_this());
  arrowRoutine_ = StartRoutine(*this, MovingArrow());
}

void EventManager::StopRoulette() {
  rouletteRotating = false;
  s.Kill();  // the arrow stays where it is
  if (arrowRoutine_ != 0) Engine::Instance().routines().Stop(arrowRoutine_);
  arrowRoutine_ = 0;
}

Routine EventManager::MovingArrow() {
  while (rouletteRotating) {
    ShowMultiplier();
    co_await WaitForEndOfFrame{};
  }
}

void EventManager::ShowMultiplier() {
  if (!movingArrow) return;
  const int multiplier = MultiplierAt(QuaternionToEuler(movingArrow->rotation()).z);
  count = SaturatingMultiply(multiplier, moneyForWin);
  if (countText) countText->text = std::to_string(count);
  if (multiplierText) multiplierText->text = fmt::format("CLAIM x{0}", multiplier);
}

int EventManager::MultiplierAt(float zDegrees) const {
  // Bands from the top of the swing down; an angle on a divider belongs to
  // the band below it, the higher multiplier.
  std::size_t band = 0;
  while (band + 1 < roulette::kMultipliers.size() && band < arrowRotations.size() &&
         zDegrees <= arrowRotations[band] + roulette::kDividerToleranceDegrees)
    ++band;
  return roulette::kMultipliers[band];
}

}  // namespace redline
