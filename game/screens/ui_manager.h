#pragma once
// Switches the game's screens and the canvases around them: the garage (main)
// screen with the race screen's controls, the race layout, the result screens
// and the way back, the tuning screen with its part buttons and its camera.
// It also shows the stage strip of the current level, runs the boost offers
// bought with rewarded adverts, toggles the sound, and places two hints: the
// pulsing tap hint until the first press, and the finger on the first visit
// to the tuning screen.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routines.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/screens/screen_type.h"
#include "game/world/game_enums.h"

namespace redline {

class FingerController;
class GameObject;
class MoneyManager;

class UIManager : public BehaviourOf<UIManager> {
 public:
  // The rewarded advert that buys a boost.
  static constexpr const char* kBoostAdPlacement = "rv_boost";
  // A boost indicator: it pulses between these scales, 1 s each way, while
  // its right padding grows to kIndicatorEmptyPadding over the boost's time.
  static constexpr float kIndicatorPulseSeconds = 1.0f;
  static constexpr int kIndicatorPulses = 15;  // 15 pulses of 2 s: the boost's 30 s
  static constexpr float kIndicatorLargeScale = 1.1f;
  static constexpr float kIndicatorSmallScale = 0.9f;
  static constexpr float kIndicatorEmptyPadding = 90.0f;  // canvas units
  static constexpr float kIndicatorSeconds = 30.0f;
  // The tap hint's pulse: to this scale and back, each way in this time.
  static constexpr float kHintPulseScale = 1.35f;
  static constexpr float kHintPulseSeconds = 0.7f;
  // Seconds from opening the tuning screen the first time to its tip.
  static constexpr float kTuningTipDelay = 1.0f;

  // Indexed by ScreenType. The Race screen's first five children are the
  // controls the race layout moves; child 2 of Win and Lose holds the
  // buttons that lead on.
  std::array<Ref<GameObject>, kScreenTypeCount> uiScreens;
  Ref<GameObject> upgradesCanvas;
  Ref<GameObject> staminaCanvas;
  Ref<GameObject> moneyCanvas;
  // Previous, current and next stage of the level.
  std::array<Ref<Text>, 3> levelsText;
  Ref<GameObject> garageCamera;
  Ref<GameObject> tuningCamera;
  Ref<MoneyManager> moneyManager;
  Ref<Transform> contentParent;  // the nine part buttons of the tuning screen
  Ref<Image> tutorialImage;      // the start-up tap hint
  Ref<FingerController> finger;
  Vector3 tipFingerPos{0.0f};  // the finger on the first tuning visit
  // Hidden on a fresh game until a race is won; 0 and 1 are the stamina and
  // income boost offers (indexed by BoostType).
  std::vector<Ref<GameObject>> objectsToHide;
  // Not pressable on a fresh game until a race has been played.
  std::vector<Ref<Button>> buttonsToHide;
  Ref<Image> soundImage;
  Sprite soundOff;
  Sprite soundOn;
  // The running-boost indicators, indexed by BoostType.
  std::array<Ref<RectMask2D>, 2> rvMasks;

  bool isRaceOn = false;       // the race layout is shown
  bool isTutorActive = true;   // the tap hint is up
  bool isSoundEnabled = true;  // set while the sound is muted
  tween::Sequence seq;         // the tap hint's pulse
  BoostType boostType = BoostType::UnlimitedStamina;  // the offer being watched
  std::array<tween::Sequence, 2> sequences;           // each indicator's pulse

  // Listens for the end of races; the stage strip.
  void Awake() override;
  // The fresh-game gates, the hint's pulse and the saved sound choice.
  void Start() override;
  // The first press takes the tap hint away.
  void Update() override;

  void OpenScreen(ScreenType type);
  // 0: the race starts (the race layout, once); 1: won, 2: lost (the result
  // screen, and the layout back).
  void Race(int type);
  // From a result screen: the wallet at once, the garage a second later.
  void OpenMenu(bool isRoulette);
  // Back to the garage, from a result screen or the tuning screen.
  void OpenMainScreen();
  // The tuning screen: the part buttons the wallet can pay are pressable.
  void OpenTuning();
  // A boost offer (BoostType value): a rewarded advert, the boost when it rewards.
  void WatchRVBoost(int boosttype);
  // isChange: flip the sound first. Then mute or unmute and show the icon.
  void TurnSound(bool isChange);

  // The stage strip; isAfterWin: the stage after the win being recorded.
  void SetLevelsText(bool isAfterWin);
  void ActivateBoost();
  void TurnOffTutorial();

 private:
  void EndRace(bool isWin);
  // The result screens' buttons show a moment after the result.
  void EndAnimScreen();
  void EnableButtons();
  void FingerShow();
  void SetScaleStamina();
  void SetScaleIncome();
  // The indicator of boost `index` done: small again and hidden, its offer back.
  void EndIndicator(std::size_t index);
  // Every object of objectsToHide on, but the offer of a boost still running.
  void ShowHiddenObjects();
  GameObject* ResultButtons(ScreenType type) const;

  std::array<tween::Tween, 2> paddingTweens_;  // each indicator emptying
  // The tuning tip waiting for its second; cancelled when the screen is
  // left before it shows, so it waits for the next visit.
  RoutineId pendingTip_ = 0;
  bool tipShown_ = false;  // the finger on the tuning screen, until it is left
};

}  // namespace redline
