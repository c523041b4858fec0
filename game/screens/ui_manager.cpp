/*
 * Switches scene objects to move between the garage, race, result and tuning screens, and keeps
 * the timed extras in step: delayed buttons, the tuning tip and the boost indicators. A race's end
 * arrives through GlobalManager::OnRaceEnded and runs EndRace, then Race with the outcome;
 * OpenMenu later leads back through OpenMainScreen. Race(0) must come before each result, because
 * the result undoes the layout shift made by the start. The sequences entries double as the record
 * of which boost indicators are still running.
 */
#include "game/screens/ui_manager.h"

#include <fmt/format.h>

#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_tweens.h"
#include "game/progression/tuning_parts.h"
#include "game/screens/finger_controller.h"
#include "game/screens/scene_refs.h"
#include "game/world/global_manager.h"
#include "game/world/money_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "engine/graphics/sound_cues.h"

namespace redline {
namespace {

// The race layout: the race screen's first children move down and grow.
constexpr int kRaceLayoutChildCount = 5;
constexpr float kRaceLayoutDropY = 220.0f;  // canvas units
constexpr float kRaceLayoutGrowth = 0.12f;  // added to the x and y scale
// Seconds from the result to its screen's buttons, and from a collect to the garage.
constexpr float kResultButtonsDelay = 2.0f;
constexpr float kOpenMenuDelay = 1.0f;
// A result screen's child holding the buttons that lead on.
constexpr int kResultButtonsChild = 2;
// The stage strip counts the stages of one level.
constexpr int kStagesPerLevel = 5;

void ShowInterstitial(const char* placementId) {
  if (toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager()) ads->ShowInterstitialAd(placementId);
}

std::size_t Index(ScreenType type) {
  return static_cast<std::size_t>(type);
}

}  // namespace

void UIManager::Awake() {
  // The listener keeps a weak reference, so a race that ends after this object is gone does
  // nothing here.
  GlobalManager::OnRaceEnded += [self = ref()](bool isWin) {
    if (self) self->EndRace(isWin);
  };
  SetLevelsText(false);
}

void UIManager::Start() {
  // Before any race has been played the gates keep their scene state.
  if (GlobalManager::GetCurrentRace() > 0) {
    ShowHiddenObjects();
    for (const Ref<Button>& button : buttonsToHide)
      if (button) button->interactable = true;
  }

  if (tutorialImage) {
    Transform& hint = tutorialImage->transform();
    // One pulse takes 1.4 s, 0.7 s each way, and repeats until TurnOffTutorial kills it.
    seq = Engine::Instance().tweens().Sequence();
    seq.Append(DOScale(hint, Vector3(kHintPulseScale), kHintPulseSeconds).SetEase(tween::Ease::Linear))
        .Append(DOScale(hint, Vector3(1.0f), kHintPulseSeconds).SetEase(tween::Ease::Linear))
        .SetLoops(-1)
        .SetTarget(&hint, hint.gameObject().weak_from_this());
  }

  isSoundEnabled = GlobalManager::GetSoundState() == 0;
  // Passing false applies the state loaded just above without flipping it or saving it back.
  TurnSound(false);

  sequences = {};
}

void UIManager::Update() {
  if (isTutorActive && GameInput().GetMouseButtonDown()) TurnOffTutorial();
}

void UIManager::TurnOffTutorial() {
  seq.Kill();
  isTutorActive = false;
  if (tutorialImage) tutorialImage->gameObject().SetActive(false);
}

void UIManager::OpenScreen(ScreenType type) {
  // Reopening the tuning screen keeps a tip that is already waiting; any other screen cancels it,
  // or the finger would appear there when the delay ran out.
  if (type != ScreenType::Tuning) {
    if (pendingTip_ != 0) Engine::Instance().routines().Stop(pendingTip_);
    pendingTip_ = 0;
    // A tip still tapping would tap on whatever screen comes next.
    if (tipShown_ && finger && finger->IsTapping()) finger->DisableFinger();
    tipShown_ = false;
  }
  // Everything goes off first, so the Main case below has to switch the Race screen on after this
  // loop.
  for (const Ref<GameObject>& screen : uiScreens) SetActive(screen, false);
  SetActive(uiScreens[Index(type)], true);
  if (type == ScreenType::Main) {
    SetActive(uiScreens[Index(ScreenType::Race)], true);
    // Undoes the camera switch of OpenTuning; the canvases hidden there come back in
    // OpenMainScreen instead.
    SetActive(tuningCamera, false);
    SetActive(garageCamera, true);
  }
}

void UIManager::Race(int type) {
  if (type == 0) {
    // A second start would shift the layout again, and one result could not bring it back.
    if (isRaceOn) return;
    OpenScreen(ScreenType::Race);
    isRaceOn = true;
  } else {
    OpenScreen(type == 1 ? ScreenType::Win : ScreenType::Lose);
    isRaceOn = false;
    EndAnimScreen();
  }
  if (const Ref<GameObject>& screen = uiScreens[Index(ScreenType::Race)]) {
    Transform& controls = screen->transform();
    const float sign = type == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < kRaceLayoutChildCount && i < controls.childCount(); ++i) {
      Transform& child = controls.GetChild(i);
      // The changes are relative, so starts and results must alternate. A start takes a child at y
      // 100 and scale 1 to y -120 and scale 1.12; the result, with sign -1, returns it to 100 and
      // 1.
      child.localPosition.y -= sign * kRaceLayoutDropY;
      child.localScale.x += sign * kRaceLayoutGrowth;
      child.localScale.y += sign * kRaceLayoutGrowth;
    }
  }
  if (type == 0) {
    SetActive(upgradesCanvas, false);
    SetActive(staminaCanvas, false);
    SetActive(moneyCanvas, false);
  }
}

void UIManager::EndRace(bool isWin) {
  if (isWin) ShowHiddenObjects();
  GlobalManager::SetRaceDone();
  Race(isWin ? 1 : 2);
  if (isWin) SetLevelsText(true);
}

void UIManager::ShowHiddenObjects() {
  // Only the first two entries have a pulse in sequences; the size check lets the later ones
  // through to be shown.
  for (std::size_t i = 0; i < objectsToHide.size(); ++i) {
    // A running boost keeps its offer hidden until its indicator ends.
    if (i < sequences.size() && sequences[i].IsActive()) continue;
    SetActive(objectsToHide[i], true);
  }
}

// Null when the screen is unset or has fewer than three children, so callers must test the result.
GameObject* UIManager::ResultButtons(ScreenType type) const {
  const Ref<GameObject>& screen = uiScreens[Index(type)];
  if (!screen || screen->transform().childCount() <= kResultButtonsChild) return nullptr;
  return &screen->transform().GetChild(kResultButtonsChild).gameObject();
}

void UIManager::EndAnimScreen() {
  // Both screens are treated alike, so EnableButtons needs no record of the outcome when it runs
  // two seconds later.
  for (ScreenType type : {ScreenType::Win, ScreenType::Lose})
    if (GameObject* buttons = ResultButtons(type)) buttons->SetActive(false);
  Invoke(*this, [this] { EnableButtons(); }, kResultButtonsDelay);
}

void UIManager::EnableButtons() {
  for (ScreenType type : {ScreenType::Win, ScreenType::Lose})
    if (GameObject* buttons = ResultButtons(type)) buttons->SetActive(true);
}

void UIManager::OpenMenu(bool /*isRoulette*/) {
  // Race(0) hid three canvases: the wallet returns here, the other two in OpenMainScreen after the
  // delay.
  SetActive(moneyCanvas, true);
  Invoke(*this, [this] { OpenMainScreen(); }, kOpenMenuDelay);
}

void UIManager::OpenMainScreen() {
  SetActive(upgradesCanvas, true);
  SetActive(staminaCanvas, true);
  OpenScreen(ScreenType::Main);
  ShowInterstitial("return_to_menu");
}

void UIManager::OpenTuning() {
  OpenScreen(ScreenType::Tuning);
  // The tip stays due until FingerShow saves that it was shown. Testing pendingTip_ keeps a second
  // opening within the delay from queuing another.
  if (GlobalManager::GetTuningOpenState() == 0 && finger && pendingTip_ == 0)
    pendingTip_ = Invoke(*this, [this] { FingerShow(); }, kTuningTipDelay);
  SetActive(upgradesCanvas, false);
  SetActive(staminaCanvas, false);
  SetActive(garageCamera, false);
  SetActive(tuningCamera, true);
  // Pressable exactly when the wallet holds the whole price the button shows.
  if (contentParent && moneyManager) {
    const int money = moneyManager->money;
    for (int p = 0; p < contentParent->childCount() && p < kTuningButtonCount; ++p) {
      // A child's position is not its price index: the position gives the part, and the part gives
      // the price. A wallet equal to the price is enough.
      Button* button = contentParent->GetChild(p).gameObject().GetComponent<Button>();
      if (button != nullptr)
        button->interactable = money >= GlobalManager::GetTuningCost(TuningPriceIndex(PartOnButton(p)));
    }
  }
  ShowInterstitial("open_tuning_menu");
}

void UIManager::FingerShow() {
  // The wait is over, so the id is cleared at once; otherwise OpenTuning would take a tip to be
  // still pending.
  pendingTip_ = 0;
  if (!finger) return;
  GameObject& object = finger->gameObject();
  object.SetActive(true);
  object.transform().localPosition = tipFingerPos;
  finger->Click();
  tipShown_ = true;
  // Saved only after the finger has appeared, so leaving early or having no finger set keeps the
  // tip for a later visit.
  GlobalManager::SetTuningOpenState();
}

void UIManager::WatchRVBoost(int boosttype) {
  // The reward callback carries no type, so the offer is remembered here for ActivateBoost to
  // read.
  boostType = static_cast<BoostType>(boosttype);
  if (toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager())
    ads->ShowRewardedAd(
        kBoostAdPlacement,
        [self = ref()] {
          if (self) self->ActivateBoost();
        },
        &GlobalManager::RvClosed);
}

void UIManager::ActivateBoost() {
  // Copied so that the completion callback below keeps this boost's type even if another offer is
  // watched meanwhile.
  const BoostType type = boostType;
  const auto t = static_cast<std::size_t>(type);
  GlobalManager::ActivateBoost(type);
  if (t < objectsToHide.size()) SetActive(objectsToHide[t], false);
  if (t >= rvMasks.size() || !rvMasks[t]) return;

  RectMask2D& indicator = *rvMasks[t];
  Transform& shape = indicator.transform();
  // A second boost of the kind starts its indicator over.
  sequences[t].Kill();
  // The old padding tween must stop too, or it would go on writing the padding that is reset
  // below.
  paddingTweens_[t].Kill();
  indicator.gameObject().SetActive(true);
  indicator.padding = Vector4(0.0f);

  tween::TweenManager& tweens = Engine::Instance().tweens();
  sequences[t] = tweens.Sequence();
  // The pulse is also the indicator's timer: 15 loops of 1 s up and 1 s down make 30 s, and its
  // completion ends the indicator. kIndicatorSeconds and boosts::kBoostSeconds hold the same 30 s,
  // so a change to one must be carried to the others.
  sequences[t]
      .Append(DOScale(shape, Vector3(kIndicatorLargeScale), kIndicatorPulseSeconds))
      .Append(DOScale(shape, Vector3(kIndicatorSmallScale), kIndicatorPulseSeconds))
      .SetLoops(kIndicatorPulses)
      .SetTarget(&shape, shape.gameObject().weak_from_this())
      .OnComplete([self = ref(), type] {
        if (!self) return;
        if (type == BoostType::UnlimitedStamina)
          self->SetScaleStamina();
        else
          self->SetScaleIncome();
      });
  // Linear, so the padding follows the time: 45 of its 90 units after 15 s.
  paddingTweens_[t] =
      TweenPadding(tweens, indicator, {0.0f, 0.0f, kIndicatorEmptyPadding, 0.0f}, kIndicatorSeconds)
          .SetEase(tween::Ease::Linear);
}

void UIManager::SetScaleStamina() {
  EndIndicator(static_cast<std::size_t>(BoostType::UnlimitedStamina));
}

void UIManager::SetScaleIncome() {
  EndIndicator(static_cast<std::size_t>(BoostType::MoreIncome));
}

void UIManager::EndIndicator(std::size_t index) {
  PlaySound("boost_end");
  if (index < rvMasks.size() && rvMasks[index]) {
    rvMasks[index]->transform().localScale = Vector3(kIndicatorSmallScale);
    rvMasks[index]->gameObject().SetActive(false);
  }
  // Shown directly, so the offer returns without waiting for a won race.
  if (index < objectsToHide.size()) SetActive(objectsToHide[index], true);
}

void UIManager::TurnSound(bool isChange) {
  if (isChange) {
    isSoundEnabled = !isSoundEnabled;
    GlobalManager::SetSoundState(isSoundEnabled);
  }
  Engine::Instance().audioPaused = isSoundEnabled;
  if (soundImage) soundImage->sprite = isSoundEnabled ? soundOn : soundOff;
}

void UIManager::SetLevelsText(bool isAfterWin) {
  int n = GlobalManager::GetCurrentProgression() + 1 + (isAfterWin ? 1 : 0);
  // Winning the last stage leads to the first one of the next level: progression 4 after a win
  // gives 4 + 1 + 1 = 6, shown as 1.
  if (n == kStagesPerLevel + 1) n = 1;
  // The ends of the level leave a side label empty. Progression 2 without a win gives "2 -", "3"
  // and "- 4"; stage 1 has no left label and stage 5 no right one.
  const std::array<std::string, 3> labels = {n == 1 ? std::string() : fmt::format("{0} -", n - 1),
                                             std::to_string(n),
                                             n == kStagesPerLevel ? std::string() : fmt::format("- {0}", n + 1)};
  for (std::size_t i = 0; i < levelsText.size(); ++i)
    if (levelsText[i]) levelsText[i]->text = labels[i];
}

}  // namespace redline
