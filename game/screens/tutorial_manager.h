#pragma once
// Guides a fresh game through its first loop: take the start-money gift, buy
// the first level of stamina, then of power, then of income, run a race, and
// look at the tuning button. At each stage only the button that matters can
// be pressed and the finger taps on it once. The stage is saved
// ("TUTOR_STATE"), so a restarted game resumes where it was; once the loop is
// done the tutorial object destroys itself, and with it its listeners.
//
// Stages: -1 waiting for the gift (offered once the wallet holds
// kGiftMoneyThreshold, or after the idle countdown runs out), 0 stamina,
// 1 power, 2 income, 3 race, 4 done.
#include <array>

#include "engine/core/math.h"
#include "engine/core/routines.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/world/game_enums.h"

namespace redline {

class FingerController;
class GameObject;
class MoneyManager;

class TutorialManager : public BehaviourOf<TutorialManager> {
 public:
  static constexpr int kStageCount = 5;             // stages 0..4
  static constexpr int kGuidedButtonCount = 4;      // stamina, power, income, race
  static constexpr int kGiftMoneyThreshold = 25;    // the gift shows at once from this balance
  static constexpr float kIdleSeconds = 15.0f;      // the countdown a press restarts
  static constexpr float kCheckSeconds = 0.5f;      // between countdown checks
  static constexpr float kShowTuningDelay = 1.4f;   // from taking the race money to the tuning tip

  float timer = kIdleSeconds;
  float checkTimer = kCheckSeconds;
  Ref<GameObject> startMoneyButton;  // the gift's offer
  Ref<GameObject> background;        // the backdrop of the guided steps
  Ref<FingerController> finger;
  // Element i is the button of stage i: buy stamina, power, income; race.
  std::array<Ref<Button>, kGuidedButtonCount> buttonsToEnable;
  Ref<GameObject> tuningButton;
  std::array<Vector3, kStageCount> fingerPositions{};
  Ref<MoneyManager> moneyManager;
  int upgradeCounter = -1;  // the stage, as saved
  bool timerActive = false;

  void Start() override;
  // A press restarts the idle countdown.
  void Update() override;

  // Listener of OnUpgradeBought; also the step of the gift and of the tip.
  void MovingTutorialStage(UpgradeType upgradeType);
  void GiveStartMoney();
  // Bound to the gift's button.
  void TakeStartMoney();
  void RaceEnded(bool isWin);
  void RaceCompleted();
  void ShowTuning();

 private:
  Routine TimerMonitoring();
  // Only the button of `stage` pressable.
  void OpenButtonOf(int stage);
  // The finger at the stage's place, one tap.
  void TapAt(int stage);
  int WalletMoney() const;
};

}  // namespace redline
