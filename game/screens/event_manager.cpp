#include "game/screens/event_manager.h"

#include <memory>
#include <string>
#include <utility>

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
#include "engine/graphics/sound_cues.h"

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
  PlaySound("gift");
  Raise(Ecs::AddMoneyEvent{.count = GlobalManager::gameSettings.startBonusMoney});
}

void EventManager::Boost(BoostType type) {
  PlaySound("boost_start");
  switch (type) {
    case BoostType::MoreIncome:
      Raise(Ecs::BoostIncomeState{.timer = boosts::kBoostSeconds});
      break;
    case BoostType::UnlimitedStamina:
      Raise(Ecs::BoostUnlimitedStaminaState{.timer = boosts::kBoostSeconds});
      break;
  }
}

bool EventManager::TakeMoney(bool isRv) {
  if (!ableTakeMoney) {
    RefusePress();  // the collect is locked for a moment after the last
    return false;
  }
  if (isRv) return TakeMoneyByAdvert();
  GlobalManager::CompleteRace();
  LockCollects();
  StopRoulette();
  count = isRaceWon ? moneyForWin : moneyForWin / 2;
  RecieveMoney();
  return true;
}

bool EventManager::TakeMoneyByAdvert() {
  // The roulette stops first, so the reward pays the `count` the button
  // showed when pressed, and an advert that cannot be shown leaves it stopped.
  StopRoulette();
  toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager();
  if (ads == nullptr || !ads->CanShowRewardedAd()) return false;
  // A request the advert layer refuses ends with its close inside the call;
  // the lock is held meanwhile, so nothing it calls collects twice.
  struct Outcome {
    bool rewarded = false;
    bool closed = false;
    bool shown = false;  // the request was not refused inside the call
  };
  auto outcome = std::make_shared<Outcome>();
  ableTakeMoney = false;
  ads->ShowRewardedAd(
      kRouletteAdPlacement,
      [self = ref(), outcome] {
        outcome->rewarded = true;
        if (self) self->RecieveMoney();  // a destroyed EventManager pays nothing
      },
      [outcome] {
        outcome->closed = true;
        // Shown and closed without its reward: the prize is spent all the same.
        if (outcome->shown && !outcome->rewarded) GlobalManager::ClearUnclaimedPrize();
        GlobalManager::RvClosed();
      });
  outcome->shown = !outcome->closed;
  if (outcome->closed && !outcome->rewarded) {
    ableTakeMoney = true;  // not shown: the prize is still to be collected
    return false;
  }
  GlobalManager::CompleteRace();
  LockCollects();
  return true;
}

void EventManager::LockCollects() {
  ableTakeMoney = false;
  Invoke(*this, [this] { AbleTakeMoney(); }, roulette::kCollectLockSeconds);
}

void EventManager::Update() {
  if (!rouletteAdButton) return;
  const toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager();
  rouletteAdButton->interactable = ads != nullptr && ads->CanShowRewardedAd();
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
  tickedMultiplier_ = 0;  // the band it starts on is not a crossing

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
  const int before = std::exchange(tickedMultiplier_, multiplier);
  if (before != 0 && before != multiplier) PlaySound("roulette_tick");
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
