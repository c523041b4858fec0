#include "game/screens/tutorial_manager.h"

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "game/screens/finger_controller.h"
#include "game/screens/scene_refs.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"

namespace redline {
namespace {

constexpr int kWaitingForGift = -1;
constexpr int kRaceStage = 3;

}  // namespace

void TutorialManager::Start() {
  upgradeCounter = GlobalManager::GetTutorialState();
  if (upgradeCounter > kRaceStage) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  if (upgradeCounter == kWaitingForGift) {
    timerActive = true;
    StartRoutine(*this, TimerMonitoring());
  } else {
    OpenButtonOf(upgradeCounter);
    TapAt(upgradeCounter);
  }
  // The tutorial's race ended and the game ended before its payout was
  // collected: the kept payout is paid now, and the tutorial ends as the
  // collect would have ended it, instead of asking for the race again.
  const bool racePaidAtStart = upgradeCounter == kRaceStage && GlobalManager::PayUnclaimedPrize().has_value();

  GlobalManager::OnUpgradeBought += [self = ref()](UpgradeType type) {
    if (self) self->MovingTutorialStage(type);
  };
  GlobalManager::OnRaceEnded += [self = ref()](bool isWin) {
    if (self) self->RaceEnded(isWin);
  };
  GlobalManager::OnRaceCompleted += [self = ref()] {
    if (self) self->RaceCompleted();
  };
  if (racePaidAtStart) {
    RaceEnded(true);
    RaceCompleted();
  }
}

void TutorialManager::Update() {
  if (GameInput().GetMouseButtonDown()) timer = kIdleSeconds;
}

int TutorialManager::WalletMoney() const {
  // Before the world has loaded the wallet, the saved balance is what it will hold.
  if (moneyManager && moneyManager->IsLoaded()) return moneyManager->money;
  return GlobalManager::GetMoney();
}

Routine TutorialManager::TimerMonitoring() {
  while (timerActive) {
    if (WalletMoney() < kGiftMoneyThreshold) {
      timer -= checkTimer;
      if (timer > 0.0f) {
        co_await WaitForSeconds{checkTimer};
        continue;
      }
    }
    timerActive = false;
    GiveStartMoney();
  }
}

void TutorialManager::GiveStartMoney() {
  SetActive(startMoneyButton, true);
  SetActive(background, true);
  if (finger) {
    // The finger keeps its current place, because stage -1 has no entry in fingerPositions.
    finger->gameObject().SetActive(true);
    finger->Click();
  }
}

void TutorialManager::TakeStartMoney() {
  // The stage and the gift's money (already requested by the same button)
  // commit together, so a game ended in between neither loses nor repeats it.
  const StoreBatch gift;
  SetActive(startMoneyButton, false);
  MovingTutorialStage(UpgradeType::SilentStamina);
  if (moneyManager) moneyManager->SaveWalletNow();
}

void TutorialManager::MovingTutorialStage(UpgradeType upgradeType) {
  // At -1 any type moves the counter on; later the type's value must equal the stage. At stage 1,
  // a purchase of value 0 is dropped and one of value 1 leads to stage 2.
  if (upgradeCounter != kWaitingForGift && static_cast<int>(upgradeType) != upgradeCounter) return;
  ++upgradeCounter;
  GlobalManager::SetTutorialStateDone();
  // Stage 4 has a finger position but no button; calling OpenButtonOf(4) would disable all four.
  if (upgradeCounter <= kRaceStage) OpenButtonOf(upgradeCounter);
  TapAt(upgradeCounter);
  if (upgradeCounter == kStageCount - 1) gameObject().scene().Destroy(gameObject());
}

void TutorialManager::RaceEnded(bool /*isWin*/) {
  SetActive(tuningButton, true);
  SetActive(background, false);
  if (finger) finger->gameObject().SetActive(false);
  // Lifts the one-button restriction of OpenButtonOf, whether the race was won or lost. The stage
  // itself moves later, through RaceCompleted.
  for (const Ref<Button>& button : buttonsToEnable)
    if (button) button->interactable = true;
}

void TutorialManager::RaceCompleted() {
  Invoke(*this, [this] { ShowTuning(); }, kShowTuningDelay);
}

void TutorialManager::ShowTuning() {
  MovingTutorialStage(UpgradeType::SilentStamina);
}

void TutorialManager::OpenButtonOf(int stage) {
  for (int i = 0; i < kGuidedButtonCount; ++i)
    if (const Ref<Button>& button = buttonsToEnable[static_cast<std::size_t>(i)]) button->interactable = i == stage;
}

void TutorialManager::TapAt(int stage) {
  // The range is tested before the cast below, which would turn -1 into a huge index.
  if (!finger || stage < 0 || stage >= kStageCount) return;
  GameObject& object = finger->gameObject();
  object.SetActive(true);
  object.transform().localPosition = fingerPositions[static_cast<std::size_t>(stage)];
  finger->Click();
}

}  // namespace redline
